/*
 * Builds the dialog once in awake, fills it by level in SetupLevel and ties its opening and
 * closing to the intro tutorial. The close button and the handler given to BindEnter both end in
 * Cancel, which reports the action, updates the glow and the tutorial, and then calls Deactivate.
 * Deactivate by itself only releases the focus and closes, so a caller that skips Cancel leaves
 * the glow and the tutorial as they were.
 */
#include "game/room/ProfileScreenModal.hpp"

#include "engine/render/Image.hpp"
#include "engine/ui/Build.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

#include <algorithm>
#include <cstdio>

namespace game {
namespace {

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

} // namespace

ProfileScreenModal& ProfileScreenModal::Create(engine::Node& parent, UiContext ui, TitleController& controller) {
    engine::Node& node = parent.addChild("profileScreenModal");
    node.rect().stretch();
    return node.addComponent<ProfileScreenModal>(std::move(ui), controller);
}

void ProfileScreenModal::awake() {
    using namespace engine::ui;
    Modal::awake();
    frame_ = DialogFrame::Build(*this, DialogFrame::Style::Dark, {});
    frame_.header->TemplateText("t(critical.profile.title)");
    profileText = *frame_.message;
    // Who Hugo is fits the window in every language.
    profileText->setFontSize(32);
    cancelButton = *frame_.exitButton;
    // The two badges sit where the other dialogs have their answers.
    for (size_t i = 0; i < biasImageList.size(); ++i) {
        const float x = i == 0 ? -300 : 300;
        // Each badge is 560 wide, centred on x -300 or 300, so the pair covers -580 to -20 and 20
        // to 580 with a gap of 40.
        build(*frame_.window, "bias" + std::to_string(i + 1)).anchor(Bottom).pivot(Bottom).at(x, 96).size(560, 100)
            .children([&](engine::Node& badge) {
                engine::Image* image = nullptr;
                build(badge, "badge").anchor(Left).pivot(Left).size(96, 96).with<engine::Image>().bind(image);
                biasImageList[i] = *image;
                TeskText& text = TeskText::Create("", std::nullopt, badge, "name");
                text.node().rect().stretch();
                // 116 is the badge's 96 plus 20 of space: the text keeps 444 of the 560, and the
                // shift by half of 116 leaves its right edge where it was.
                text.node().rect().sizeDelta = {-116, 0};
                text.node().rect().anchoredPosition = {58, 0};
                text.setFontSize(34);
                text.setBold(true);
                text.setWrapping(true);
                text.color = palette::highlight;
                text.verticalAlign = engine::VerticalAlign::Middle;
                biasTextList[i] = text;
            });
    }
    // The listeners hold a Ref instead of `this` and test it on each call, since they may run
    // after the modal is gone.
    engine::Ref<ProfileScreenModal> self(this);
    cancelButton->onClick.addListener([self] {
        if (self) self->Cancel();
    });
    DialogFrame::BindEnter(*this, [self] {
        if (!self || !self->Activated.value_or(false)) return false;
        self->Cancel();
        return true;
    });
    // Comes last because SetupLevel dereferences the profile text and both badges unchecked.
    SetupLevel(1);
}

void ProfileScreenModal::SetupLevel(int level) {
    level = std::clamp(level, 1, 5);
    profileText->TemplateText("t(critical.profile.header_" + twoDigits(level) + ")");
    for (size_t i = 0; i < biasImageList.size(); ++i) {
        // Level 3 gives 05 and 06; a level of 9 is clamped to 5 and gives 09 and 10.
        const std::string bias = twoDigits(2 * level - 1 + static_cast<int>(i));
        biasImageList[i]->path = "Images/little human/codex/bias-" + bias;
        biasTextList[i]->TemplateText("t(critical.profile.bias_" + bias + ")");
    }
}

void ProfileScreenModal::Activate(bool instant) {
    if (controller_.gameOverSwipeBlock) return;
    // Set on each opening, so that the place scrolled to last time does not carry over.
    frame_.scroll->setNormalizedPosition(1);
    Modal::Activate(instant);
    if (controller_.IntroTutorialRuns() && controller_.tutorialStep == 8) {
        if (LevelView* level = controller_.levelView) level->closeTutorialInstruction();
        // The step moves on even without a level view; Cancel relies on the 9.
        controller_.tutorialStep = 9;
    }
}

void ProfileScreenModal::Cancel() {
    // An Activated without a value counts as closed.
    if (!Activated.value_or(false)) return;
    onAction.invoke("cancel");
    if (LittleHumanScreen* room = controller_.littleHumanScreen.get()) room->setGlow(RoomGlow::Profile, false);
    if (controller_.IntroTutorialRuns() && controller_.tutorialStep == 9) {
        if (LevelView* level = controller_.levelView) level->requestTutorialInstruction(0.5f);
    }
    Deactivate(false);
}

void ProfileScreenModal::Deactivate(bool instant) {
    DialogFrame::ReleaseFocus(*this);
    Modal::Deactivate(instant);
}

} // namespace game
