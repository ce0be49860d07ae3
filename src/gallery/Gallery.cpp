/*
 * Builds the gallery under the scene root: a header, a board of six cards, a modal layer above
 * them, and further pages that tabs swap with the board. The builder functions only create nodes
 * and hook up components; what happens afterwards is run by tweens, by the Director's routines and
 * by pointer callbacks. The order inside build() matters, because later steps find nodes of
 * earlier ones by name and use them without a check. The Director gets its lamps, dialog and
 * backdrop as plain pointers from the card builders, and its routines count on having them.
 */
#include "gallery/Gallery.hpp"

#include "engine/input/PointerHandler.hpp"
#include "engine/motion/Routines.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/render/RenderTarget.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/RectMask.hpp"
#include "engine/text/Text.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/VerticalLayout.hpp"
#include "gallery/EffectsSheet.hpp"
#include "gallery/KitPage.hpp"
#include "gallery/Parts.hpp"
#include "gallery/TextSheet.hpp"

#include <array>
#include <memory>
#include <string>

namespace gallery {
namespace {

using namespace engine;

// A live thumbnail of another part of the screen, drawn through a render target each frame.
class Mirror : public Component {
public:
    Mirror(Renderer& renderer, Node& source) : renderer_(renderer), source_(source) {}

protected:
    // Runs after the updates, so the capture shows the source where this frame has put it.
    void lateUpdate(float) override {
        if (!source_) return;
        Vec2 corners[4];
        source_->worldCorners(corners);
        // Corners 1 and 3 are opposite each other: the area starts at 1 and its size is the
        // difference, which fits a source that is not rotated.
        Rect area{corners[1].x, corners[1].y, corners[3].x - corners[1].x, corners[3].y - corners[1].y};
        // Made at the first draw and then reused. 280 by 200 is twice the 140 by 100 thumbnail, so
        // the picture keeps its proportions.
        if (!target_) target_ = std::make_unique<RenderTarget>(renderer_.sdl(), 280, 200);
        // Cleared to the card's own opaque colour: see RenderTarget on translucent captures.
        target_->draw(renderer_, *source_, area, Color::rgb(kDeepTeal));
        if (auto* image = node().getComponent<Image>()) image->texture = target_->texture();
    }

private:
    Renderer& renderer_;
    Ref<Node> source_;
    std::unique_ptr<RenderTarget> target_;
};

void header(Node& root) {
    Node& bar = root.addChild("header");
    bar.rect().anchorMin = {0, 1};
    bar.rect().anchorMax = {1, 1};
    bar.rect().pivot = {0.5f, 1};
    // The anchors span the parent's width, so a width of 0 here means no change to that span: the
    // bar is as wide as the window and 120 high.
    bar.rect().sizeDelta = {0, 120};
    panel(bar, kDeepTeal);
    picture(box(bar, "badge", 40, 12, 160, 96), "badge");
    const uint32_t swatches[] = {kTeal, kDeepTeal, kCyan, kGrey, kMint, kYellowGreen};
    Node& palette = bar.addChild("palette");
    palette.rect().anchorAt({1, 0.5f});
    palette.rect().pivot = {1, 0.5f};
    palette.rect().anchoredPosition = {-40, 0};
    // Six swatches at a step of 80 are 64 wide with gaps of 16; the gap after the last is taken
    // off, which gives 464.
    palette.rect().sizeDelta = {6 * 80 - 16, 64};
    for (int i = 0; i < 6; ++i) {
        auto& swatch = panel(box(palette, "swatch", float(i) * 80, 0, 64, 64), swatches[i], 16);
        swatch.borderWidth = 3;
        swatch.borderColor = Color::rgb(kGrey);
    }
}

void pictures(Node& root) {
    Node& c = card(root, "pictures", "Pictures: SVG, tint, aspect, placeholder", 0, 0);
    picture(box(c, "hen", 30, 30, 200, 200), "hen");
    picture(box(c, "heart", 260, 50, 120, 120), "heart");
    picture(box(c, "leaf", 410, 50, 120, 120), "leaf");
    auto& wide = picture(box(c, "badge", 30, 260, 220, 110), "badge");
    wide.preserveAspect = true;
    Node& turned = centred(c, "turned", 340, 315, 100, 100);
    turned.rect().rotation = 20;
    turned.rect().scale = {1.2f, 1.2f};
    picture(turned, "heart").color = Color::rgb(kYellowGreen);
    // A picture that does not exist shows the placeholder.
    picture(box(c, "missing", 440, 275, 80, 80), "no-such-picture");
}

void panels(Node& root) {
    Node& c = card(root, "panels", "Panels: corners, borders, opacity", 1, 0);
    panel(box(c, "square", 30, 30, 140, 140), kMint);
    panel(box(c, "rounded", 210, 30, 140, 140), kYellowGreen, 28);
    // A radius of half the side turns the square into a circle, and the thick border makes the
    // ring.
    auto& ring = panel(box(c, "ring", 390, 30, 140, 140), kTeal, 70);
    ring.borderWidth = 14;
    ring.borderColor = Color::rgb(kCyan);
    auto& pill = panel(box(c, "pill", 30, 220, 260, 70), kGrey, 35);
    pill.borderWidth = 4;
    pill.borderColor = Color::rgb(kCyan);
    Node& tilted = centred(c, "tilted", 440, 290, 120, 120);
    tilted.rect().rotation = -15;
    panel(tilted, kCyan, 20);
    // Overlapping halves of a group at half opacity.
    Node& faded = box(c, "faded", 30, 310, 260, 70);
    // The halves overlap from x 100 to 160, which is where one alpha over a group of stacked
    // panels can be judged.
    faded.addComponent<Group>().alpha = 0.5f;
    panel(box(faded, "left", 0, 0, 160, 70), kMint, 16);
    panel(box(faded, "right", 100, 0, 160, 70), kYellowGreen, 16);
}

// Runs the gallery's timed pieces; its routines stop with it.
class Director : public Component {
public:
    // motion() sets lamps, and modal() sets the other two. All three must be set before start(),
    // since the routines use them unchecked.
    Node* lamps = nullptr;
    Node* dialog = nullptr;
    Group* backdrop = nullptr;

protected:
    void start() override {
        // The two routines run side by side and neither ends by itself.
        startRoutine(blink());
        startRoutine(modal());
    }

private:
    // Lights one lamp after another.
    Routine blink() {
        // With four lamps, lit goes 0, 1, 2, 3, 0 and a round takes one second. The remainder
        // needs at least one lamp.
        for (size_t lit = 0;; lit = (lit + 1) % lamps->childCount()) {
            for (size_t i = 0; i < lamps->childCount(); ++i) {
                // Every lamp is recoloured at each step, so the one lit before needs no
                // remembering. Each child must carry a Panel.
                lamps->child(i)->getComponent<Panel>()->color = Color::rgb(i == lit ? kYellowGreen : kGrey);
            }
            co_await wait(0.25f);
        }
    }

