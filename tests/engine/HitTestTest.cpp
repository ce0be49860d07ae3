/*
 * Checks which node a point hits and the draw order that hits have to agree with. The hit cases
 * each alter the same two overlapping boxes, lay the scene out and ask hitTest for the topmost
 * candidate. The draw order tests walk small trees with a visitor that records its calls, which
 * shows where canvases with their own sorting are lifted to. A last test builds a real draw list
 * and compares the order in which graphics are asked to draw, so that walk and renderer are held
 * to the same rules.
 */
#include "InputFixture.hpp"

#include "engine/input/HitTest.hpp"
#include "engine/render/Graphic.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SdlPtr.hpp"
#include "engine/scene/DrawOrder.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/RectMask.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace testing_input;

namespace {

// A large box at the back and a small one in front of it, both at the centre, both handlers.
struct TwoBoxes {
    // Members are initialised in this order, and both boxes need the scene to be set first. The
    // back box is created before the front one, which makes the front the later sibling.
    Scene& scene;
    std::vector<std::string> log;
    Node& back = box(scene.root(), "back", {0, 0}, {400, 400});
    Node& front = box(scene.root(), "front", {0, 0}, {100, 100});
    TwoBoxes(Scene& s) : scene(s) {
        // Both recorders keep a pointer to this object's log, so the object must outlive their use
        // of it and must not be replaced by a copy.
        back.addComponent<Recorder>(&log);
        front.addComponent<Recorder>(&log);
    }
};

// Shrinks the box to 40 units, well below the 96 that a hit area provides, so that points between
// 20 and 48 units out can be hit only through the area. Returns the area so that a case can switch
// it off.
HitArea& smallWithHitArea(Node& n) {
    n.rect().sizeDelta = {40, 40};
    return n.addComponent<HitArea>();
}

// The small front box with a hit area, drawn over a small neighbour "side" with one too, `x` to its right.
void smallBesideNeighbour(TwoBoxes& b, float x) {
    // With x = 60 the neighbour's picture spans 40 to 80, so the point 42 lies on it and only in
    // the front box's padding, which ends at 48. With x = 90 the picture starts at 70 and its area
    // at 42, so the point 45 lies in both paddings and draw order decides.
    Node& side = box(b.scene.root(), "side", {x, 0}, {40, 40});
    side.addComponent<Recorder>(&b.log);
    side.addComponent<HitArea>();
    smallWithHitArea(b.front);
    // The neighbour was added last and would otherwise be drawn over the front box.
    b.front.setAsLastSibling();
}

struct HitCase {
    const char* name;
    std::function<void(TwoBoxes&)> setup;
    Vec2 point; // canvas units
    const char* expected; // null: nothing is hit
};

class HitTesting : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTesting, FindsTopmostCandidate) {
    const HitCase& c = GetParam();
    Scene scene;
    TwoBoxes boxes(scene);
    c.setup(boxes);
    // Layout runs after the setup, so that the rects being hit include what the case changed.
    scene.layout();
    Node* hit = hitTest(scene.root(), px(c.point.x, c.point.y));
    // A miss is turned into a text on both sides, because a string cannot be compared with a null
    // pointer and a failure then prints readable names.
    EXPECT_EQ(hit ? hit->name() : "(nothing)", c.expected ? c.expected : "(nothing)");
}

