/*
 * Builds a dialog with two pages laid over each other and runs the coroutine that cross-fades
 * them. Buttons and keys both end in one of two places: SwitchPage, which starts the coroutine, or
 * close, which reports the answer and shuts the dialog. `step` records the shown page and decides
 * which way the next fade goes, so it has to agree with the page that is active. awake must fill
 * the page and button refs before anything can be pressed.
 */
#include "game/title/CreditsModal.hpp"

#include "engine/input/Focus.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/scene/Group.hpp"
#include "engine/ui/Build.hpp"
#include "game/core/GameScene.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

#include <utility>

namespace game {

using namespace engine::ui;

CreditsModal& CreditsModal::Create(engine::Node& parent, GameContext& game) {
    engine::Node& node = parent.addChild("creditsModal");
    node.rect().stretch();
    return node.addComponent<CreditsModal>(game.ui());
}

CreditsModal::CreditsModal(UiContext ui) : Modal(std::move(ui)) {}

void CreditsModal::awake() {
    Modal::awake();
    // OK first, so that it is the answer Enter and the first Tab give; shown between the arrows.
    frame_ = DialogFrame::Build(*this, DialogFrame::Style::Dark, {"creditsOkButton", "creditsPreviousButton", "creditsNextButton"});
    // Build was given OK first, so the swap leaves previous at 0, OK at 1 and next at 2. It has to
    // come before the refs below are taken by index and before arrangeAnswers lays the row out.
    std::swap(frame_.answers[0], frame_.answers[1]);
    frame_.header->SetAll("t(critical.main_menu.credits)", std::nullopt);
    // The pages stand where the message would, which stays empty.
    frame_.message->node().setActive(false);
    // Both pages get the same rectangle: the window less 160 in width and 404 in height, moved by
    // 28. The Group on each is what the fades act on, so text and anything added below it fade as
    // one.
    auto page = [&](const char* name, const char* key) -> engine::Group& {
        engine::Group* group = nullptr;
        build(*frame_.window, name).anchors({0, 0}, {1, 1}).at(0, 28).size(-160, -404).with<engine::Group>().bind(group)
            .with<TeskText>([&](TeskText& text) {
                text.setCharacterSpacing(4);
                text.setFontSize(38);
                text.setWrapping(true);
                text.setAlignment(engine::TextAlign::Center);
                text.verticalAlign = engine::VerticalAlign::Middle;
                text.color = palette::cyan;
                text.SetAll(key, std::nullopt);
            });
        return *group;
    };
    developer = page("developer", "t(title_screen.credits_developer)");
    publisher = page("publisher", "t(title_screen.credits_publisher)");
    // Matches the initial `step` of 1, which means the developer's page is the one showing.
    publisher->node().setActive(false);

    previousButton = *frame_.answers[0];
    creditsOkButton = *frame_.answers[1];
    nextButton = *frame_.answers[2];
    creditsCancelButton = *frame_.exitButton;
    creditsCancelButton->node().setName("creditsCancelButton");
    showLabel(*previousButton, "t(title_screen.creation_modal.back)");
    showLabel(*creditsOkButton, "t(title_screen.creation_modal.ok)");
    showLabel(*nextButton, "t(title_screen.creation_modal.next)");
    frame_.arrangeAnswers();
    previousButton->onClick.addListener([this] { SwitchPage(); });
    nextButton->onClick.addListener([this] { SwitchPage(); });
    creditsOkButton->onClick.addListener([this] { Ok(); });
    creditsCancelButton->onClick.addListener([this] { Cancel(); });

    // Enter answers OK; the arrows turn the page, as the buttons beside OK do.
    engine::Ref<CreditsModal> self(this);
    // The handler holds a Ref and tests it on each key, and a closed dialog reports the key as not
    // handled. Left and right do the same thing because with two pages either direction leads to
    // the other one.
    node().addComponent<engine::KeyHandler>().onKey = [self](const engine::KeyEvent& e) {
        if (!self || !self->Activated.value_or(false)) return false;
        switch (e.key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: self->Ok(); return true;
        case SDLK_LEFT:
        case SDLK_RIGHT: self->SwitchPage(); return true;
        default: return false;
        }
    };
}

void CreditsModal::Ok() { close("ok"); }
void CreditsModal::Cancel() { close("cancel"); }

void CreditsModal::close(const char* answer) {
    // A second click or key after the dialog has closed raises no second answer. Listeners run
    // first, while the dialog still counts as open; focus is released and the dialog closed after
    // them.
    if (!Activated.value_or(false)) return;
    onAction.invoke(answer);
    DialogFrame::ReleaseFocus(*this);
    Deactivate(false);
}

void CreditsModal::SwitchPage() {
    // A press during a running switch is dropped, not queued. Two routines at once would fade the
    // same groups against each other.
    if (switching() || !developer || !publisher) return;
    switch_ = startRoutine(switchPage());
}

engine::Routine CreditsModal::switchPage() {
    // Both pages are picked before `step` changes, and the references stay valid for the meaning
    // they had at the start even though `step` flips halfway through.
    engine::Group& shown = step == 1 ? *developer : *publisher;
    engine::Group& next = step == 1 ? *publisher : *developer;
    engine::tween::fade(shown, 0, kPageFade);
    co_await engine::wait(kPageFade);
    shown.node().setActive(false);
    // Alpha goes to 0 before the page is made active. On the first switch the publisher's page has
    // not been faded yet and would otherwise appear at full strength.
    next.alpha = 0;
    next.node().setActive(true);
    engine::tween::fade(next, 1, kPageFade);
    step = step == 1 ? maxStep : 1;
    // The last wait keeps the routine running until the fade-in ends, so switching() stays true
    // for the full 0.6 s (twice kPageFade).
    co_await engine::wait(kPageFade);
}

} // namespace game