    // The dialog slides up from below the screen over a dimmed backdrop, then back down.
    Routine modal() {
        // Read once, before the first slide, while the dialog still stands where modal() put it.
        // Read inside the loop it could pick up a position left by a tween.
        float hiddenY = dialog->rect().anchoredPosition.y;
        while (true) {
            co_await wait(kModalShownAt);
            // The parent is the modal layer, which holds both dialog and backdrop; it has to be
            // active for the slide to be seen.
            dialog->parent()->setActive(true);
            tween::fade(*backdrop, 1, kModalSlide);
            tween::anchoredY(*dialog, 0, kModalSlide).ease(Ease::OutCubic);
            // This wait includes the slide up, as the tweens run on while the routine waits.
            co_await wait(kModalHiddenAt - kModalShownAt);
            tween::fade(*backdrop, 0, kModalSlide);
            tween::anchoredY(*dialog, hiddenY, kModalSlide).ease(Ease::InCubic);
            // Waits out the slide down before the layer goes off, or the dialog would vanish on
            // the spot.
            co_await wait(kModalSlide);
            dialog->parent()->setActive(false);
            co_await wait(kModalCycle - kModalHiddenAt - kModalSlide - kModalShownAt);
        }
    }
};

void motion(Node& root, Director& director) {
    Node& c = card(root, "motion", "Tweens and routines", 2, 0);
    Node& runner = box(c, "runner", 30, 40, 140, 140);
    picture(runner, "hen");
    tween::anchoredX(runner, 390, 1.5f).ease(Ease::InOutQuad).loops(-1, LoopType::Yoyo);
    Node& fading = box(c, "fading", 40, 220, 120, 120);
    picture(fading, "heart");
    // The tween works on a group's alpha, so the picture's own colour stays untouched.
    tween::fade(fading.addComponent<Group>(), 0.15f, 1.0f).ease(Ease::InOutSine).loops(-1, LoopType::Yoyo);
    Node& spinning = centred(c, "spinning", 270, 280, 120, 120);
    picture(spinning, "leaf");
    // A full turn ends at the angle it began with, so Restart shows no jump, and Linear keeps the
    // speed even across the seam.
    tween::rotation(spinning, -360, 4).ease(Ease::Linear).loops(-1, LoopType::Restart);
    Node& lamps = box(c, "lamps", 380, 250, 150, 60);
    // The last lamp ends at 3 * 40 + 30 = 150, the width of the box. The lamps stay grey until the
    // Director's first step.
    for (int i = 0; i < 4; ++i) panel(box(lamps, "lamp", float(i) * 40, 15, 30, 30), kGrey, 15);
    director.lamps = &lamps;
}

void scrollList(Node& root) {
    Node& c = card(root, "list", "Scroll view: drag it or use the wheel", 0, 1);
    Node& window = box(c, "window", 30, 30, 500, 340);
    window.addComponent<RectMask>();
    panel(window, kTeal, 0);
    // viewport is left empty, so the view uses this node, the one with the mask.
    auto& view = window.addComponent<ScrollView>();
    Node& content = window.addChild("content");
    content.rect().anchorMin = {0, 1};
    content.rect().anchorMax = {1, 1};
    content.rect().pivot = {0.5f, 1};
    // The content is as wide as the window and starts without height; the fitter below gives it
    // the height the list asks for.
    content.rect().sizeDelta = {0, 0};
    auto& list = content.addComponent<VerticalLayout>();
    // Left, right, top, bottom. The list comes to 20 of padding, ten rows of 74 and nine gaps of
    // 16, 904 in all, so 564 of it lies outside the 340 high window.
    list.padding = {16, 16, 10, 10};
    list.spacing = 16;
    content.addComponent<ContentSizeFitter>();
    view.content = Ref<Node>(content);
    const char* icons[] = {"hen", "heart", "leaf", "badge"};
    for (int i = 0; i < 10; ++i) {
        Node& row = content.addChild("row");
        // Gives the list a height to work with. The width comes from the list: 500 less 32 of
        // padding is 468, and the texts, ending at 460, fit in it.
        row.addComponent<LayoutElement>().preferredHeight = 74;
        auto& p = panel(row, i % 2 ? kDeepTeal : kGrey, 18);
        p.color.a = i % 2 ? 1.f : 0.35f;
        auto& icon = picture(box(row, "icon", 12, 7, 60, 60), icons[i % 4]);
        icon.preserveAspect = true;
        label(box(row, "line", 90, 6, 370, 34), "<b>Row " + std::to_string(i + 1) + "</b>: " + icons[i % 4], 24, kCyan);
        label(box(row, "subline", 90, 38, 370, 28), "#tag_" + std::string(icons[(i + 1) % 4]), 18, kGrey);
    }
}

// Chips dragged between slots: dropped on a slot a chip moves there (and the chip that held it
// takes the dragged one's place); dropped anywhere else it goes back.
class SlotBoard : public Component {
public:
    // Runs parallel to holders: the same index means the same slot in both. The board does not own
    // the nodes.
    std::vector<Node*> slots;
    std::vector<Node*> holders; // the chip in each slot, null when empty