// Points are measured from the centre, where the back box reaches 200 units to each side and the
// front box 50; hence 150 finds the back and 300 nothing. Turned by 45 degrees, the front box
// reaches 50 * 1.414 = 70.7 along the axes, which takes in 65, but only 50 along the diagonals,
// while (45, 45) is 63.6 away.
const HitCase kHitCases[] = {
    {"later sibling on top", [](TwoBoxes&) {}, {0, 0}, "front"},
    {"outside the front box", [](TwoBoxes&) {}, {150, 0}, "back"},
    {"outside both", [](TwoBoxes&) {}, {300, 0}, nullptr},
    {"edge is inside", [](TwoBoxes&) {}, {50, 50}, "front"},
    {"inactive node", [](TwoBoxes& b) { b.front.setActive(false); }, {0, 0}, "back"},
    {"inactive parent", [](TwoBoxes& b) { b.front.setParent(&b.back.addChild("holder")); b.back.child(0)->setActive(false); }, {0, 0}, "back"},
    {"disabled handler", [](TwoBoxes& b) { b.front.getComponent<Recorder>()->setEnabled(false); }, {0, 0}, "back"},
    {"pass-through handler", [](TwoBoxes& b) { b.front.getComponent<Recorder>()->setHitMode(HitMode::Pass); }, {0, 0}, "back"},
    {"no handler at all", [](TwoBoxes& b) { b.front.getComponent<Recorder>()->destroy(); }, {0, 0}, "back"},
    {"hit blocker takes the hit", [](TwoBoxes& b) { box(b.scene.root(), "veil", {0, 0}, {1920, 1080}).addComponent<HitBlocker>(); }, {0, 0}, "veil"},
    {"group that does not block hits", [](TwoBoxes& b) { b.front.addComponent<Group>().blocksHits = false; }, {0, 0}, "back"},
    {"parent group that does not block hits", [](TwoBoxes& b) {
         // The holder has no handler and cannot be hit itself; its group only has to reach the
         // front box below it.
         auto& holder = b.scene.root().addChild("holder");
         holder.rect().stretch();
         holder.addComponent<Group>().blocksHits = false;
         b.front.setParent(&holder);
     }, {0, 0}, "back"},
    {"child group ignoring its parents blocks again", [](TwoBoxes& b) {
         auto& holder = b.scene.root().addChild("holder");
         holder.rect().stretch();
         holder.addComponent<Group>().blocksHits = false;
         b.front.setParent(&holder);
         // The box's own group leaves blocksHits at its default and cuts off the holder's setting,
         // so the front box is hit again.
         b.front.addComponent<Group>().ignoreParentGroups = true;
     }, {0, 0}, "front"},
    {"non-interactable group still blocks", [](TwoBoxes& b) { b.front.addComponent<Group>().interactable = false; }, {0, 0}, "front"},
    {"canvas with hit-testing off", [](TwoBoxes& b) { b.front.addComponent<Canvas>().hitTesting = false; }, {0, 0}, "back"},
    {"canvas not drawn", [](TwoBoxes& b) { b.front.addComponent<Canvas>().setEnabled(false); }, {0, 0}, "back"},
    {"override canvas lifts the back box", [](TwoBoxes& b) {
         auto& c = b.back.addComponent<Canvas>();
         c.overrideSorting = true;
         c.sortOrder = 1;
     }, {0, 0}, "back"},
    {"negative sort order still above the scene", [](TwoBoxes& b) {
         auto& c = b.back.addComponent<Canvas>();
         c.overrideSorting = true;
         // Lifted canvases are sorted among themselves and come after the whole unlifted tree, so
         // even -1 puts the back box over the front one.
         c.sortOrder = -1;
     }, {0, 0}, "back"},
    {"sort order without override is ignored", [](TwoBoxes& b) { b.back.addComponent<Canvas>().sortOrder = 5; }, {0, 0}, "front"},
    {"mask above clips", [](TwoBoxes& b) {
         // The window spans x from -150 to -50. The front box, centred at -100 + 60 = -40, spans
         // -90 to 10, so only -90 to -50 stays visible: the point 0 falls through to the back, and
         // -70 in the next case hits the front.
         auto& window = box(b.scene.root(), "window", {-100, 0}, {100, 100});
         window.addComponent<RectMask>();
         b.front.setParent(&window);
         b.front.rect().anchoredPosition = {60, 0}; // half outside the window
     }, {0, 0}, "back"},
    {"mask above lets the inside through", [](TwoBoxes& b) {
         auto& window = box(b.scene.root(), "window", {-100, 0}, {100, 100});
         window.addComponent<RectMask>();
         b.front.setParent(&window);
         b.front.rect().anchoredPosition = {60, 0};
     }, {-70, 0}, "front"},
    {"rotated box covers its diagonal", [](TwoBoxes& b) { b.front.rect().rotation = 45; }, {65, 0}, "front"},
    {"rotated box leaves its old corner", [](TwoBoxes& b) { b.front.rect().rotation = 45; }, {45, 45}, "back"},
    {"scaled box", [](TwoBoxes& b) { b.front.rect().scale = {2, 2}; }, {90, 0}, "front"},
    {"scaled parent", [](TwoBoxes& b) {
         // The front box shrinks to 50 units and reaches only 25 from the centre, so the point 40
         // is outside it.
         auto& holder = box(b.scene.root(), "holder", {0, 0}, {100, 100});
         holder.rect().scale = {0.5f, 0.5f};
         b.front.setParent(&holder);
     }, {40, 0}, "back"},
    {"box scaled to nothing", [](TwoBoxes& b) { b.front.rect().scale = {0, 0}; }, {0, 0}, "back"},
    // A 40-unit control with a hit area is hit 48 units (96 / 2) from its centre, over the back box.
    {"hit area grows a small box", [](TwoBoxes& b) { smallWithHitArea(b.front); }, {47, 47}, "front"},
    {"hit area ends at its smallest side", [](TwoBoxes& b) { smallWithHitArea(b.front); }, {50, 0}, "back"},
    {"hit area padding adds to every side", [](TwoBoxes& b) { b.front.addComponent<HitArea>().padding = 20; }, {0, -68}, "front"},
    {"disabled hit area", [](TwoBoxes& b) { smallWithHitArea(b.front).setEnabled(false); }, {30, 0}, "back"},
    {"hit area counts canvas units under a scaled parent", [](TwoBoxes& b) {
         // The picture is drawn 20 units wide, yet the hit area still reaches 48. Were it scaled
         // along with the parent it would end at 24, and the point 45 would miss.
         auto& holder = box(b.scene.root(), "holder", {0, 0}, {100, 100});
         holder.rect().scale = {0.5f, 0.5f};
         b.front.setParent(&holder);
         smallWithHitArea(b.front);
     }, {45, 0}, "front"},
    {"a neighbour's picture beats the padding", [](TwoBoxes& b) { smallBesideNeighbour(b, 60); }, {42, 0}, "side"},
    {"padding beats a neighbour's padding drawn below", [](TwoBoxes& b) { smallBesideNeighbour(b, 90); }, {45, 0}, "front"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HitTesting, ::testing::ValuesIn(kHitCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // GoogleTest accepts no spaces in these names. They must also stay distinct after the
        // replacement.
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

// Writes the walk down: "a" entering a, "/a" leaving it, "^a" and "v a" around a layer lifted below a.
struct WalkLog : DrawVisitor {
    std::vector<std::string> events;
    bool entriesOnly = false;
    std::string refuse; // a node whose subtree is skipped

    // Pushes directly and not through note(), so that entriesOnly drops the other events but keeps
    // the entries.
    bool enter(Node& n) {
        if (n.name() == refuse) return false;
        events.push_back(n.name());
        return true;
    }
    void leave(Node& n) { note("/" + n.name()); }
    void enterAbove(Node& n) { note("^" + n.name()); }
    void leaveAbove(Node& n) { note("v " + n.name()); }
    void note(std::string event) {
        if (!entriesOnly) events.push_back(std::move(event));
    }
};

std::vector<std::string> namesInDrawOrder(Node& root, std::string refuse = {}) {
    WalkLog log;
    log.entriesOnly = true;
    log.refuse = std::move(refuse);
    walkDrawOrder(root, log);
    return log.events;
}

} // namespace

TEST(DrawOrder, TreeOrderWithOverrideCanvasesLiftedBySortOrder) {
    Scene scene;
    Node& a = scene.root().addChild("a");
    a.addChild("a1");
    Node& popup = a.addChild("popup");
    auto& popupCanvas = popup.addComponent<Canvas>();
    popupCanvas.overrideSorting = true;
    popupCanvas.sortOrder = 2;
    popup.addChild("popup1");
    Node& b = scene.root().addChild("b");
    Node& tip = b.addChild("tip");
    auto& tipCanvas = tip.addComponent<Canvas>();
    tipCanvas.overrideSorting = true;
    tipCanvas.sortOrder = 1;
    Node& under = b.addChild("under");
    auto& underCanvas = under.addComponent<Canvas>();
    underCanvas.overrideSorting = true;
    underCanvas.sortOrder = -1;
    b.addChild("b2");
    // Inactive, so it must be missing from all the lists below.
    scene.root().addChild("hidden").setActive(false);

    EXPECT_EQ(namesInDrawOrder(scene.root()),
              (std::vector<std::string>{"root", "a", "a1", "b", "b2", "under", "tip", "popup", "popup1"}));

    // A layer inside another follows it, even with a lower sort order.
    Node& nested = popup.addChild("nested");
    auto& nestedCanvas = nested.addComponent<Canvas>();
    // Sorted against all layers, -5 would come before "under" with -1; it must still wait for the
    // popup that holds it.
    nestedCanvas.overrideSorting = true;
    nestedCanvas.sortOrder = -5;
    EXPECT_EQ(namesInDrawOrder(scene.root()),
              (std::vector<std::string>{"root", "a", "a1", "b", "b2", "under", "tip", "popup", "popup1", "nested"}));

    // A refused node takes the layers inside it along.
    EXPECT_EQ(namesInDrawOrder(scene.root(), "b"),
              (std::vector<std::string>{"root", "a", "a1", "popup", "popup1", "nested"}));

    // Equal sort orders keep tree order; a canvas that is switched off takes its layer with it.
    tipCanvas.sortOrder = 2;
    // The popup does not fall back into the tree of "a": its child and the nested layer vanish
    // with it.
    popupCanvas.setEnabled(false);
    EXPECT_EQ(namesInDrawOrder(scene.root()), (std::vector<std::string>{"root", "a", "a1", "b", "b2", "under", "tip"}));
}

// A lifted layer is walked inside the nodes above it, re-entered from the walk's root (not beyond it)
// down to its parent, and everything entered is left in reverse order.
TEST(DrawOrder, LiftedLayerIsWalkedInsideItsAncestorsUpToTheWalkRoot) {
    Scene scene;
    Node& start = scene.root().addChild("start");
    Node& box = start.addChild("box");
    Node& layer = box.addChild("layer");
    layer.addComponent<Canvas>().overrideSorting = true;
    layer.addChild("inside");
    box.addChild("after");

    WalkLog log;
    walkDrawOrder(start, log);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "box", "after", "/after", "/box", "/start", "^start", "^box",
                                                    "layer", "inside", "/inside", "/layer", "v box", "v start"}));

    // The walk's root is entered whatever its own switches.
    start.setActive(false);
    // Switched off, this canvas would drop out of a walk from above; as the start of the walk it
    // is entered all the same.
    layer.getComponent<Canvas>()->setEnabled(false);
    WalkLog fromLayer;
    // Here the layer is the root of the walk, so nothing is lifted and no ancestor is entered
    // around it.
    walkDrawOrder(layer, fromLayer);
    EXPECT_EQ(fromLayer.events, (std::vector<std::string>{"layer", "inside", "/inside", "/layer"}));
}

