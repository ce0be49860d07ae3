/*
 * Builds small node trees, draws them in software and compares single pixels with colours worked
 * out by hand. Each fixture test builds under a fresh stage and calls draw(), whose scene step
 * also removes the previous stage, so a looped case must draw before the next one asks for a
 * stage. Positions are pixels relative to the parent, so offsets add up down the tree. The
 * DrawList tests need no scene and check batches, vertices and triangle counts directly.
 */
#include "RenderFixture.hpp"

#include "engine/render/Panel.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/RectMask.hpp"

#include <functional>

using namespace engine;
using namespace engine::testing;

namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

Panel& fill(Node& node, uint32_t rgb) {
    auto& panel = node.addComponent<Panel>();
    panel.color = Color::rgb(rgb);
    return panel;
}

class RendererTest : public RenderFixture {};

struct OrderCase {
    const char* name;
    std::function<void(Node& root)> build;
    Rgba expected; // at pixel (20, 20), where every case's panels overlap
};

TEST_F(RendererTest, DrawOrderFollowsTreeAndCanvasSorting) {
    const OrderCase cases[] = {
        {"later sibling on top",
         [](Node& root) {
             fill(place(root, "a", 0, 0, 50, 50), 0xFF0000);
             fill(place(root, "b", 0, 0, 50, 50), 0x00FF00);
         },
         kGreen},
        {"child over parent",
         [](Node& root) {
             Node& parent = place(root, "parent", 0, 0, 50, 50);
             fill(parent, 0xFF0000);
             fill(place(parent, "child", 0, 0, 50, 50), 0x0000FF);
         },
         kBlue},
        {"child under a later sibling of its parent",
         [](Node& root) {
             Node& parent = place(root, "parent", 0, 0, 50, 50);
             fill(place(parent, "child", 0, 0, 50, 50), 0x0000FF);
             fill(place(root, "later", 0, 0, 50, 50), 0xFF0000);
         },
         kRed},
        {"override canvas above later siblings",
         [](Node& root) {
             Node& top = place(root, "top", 0, 0, 50, 50);
             auto& canvas = top.addComponent<Canvas>();
             canvas.overrideSorting = true;
             fill(top, 0x0000FF);
             fill(place(root, "later", 0, 0, 50, 50), 0xFF0000);
         },
         kBlue},
        {"higher sort order on top, whatever the tree order",
         [](Node& root) {
             // The node with order 5 is added first, so tree order alone would leave red on top.
             Node& high = place(root, "high", 0, 0, 50, 50);
             high.addComponent<Canvas>().overrideSorting = true;
             high.getComponent<Canvas>()->sortOrder = 5;
             fill(high, 0x00FF00);
             Node& low = place(root, "low", 0, 0, 50, 50);
             low.addComponent<Canvas>().overrideSorting = true;
             low.getComponent<Canvas>()->sortOrder = 1;
             fill(low, 0xFF0000);
         },
         kGreen},
        {"equal sort orders keep tree order",
         [](Node& root) {
             // Both canvases have order 3, so the tie falls back to tree order and blue is drawn
             // last. A sort that reorders equal elements could leave red on top.
             for (auto [name, rgb] : {std::pair{"first", 0xFF0000u}, std::pair{"second", 0x0000FFu}}) {
                 Node& n = place(root, name, 0, 0, 50, 50);
                 n.addComponent<Canvas>().overrideSorting = true;
                 n.getComponent<Canvas>()->sortOrder = 3;
                 fill(n, rgb);
             }
         },
         kBlue},
        {"canvas without override keeps its place",
         [](Node& root) {
             Node& n = place(root, "plain", 0, 0, 50, 50);
             n.addComponent<Canvas>().sortOrder = 99;
             fill(n, 0x0000FF);
             fill(place(root, "later", 0, 0, 50, 50), 0xFF0000);
         },
         kRed},
        {"disabled canvas hides its subtree",
         [](Node& root) {
             // Red lies beneath as a witness: green would mean the canvas's own node was drawn,
             // blue that its child was.
             fill(place(root, "under", 0, 0, 50, 50), 0xFF0000);
             Node& off = place(root, "off", 0, 0, 50, 50);
             off.addComponent<Canvas>().setEnabled(false);
             fill(off, 0x00FF00);
             fill(place(off, "child", 0, 0, 50, 50), 0x0000FF);
         },
         kRed},
        {"inactive node hides its subtree, disabled graphic hides itself",
         [](Node& root) {
             fill(place(root, "under", 0, 0, 50, 50), 0xFF0000);
             Node& hidden = place(root, "hidden", 0, 0, 50, 50);
             fill(hidden, 0x00FF00);
             hidden.setActive(false);
             fill(place(root, "disabled", 0, 0, 50, 50), 0x0000FF).setEnabled(false);
         },
         kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.build(freshStage());
        draw();
        expectColor(at(20, 20), c.expected);
    }
}

} // namespace