    void addSlot(Node& slot) {
        size_t index = slots.size();
        slots.push_back(&slot);
        holders.push_back(nullptr);
        // Keeps the index rather than the node. Slots are added at the end and not removed, so it
        // stays right.
        slot.addComponent<PointerCallbacks>().drop = [this, index](const PointerEvent& e) {
            if (e.dragged) drop(*e.dragged, index);
        };
    }

    // The slot must have been added already and be empty, as its holder is overwritten. The chip
    // needs the same parent as the slots, since their positions are used for it directly.
    void addChip(Node& chip, size_t slot) {
        holders[slot] = &chip;
        chip.rect().anchoredPosition = restingPlace(slot);
        auto& group = chip.addComponent<Group>();
        auto& handler = chip.addComponent<PointerCallbacks>();
        handler.beginDrag = [&chip, &group](const PointerEvent&) {
            group.blocksHits = false; // the slot under the pointer takes the drop
            // Brings the chip over the other slots and chips while it is carried.
            chip.setAsLastSibling();
            tween::scale(chip, {1.1f, 1.1f}, 0.1f);
        };
        handler.drag = [&chip](const PointerEvent& e) {
            // The pointer's delta is in world units and the position in the parent's. Under a
            // parent scaled to 0.5, a move of 10 becomes 20, which keeps the chip under the
            // pointer.
            chip.rect().anchoredPosition += chip.parent()->world().inverse().applyVector(e.delta);
        };
        handler.endDrag = [this, &chip, &group](const PointerEvent&) {
            group.blocksHits = true;
            tween::scale(chip, {1, 1}, 0.1f);
            // Glides to the slot that holds the chip now: the new one after a successful drop,
            // otherwise the old one. This counts on drop() having run before the drag ends.
            settle(chip);
        };
    }

private:
    // From the slot's top-left corner to its middle, half of 140 each way, with y pointing up. A
    // slot at x 40 puts its chip at x 110.
    Vec2 restingPlace(size_t slot) const { return slots[slot]->rect().anchoredPosition + Vec2{70, -70}; }