namespace {
struct DrawProbe : Graphic {
    // Borrowed from the test, which has to keep the vector alive while the probes can draw.
    std::vector<std::string>* drawn;
    explicit DrawProbe(std::vector<std::string>* d) : drawn(d) {}
    void draw(DrawContext&) override { drawn->push_back(node().name()); }
};
} // namespace

// Hits are only right if they follow what the renderer puts on top.
TEST(DrawOrder, IsTheRenderersOrder) {
    Scene scene;
    std::vector<std::string> drawn;
    // The return type is spelled out because a lambda would otherwise return the node by value.
    auto add = [&](Node& parent, const char* name, int sortOrder = 0, bool override = false) -> Node& {
        Node& n = parent.addChild(name);
        n.rect().stretch();
        n.addComponent<DrawProbe>(&drawn);
        // A sort order without override still gets a canvas: "b" with 7 has to stay at its place
        // in the tree.
        if (override || sortOrder) {
            auto& canvas = n.addComponent<Canvas>();
            canvas.overrideSorting = override;
            canvas.sortOrder = sortOrder;
        }
        return n;
    };
    Node& a = add(scene.root(), "a");
    Node& dialog = add(a, "dialog", 3, true);
    add(dialog, "dialog-text");
    Node& tip = add(dialog, "tip", -2, true);
    add(tip, "tip-text");
    add(a, "a-end");
    Node& b = add(scene.root(), "b", 7);
    add(b, "b-child");
    add(b, "toast", 1, true);
    // Same sort order as the dialog, so tree order decides and the hud comes after it.
    add(b, "hud", 3, true);
    // This node and the next would be drawn last by their order of 9 if their switches were
    // ignored.
    add(scene.root(), "off", 9, true).getComponent<Canvas>()->setEnabled(false);
    add(scene.root(), "inactive", 9, true).setActive(false);
    add(scene.root(), "last");
    scene.layout();

    // The renderer draws into this surface, so the surface is declared first and destroyed last.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 36, 32, SDL_PIXELFORMAT_RGBA32));
    SdlPtr<SDL_Renderer> sdl(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(sdl);
    Renderer renderer(sdl.get(), Resources({}));
    DrawList list;
    // Building the list is what calls draw() on the probes; the list itself is not looked at.
    renderer.build(scene.root(), list);

    // The tip waits for its dialog, then goes before the hud by its lower sort order.
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "a-end", "b", "b-child", "last", "toast", "dialog", "dialog-text",
                                                "tip", "tip-text", "hud"}));
}