namespace {

// Red over a black window makes the red channel a reading of opacity: 255 times the colour's alpha
// times each group that counts. Two halves give 255 * 0.25, about 64. With ignoreParentGroups the
// outer 0.25 drops out, leaving about 128 instead of 32.
TEST_F(RendererTest, OpacityIsColourAlphaTimesGroups) {
    struct Case {
        const char* name;
        float colorAlpha, outer, inner;
        bool innerIgnoresParents;
        int expectedRed;
    };
    const Case cases[] = {
        {"opaque", 1, 1, 1, false, 255},
        {"colour alpha", 0.5f, 1, 1, false, 128},
        {"one group", 1, 0.5f, 1, false, 128},
        {"groups multiply", 1, 0.5f, 0.5f, false, 64},
        {"colour and groups multiply", 0.5f, 0.5f, 1, false, 64},
        {"ignoring parent groups", 1, 0.25f, 0.5f, true, 128},
        {"fully transparent group", 1, 0, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node& outer = place(freshStage(), "outer", 0, 0, 100, 100);
        outer.addComponent<Group>().alpha = c.outer;
        Node& inner = place(outer, "inner", 0, 0, 100, 100);
        auto& group = inner.addComponent<Group>();
        group.alpha = c.inner;
        group.ignoreParentGroups = c.innerIgnoresParents;
        Node& leaf = place(inner, "leaf", 10, 10, 40, 40);
        fill(leaf, 0xFF0000).color.a = c.colorAlpha;
        draw();
        expectColor(at(30, 30), {c.expectedRed, 0, 0, 255});
    }
}

TEST_F(RendererTest, MasksClipTheirSubtreeAndIntersect) {
    Node& stage = freshStage();
    Node& mask = place(stage, "mask", 20, 20, 60, 60);
    mask.addComponent<RectMask>();
    Node& inner = place(mask, "inner", 30, 30, 60, 60); // window pixels 50..110
    inner.addComponent<RectMask>();
    // The offsets add up to 20 + 30 - 50 = 0, so unmasked this panel would fill the window. The
    // masks leave only pixels 50 to 80 on both axes.
    fill(place(inner, "big", -50, -50, 192, 108), 0x00FF00);
    // Drawn after the masked subtree: not clipped.
    fill(place(stage, "outside", 150, 90, 10, 10), 0x0000FF);
    draw();

    expectColor(at(60, 60), kGreen);   // inside both
    expectColor(at(79, 79), kGreen);   // last pixel of the outer mask
    expectColor(at(30, 30), kBlack);   // inside the outer, outside the inner
    expectColor(at(85, 85), kBlack);   // inside the inner, outside the outer
    expectColor(at(100, 60), kBlack);
    expectColor(at(155, 95), kBlue);
}

// A lifted canvas leaves its parent's walk, not what its ancestors pass down: their masks still clip
// it and their groups still fade it.
TEST_F(RendererTest, LiftedCanvasKeepsItsAncestorsMasksAndGroups) {
    struct Case {
        const char* name;
        bool masked;
        float groupAlpha;
        bool ignoresParentGroups;
        Rgba inside, outside; // at (30, 30) within the mask, at (100, 30) beyond it
    };
    const Case cases[] = {
        {"mask clips it", true, 1, false, kRed, kBlack},
        {"group fades it", false, 0.5f, false, {128, 0, 0, 255}, {128, 0, 0, 255}},
        {"both", true, 0.5f, false, {128, 0, 0, 255}, kBlack},
        {"its own group ignores the parents'", true, 0.5f, true, kRed, kBlack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node& stage = freshStage();
        Node& window = place(stage, "window", 20, 20, 40, 40);
        if (c.masked) window.addComponent<RectMask>();
        window.addComponent<Group>().alpha = c.groupAlpha;
        // Starting at 20 - 20 = 0, the popup covers pixels 0 to 150 by 0 to 80, while the window
        // covers 20 to 60. So (100, 30) is on the popup but outside the window, and shows whether
        // the mask still applies.
        Node& popup = place(window, "popup", -20, -20, 150, 80);
        popup.addComponent<Canvas>().overrideSorting = true;
        // Ignoring parent groups lifts only the fade, from 128 back to 255; a mask is not a group
        // and still clips the popup.
        popup.addComponent<Group>().ignoreParentGroups = c.ignoresParentGroups;
        fill(popup, 0xFF0000);
        // A layer drawn after the popup's, outside the window: neither clipped nor faded.
        Node& later = place(stage, "later", 150, 90, 10, 10);
        auto& laterCanvas = later.addComponent<Canvas>();
        laterCanvas.overrideSorting = true;
        laterCanvas.sortOrder = 1;
        fill(later, 0x0000FF);
        draw();
        expectColor(at(30, 30), c.inside);
        expectColor(at(100, 30), c.outside);
        expectColor(at(155, 95), kBlue);
    }
}

// What a render target relies on: a hidden subtree drawn on its own, as its root sees it.
TEST_F(RendererTest, BuildIgnoresItsRootsSwitchesAndTheGroupsAboveIt) {
    // The holder and the source each fade by half. Building from the source gives 255 * 0.5, about
    // 128; a result near 64 would mean the holder's group was counted too.
    Node& holder = place(freshStage(), "holder", 0, 0, 192, 108);
    holder.addComponent<Group>().alpha = 0.5f;
    Node& source = place(holder, "source", 20, 20, 40, 40);
    source.addComponent<Canvas>().setEnabled(false);
    source.setActive(false);
    source.addComponent<Group>().alpha = 0.5f;
    source.addComponent<RectMask>();
    Node& popup = place(source, "popup", -20, -20, 150, 80);
    popup.addComponent<Canvas>().overrideSorting = true;
    fill(popup, 0xFF0000);
    draw();
    expectColor(at(30, 30), kBlack);

    DrawList list;
    renderer.build(source, list);
    renderer.submit(list);
    // SDL may hold drawing commands back in a batch, so they must be flushed before the surface is
    // read, as draw() does for its own frame.
    SDL_RenderFlush(sdl.get());
    expectColor(at(30, 30), {128, 0, 0, 255}); // its own group, not the holder's
    expectColor(at(100, 30), kBlack);          // its own mask clips the lifted canvas inside it
}

TEST_F(RendererTest, RotatedMaskClipsToItsOwnShape) {
    Node& stage = freshStage();
    Node& mask = place(stage, "mask", 66, 24, 60, 60);
    mask.rect().pivot = {0.5f, 0.5f};
    // With the pivot moved to the centre, the position now places the centre, at pixel (96, 54).
    // That is still the middle of the 60 x 60 square placed at (66, 24), and the rotation turns
    // about it.
    mask.rect().anchoredPosition = {960, -540};
    mask.rect().rotation = 45;
    mask.addComponent<RectMask>();
    Node& big = mask.addChild("big");
    big.rect().sizeDelta = {3000, 3000};
    fill(big, 0xFF0000);
    draw();
    // A diamond centred on (96, 54) reaching about 42 pixels along each axis.
    expectColor(at(96, 54), kRed);
    // This point and the next are 34 pixels from the centre: beyond the unrotated square's half
    // side of 30, but within the diamond's half diagonal of about 42.
    expectColor(at(96, 20), kRed);
    expectColor(at(130, 54), kRed);
    // Corners of its bounding box lie outside the diamond.
    expectColor(at(70, 28), kBlack);
    expectColor(at(122, 80), kBlack);
    expectColor(at(5, 5), kBlack);
}

// The panel covers pixels 10 to 90 by 10 to 70. A corner is cut where it lies more than 20 pixels
// from its arc's centre: for (11, 11) that centre is (30, 30), about 27 away. The border takes the
// outermost 5 pixels inside the outline, so x = 95 stays black.
TEST_F(RendererTest, RoundedPanelCutsCornersAndDrawsBorderInside) {
    Node& n = place(freshStage(), "panel", 10, 10, 80, 60);
    auto& panel = fill(n, 0xFF0000);
    panel.cornerRadius = 200; // 20 pixels
    panel.borderWidth = 50;   // 5 pixels
    panel.borderColor = Color::rgb(0x0000FF);
    draw();
    expectColor(at(50, 40), kRed);
    expectColor(at(50, 12), kBlue);  // top border
    expectColor(at(11, 40), kBlue);  // left border
    expectColor(at(11, 11), kBlack); // cut corner
    expectColor(at(88, 68), kBlack);
    expectColor(at(95, 40), kBlack); // outside
}

// A change of texture or clip starts a new batch: two rects on a, one on b, one on b clipped, one
// on b again, one without a texture. Batches 1 and 3 have equal state but stay apart, because
// joining them would change the drawing order.
TEST(DrawList, BatchesShareTextureAndClip) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    SdlPtr<SDL_Renderer> sdl(SDL_CreateSoftwareRenderer(surface.get()));
    // Textures are declared after their renderer so that they are destroyed first; destroying an
    // SDL renderer also frees its remaining textures.
    TexturePtr a(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 10, 10));
    TexturePtr b(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 10, 10));
    DrawList list;
    Rect r{0, 0, 10, 10};
    list.addRect({}, r, {}, a.get());
    list.addRect({}, r, {}, a.get());
    list.addRect({}, r, {}, b.get());
    const Vec2 clip[4] = {{0, 0}, {0, 5}, {5, 5}, {5, 0}};
    list.pushClip(clip);
    list.addRect({}, r, {}, b.get());
    list.popClip();
    list.addRect({}, r, {}, b.get());
    list.addRect({}, r, {});