    size_t slotOf(const Node& chip) const {
        for (size_t i = 0; i < holders.size(); ++i) {
            if (holders[i] == &chip) return i;
        }
        // 0 stands for "not found" as well as for the first slot, so a caller that may pass a
        // strange node has to check the holder itself.
        return 0;
    }

    void settle(Node& chip) {
        tween::anchoredPosition(chip, restingPlace(slotOf(chip)), 0.25f).ease(Ease::OutCubic);
    }

    void drop(Node& chip, size_t target) {
        size_t from = slotOf(chip);
        // Turns away nodes that are not chips of this board, for which slotOf() gives 0, and a
        // chip dropped on the slot it came from.
        if (holders[from] != &chip || from == target) return;
        Node* other = holders[target];
        holders[target] = &chip;
        // With the hen in 0 and the heart in 2, dropping the hen on 2 leaves heart, null, hen.
        // Dropped on the empty slot 1, it leaves null in slot 0.
        holders[from] = other;
        // Only the displaced chip is sent off here; the dragged one is settled by its own endDrag.
        if (other) settle(*other);
    }
};

void slots(Node& root) {
    Node& c = card(root, "slots", "Drag and drop between slots", 1, 1);
    auto& board = c.addComponent<SlotBoard>();
    for (int i = 0; i < 3; ++i) {
        Node& slot = box(c, "slot", 40.f + float(i) * 170.f, 110, 140, 140);
        auto& p = panel(slot, kTeal, 24);
        p.borderWidth = 5;
        p.borderColor = Color::rgb(kGrey);
        board.addSlot(slot);
    }
    const std::pair<const char*, uint32_t> chips[] = {{"hen", kMint}, {"heart", kYellowGreen}};
    for (size_t i = 0; i < 2; ++i) {
        Node& chip = centred(c, "chip", 0, 0, 120, 120);
        panel(chip, chips[i].second, 22);
        picture(box(chip, "icon", 15, 15, 90, 90), chips[i].first);
        // Slots 0 and 2 are filled and the middle one stays free, so both a plain move and a swap
        // can be tried.
        board.addChip(chip, i * 2);
    }
}

// The card itself is just a sign with a caption; the dialog is opened and closed by the Director's
// routine, on time and not on clicks.
void modal(Node& board, Node& root, Director& director) {
    Node& c = card(board, "modal", "A modal above everything", 2, 1);
    Node& open = box(c, "open", 100, 150, 360, 100);
    auto& button = panel(open, kMint, 50);
    button.borderWidth = 5;
    button.borderColor = Color::rgb(kCyan);
    Node& caption = open.addChild("caption");
    caption.rect().stretch();
    label(caption, "<b>Up every five seconds</b>", 26, kDeepTeal).setAlignment(TextAlign::Center);

    // Above everything, whatever comes later in the tree.
    Node& layer = root.addChild("modal-layer");
    layer.rect().stretch();
    auto& canvas = layer.addComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortOrder = 10;
    Node& dim = layer.addChild("backdrop");
    dim.rect().stretch();
    // 0.55 is the dimming at full strength. The group below scales it, so the Director can fade
    // between 0 and 1 without knowing this value.
    panel(dim, 0x000000).color.a = 0.55f;
    auto& dimGroup = dim.addComponent<Group>();
    dimGroup.alpha = 0;
    Node& dialog = layer.addChild("dialog");
    dialog.rect().sizeDelta = {900, 520};
    // The Director takes this as the hidden place. With 260 of the dialog above its middle, the
    // top edge lies at -840 from the layer's centre, which must be below the screen's lower edge.
    dialog.rect().anchoredPosition = {0, -1100};
    auto& body = panel(dialog, kTeal, 40);
    body.borderWidth = 6;
    body.borderColor = Color::rgb(kMint);
    picture(box(dialog, "hen", 60, 110, 300, 300), "hen");
    panel(box(dialog, "title", 400, 120, 420, 40), kCyan, 20);
    // Three bars standing in for lines of text, 44 apart and 380, 320 and 260 wide.
    for (int i = 0; i < 3; ++i) panel(box(dialog, "text", 400, 200.f + float(i) * 44.f, 380.f - float(i) * 60.f, 20), kGrey, 10);
    panel(box(dialog, "ok", 400, 380, 200, 70), kYellowGreen, 35);
    layer.setActive(false);
    director.dialog = &dialog;
    director.backdrop = &dimGroup;
}

// The header's tabs: each shows its page in place of the engine board; the tab of the page on
// show, captioned "Engine" then, brings the board back.
class PageTabs : public Component {
public:
    // The engine modal's layer lies over the board from outside it: it goes with the board.
    PageTabs(Node& board, Canvas& boardOverlay) : board_(board), overlay_(boardOverlay) {}

