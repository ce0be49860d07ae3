/*
 * Assembles the window that the message dialogs sit in and lays out its answer buttons to fit
 * their labels. Build creates the nodes under the modal and hands back plain pointers to them,
 * which own nothing. A dialog then sets its texts, passes its answers through showLabel, which
 * decides whether a button is visible, and calls arrangeAnswers last, because that skips hidden
 * buttons and measures the labels as they stand. BindEnter and ReleaseFocus tie the same modal to
 * the keyboard.
 */
#include "game/dialogs/DialogFrame.hpp"

#include "engine/input/Focus.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/RectMask.hpp"
#include "engine/ui/Build.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/VerticalLayout.hpp"
#include "game/ui/Modal.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

#include <algorithm>

namespace game {
namespace {

using namespace engine::ui;

constexpr engine::Vec2 kWindowSize{1240, 762};
constexpr engine::Vec2 kAnswerSize{400, 112};
constexpr float kAnswerMinWidth = 300, kAnswerPadding = 90, kAnswerFont = 40;
constexpr float kAnswerGap = 28;
// Above the frame's three dots.
constexpr float kAnswerY = 100;
// 1240 - 120 = 1120 units for all the answers and the gaps between them.
constexpr float kAnswerRowWidth = kWindowSize.x - 120;

// A wrapping label on `node`, in the game's spacing.
TeskText& label(engine::Node& node, float size, bool bold, engine::Color colour) {
    TeskText& text = node.addComponent<TeskText>();
    text.setCharacterSpacing(4);
    text.setFontSize(size);
    text.setBold(bold);
    text.setWrapping(true);
    text.color = colour;
    return text;
}

} // namespace

// The child callbacks fill `f` by reference while the tree is being built, so its pointers are
// usable as soon as the window's statement ends. `answers` keeps the order of `answerNames`, and
// callers index it by that position.
DialogFrame DialogFrame::Build(Modal& modal, Style style, const std::vector<std::string>& answerNames) {
    DialogFrame f;
    const bool white = style == Style::White;
    const engine::Color ink = white ? palette::teal : palette::cyan;
    modal.addBackdrop();
    UiContext ui = modal.context;

    build(modal.node(), "window").anchor(Center).size(kWindowSize.x, kWindowSize.y).bind(f.window).children([&](engine::Node& w) {
        build(w, "frame").stretch().with<engine::Image>(white ? "Images/ui/dialog-white" : "Images/ui/dialog");
        f.header = &label(build(w, "headerText").anchors({0, 1}, {1, 1}).pivot(Top).at(0, -64).size(-300, 90), 50, true,
                          white ? palette::teal : palette::highlight);
        f.header->setAlignment(engine::TextAlign::Center);
        f.header->verticalAlign = engine::VerticalAlign::Middle;

        // The message scrolls when a language makes it longer than the window.
        // Between the header and the answers.
        build(w, "content").anchors({0, 0}, {1, 1}).at(0, 28).size(-160, -404).with<engine::RectMask>()
            .with<engine::ScrollView>([](engine::ScrollView& s) { s.ends = engine::ScrollView::Ends::Clamped; })
            .bind(f.scroll)
            .children([&](engine::Node& viewport) {
                build(viewport, "contentList").anchors({0, 1}, {1, 1}).pivot(Top).size(0, 0)
                    .with<engine::VerticalLayout>().with<engine::ContentSizeFitter>()
                    .children([&](engine::Node& list) {
                        // At least as tall as the window's middle, so a short message sits in its centre.
                        f.message = &label(build(list, "messageText").with<engine::LayoutElement>([](engine::LayoutElement& e) {
                            // The same 404 that the viewport's size takes off the window: 762 -
                            // 404 = 358 for both. Change the two together, or a short message is
                            // no longer centred in the visible part.
                            e.minHeight = kWindowSize.y - 404;
                        }), 38, false, ink);
                        f.message->verticalAlign = engine::VerticalAlign::Middle;
                        f.message->followsBigFonts = TeskText::FontSizes{32, 38};
                        f.scroll->content = list;
                    });
            });

        f.exitButton = &TextButton::Create(w, "exitButton", "", ui, {120, 120}, TextButton::Backdrop::None);
        build(f.exitButton->node(), "icon").stretch().with<engine::Image>("Images/ui/buttons/close");
        f.exitButton->node().rect().anchorAt(TopRight);
        f.exitButton->node().rect().anchoredPosition = {-40, -40};

        for (const std::string& name : answerNames) {
            // The empty label and this size are only a start; arrangeAnswers sets the width and
            // position once the texts are known.
            TextButton& button = TextButton::Create(w, name, "", ui, kAnswerSize);
            button.node().rect().anchorAt(Bottom);
            button.node().rect().pivot = Bottom;
            f.answers.push_back(&button);
        }
    });
    // Tab reaches the corner's close button after the answers (the button takes this stop as its own).
    f.exitButton->node().addComponent<engine::FocusStop>().order = 1;
    if (!f.answers.empty()) {
        // The first answer is the one Enter gives: it stands out.
        if (auto* panel = f.answers.front()->node().find("backdrop")) {
            if (auto* p = panel->getComponent<engine::Panel>()) p->borderColor = palette::mint;
        }
    }
    return f;
}

// Works in two passes: the first measures the visible buttons at full size, the second places them
// from left to right around the window's centre. It has to run again whenever a label or a
// button's visibility changes.
void DialogFrame::arrangeAnswers() const {
    std::vector<TextButton*> shown;
    std::vector<float> widths;
    float total = 0;
    for (TextButton* button : answers) {
        if (!button->node().activeSelf()) continue;
        shown.push_back(button);
        // Back to full size before measuring, since an earlier call may have left the font shrunk
        // and the width would come out too small.
        button->text->setFontSize(kAnswerFont);
        widths.push_back(std::max(kAnswerMinWidth, button->text->preferredWidth() + kAnswerPadding));
        // The gap is counted in front of every shown button but the first, so two buttons have one
        // gap and three have two.
        total += widths.back() + (shown.size() > 1 ? kAnswerGap : 0);
    }
    // Long labels (Hungarian, three answers) share the row: everything shrinks alike.
    const float fit = std::min(1.f, kAnswerRowWidth / std::max(total, 1.f));
    float x = -total * fit / 2;
    for (size_t i = 0; i < shown.size(); ++i) {
        const float width = widths[i] * fit;
        engine::RectTransform& rect = shown[i]->node().rect();
        rect.sizeDelta = {width, kAnswerSize.y};
        // `x` is the button's left edge, while the position is that of its middle, hence the half
        // width. A lone 300 wide button starts at -150 and lands on 0.
        rect.anchoredPosition = {x + width / 2, kAnswerY};
        shown[i]->text->setFontSize(kAnswerFont * fit);
        x += width + kAnswerGap * fit;
    }
}

void DialogFrame::BindEnter(Modal& modal, std::function<bool()> confirm) {
    modal.node().addComponent<engine::KeyHandler>().onKey = [confirm](const engine::KeyEvent& e) {
        // `confirm` is called for the two Enter keys only, and its result becomes the handler's:
        // false means the key was not used here.
        return (e.key == SDLK_RETURN || e.key == SDLK_KP_ENTER) && confirm();
    };
}

void DialogFrame::ReleaseFocus(Modal& modal) {
    if (auto* scope = modal.node().getComponent<engine::FocusScope>()) scope->forget();
    engine::Input* input = modal.context.input;
    engine::FocusStop* stop = input ? input->focusedStop() : nullptr;
    // Walks up from the focused control and clears the focus only if this modal is among its
    // ancestors, so closing one dialog leaves focus held elsewhere alone. Without an input or a
    // focused stop the loop does not run.
    for (const engine::Node* n = stop ? &stop->node() : nullptr; n; n = n->parent()) {
        if (n == &modal.node()) {
            input->setFocusedStop(nullptr);
            return;
        }
    }
}

void showLabel(TextButton& button, const std::string& text) {
    // Hiding leaves the old label in place; the next non-empty text replaces it.
    button.node().setActive(!text.empty());
    if (!text.empty() && button.text) button.text->SetAll(text, std::nullopt);
}

} // namespace game