    ASSERT_EQ(list.batches().size(), 5u);
    EXPECT_EQ(list.batches()[0].indexCount, 12);
    EXPECT_EQ(list.batches()[1].texture, b.get());
    EXPECT_TRUE(list.batches()[2].clipped);
    EXPECT_EQ(list.batches()[2].clip.w, 5);
    EXPECT_FALSE(list.batches()[3].clipped);
    EXPECT_EQ(list.batches()[4].texture, nullptr);
    EXPECT_EQ(list.triangleCount(), 12u);
    // Indices count from their batch's first vertex.
    EXPECT_EQ(list.indices()[list.batches()[1].firstIndex], 0);
}

TEST_F(RendererTest, RingHasNoSeamWhereItsArcsMeet) {
    // A panel rounded into a circle repeats a point where two arcs meet; the zero-area triangles
    // there once cut dark lines across the border at three and nine o'clock.
    Node& n = place(freshStage(), "ring", 40, 10, 80, 80);
    auto& ring = fill(n, 0xFF0000);
    // The panel covers pixels 40 to 120 by 10 to 90, so a radius of 40 pixels makes it a circle
    // around (80, 50). The 10-pixel border is then a ring between radii 30 and 40, which holds the
    // sampled points.
    ring.cornerRadius = 400;
    ring.borderWidth = 100;
    ring.borderColor = Color::rgb(0x00FF00);
    draw();
    for (int y : {49, 50}) {
        for (int x : {43, 46, 113, 116}) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            expectColor(at(x, y), kGreen);
        }
    }
    expectColor(at(80, 50), kRed);
}