    void add(Node& header, Node& page, const char* name, std::string caption, float x, uint32_t colour) {
        Node& tab = box(header, name, x, 28, 200, 64);
        panel(tab, colour, 32);
        Node& captionNode = tab.addChild("caption");
        captionNode.rect().stretch();
        auto& text = captionNode.addComponent<Text>();
        text.setText("<b>" + caption + "</b>");
        text.setAlignment(TextAlign::Center);
        text.verticalAlign = VerticalAlign::Middle;
        text.color = Color::rgb(kDeepTeal);
        // Pages start hidden, so the board is what shows until a tab is clicked.
        page.setActive(false);
        // The markup is kept because show() replaces the caption and has to be able to put it
        // back.
        tabs_.push_back({Ref<Node>(page), Ref<Text>(text), "<b>" + caption + "</b>"});
        Node* shown = &page;
        tab.addComponent<PointerCallbacks>().click = [this, shown](const PointerEvent&) {
            // A click on the tab of the page on show passes null and so returns to the board; on
            // another tab it goes straight to that page.
            show(shown->activeSelf() ? nullptr : shown);
        };
    }

private:
    struct Tab {
        Ref<Node> page;
        Ref<Text> caption;
        std::string markup;
    };
    // Null: the board.
    void show(Node* page) {
        if (board_) board_->setActive(page == nullptr);
        // Switches the canvas component and not the layer's active state, because the Director's
        // routine keeps setting that state and would bring the modal back over another page.
        if (overlay_) overlay_->setEnabled(page == nullptr);
        for (Tab& tab : tabs_) {
            // With page null no live tab matches, so all pages go off and the captions return to
            // their own names.
            const bool on = tab.page.get() == page;
            if (tab.page) tab.page->setActive(on);
            if (tab.caption) tab.caption->setText(on ? "<b>Engine</b>" : tab.markup);
        }
    }

    Ref<Node> board_;
    Ref<Canvas> overlay_;
    std::vector<Tab> tabs_;
};

} // namespace

void build(App& app) {
    app.renderer().clearColor = Color::rgb(kDeepTeal);
    Node& gallery = app.scene().root().addChild("gallery");
    gallery.rect().stretch();
    panel(gallery, kTeal);
    auto& director = gallery.addComponent<Director>();
    header(gallery);
    // The cards keep the reference layout, centred on wider or taller windows.
    Node& board = gallery.addChild("board");
    board.rect().sizeDelta = kReferenceSize;
    pictures(board);
    panels(board);
    motion(board, director);
    scrollList(board);
    slots(board);
    // Makes the "modal-layer" node that the tabs look up further down, and completes the
    // Director's pointers.
    modal(board, gallery, director);

    // In the header's middle, the panels card as a render target shows it.
    Node& thumbnail = gallery.find("header")->addChild("mirror");
    thumbnail.rect().sizeDelta = {140, 100};
    thumbnail.addComponent<Image>();
    // Needs the header and the "panels" card to exist already, as both are found by name.
    thumbnail.addComponent<Mirror>(app.renderer(), *board.find("panels"));

    Node& sheet = gallery.addChild("text-sheet");
    sheet.rect().sizeDelta = kReferenceSize;
    buildTextSheet(sheet, 140);
    auto& tabs = gallery.addComponent<PageTabs>(board, *gallery.find("modal-layer")->getComponent<Canvas>());
    Node& header = *gallery.find("header");
    // The tabs are 200 wide at a step of 210, which leaves gaps of 10.
    tabs.add(header, sheet, "text-tab", "Text sheet", 220, kMint);
    // The page is built active and switched off inside add(), so it does not cover the board at
    // the start.
    tabs.add(header, buildEffectsPage(gallery), "effects-tab", "Effects", 430, kYellowGreen);
    tabs.add(header, buildKitPage(app, gallery), "kit-tab", "UI kit", 640, kMint);
}

} // namespace gallery