TEST(DrawList, ViewMapsPositionsAndEmptyClipDropsGeometry) {
    DrawList list;
    list.setView(Affine::translate({-100, -50}));
    list.addRect({}, {100, 50, 10, 10}, {});
    EXPECT_FLOAT_EQ(list.vertices()[0].position.x, 0);
    EXPECT_FLOAT_EQ(list.vertices()[0].position.y, 0);

    // The two clips leave a gap from x = 105 to 106, so their intersection is empty. The rect
    // added under them must leave nothing, and the triangle count stays at the first rect's 2.
    const Vec2 left[4] = {{100, 50}, {100, 60}, {105, 60}, {105, 50}};
    const Vec2 right[4] = {{106, 50}, {106, 60}, {110, 60}, {110, 50}};
    list.pushClip(left);
    list.pushClip(right);
    EXPECT_TRUE(list.clippedAway());
    list.addRect({}, {100, 50, 10, 10}, {});
    EXPECT_EQ(list.triangleCount(), 2u);
}

} // namespace

#include "engine/render/Image.hpp"
#include "engine/render/RenderTarget.hpp"

namespace {

TEST_F(RendererTest, RenderTargetCapturesAHiddenSubtreeAndDrawsAsATexture) {
    Node& stage = freshStage();
    // The source: red left half, blue right half of a 40x20 area, kept off screen by its canvas.
    Node& source = place(stage, "source", 0, 0, 40, 20);
    source.addComponent<Canvas>().setEnabled(false);
    fill(place(source, "left", 0, 0, 20, 20), 0xFF0000);
    fill(place(source, "right", 20, 0, 20, 20), 0x0000FF);
    Node& shown = place(stage, "shown", 100, 50, 80, 40);
    auto& image = shown.addComponent<Image>();
    draw();
    expectColor(at(10, 10), kBlack); // the source itself is not drawn

    // The target has the same 2 to 1 shape as the 40 x 20 area it captures, so the colours still
    // meet halfway across, at x = 140 once stretched over the shown image.
    RenderTarget target(sdl.get(), 16, 8);
    ASSERT_TRUE(target.valid());
    target.draw(renderer, source, {0, 0, 40, 20});
    image.texture = target.texture();
    draw();
    expectColor(at(110, 70), kRed);
    expectColor(at(170, 70), kBlue);
    expectColor(at(10, 10), kBlack);

    // The output is the screen again: a capture reads the frame just drawn.
    SurfacePtr shot = renderer.readPixels();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, kWidth);
    auto* row = static_cast<const Uint8*>(shot->pixels) + 70 * shot->pitch;
    EXPECT_EQ(row[110 * 4], 255); // red channel of the red half
}

} // namespace

TEST_F(RendererTest, LeavesOutWhatLiesOutsideItsMasksAndTheWindow) {
    struct Case {
        const char* name;
        float x, y; // of a 20 x 20 pixel panel inside a masked 60 x 40 view at (20, 20)
        bool masked;
        bool drawn;
    };
    // The view covers pixels 20 to 80 by 20 to 60. At y = 45 the panel starts at 65, past the
    // mask's edge, and is dropped. At x = -20.5 it ends at 19.5, just short of the view, yet must
    // be kept: the check has a margin. Unmasked, the 192 x 108 window decides, so x = 180,
    // starting at 200, is dropped.
    const Case cases[] = {
        {"inside the view", 10, 10, true, true},
        {"across the view's edge", 50, 10, true, true},
        {"below the view", 10, 45, true, false},
        {"left of the view, half a pixel away", -20.5f, 10, true, true},
        {"beyond the window's right edge", 180, 10, false, false},
        {"across the window's bottom edge", 10, 80, false, true},
        {"above the window", 10, -45, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& stage = freshStage();
        Node& view = place(stage, "view", 20, 20, 60, 40);
        if (c.masked) view.addComponent<RectMask>();
        fill(place(view, "panel", c.x, c.y, 20, 20), 0xFF0000);
        draw();
        // The panel is the only graphic, so a triangle in the list means it was kept. A pixel
        // could not tell a panel that was left out from one that was clipped away completely.
        EXPECT_EQ(renderer.drawList().triangleCount() > 0, c.drawn);
    }
}
