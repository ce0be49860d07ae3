/*
 * Builds and drives a dialog with a tip and two option texts. The window is built once in awake,
 * and the references kept there are what the later methods fill and recolour. SetupMessage picks
 * the texts and saves the turn, while Activate opens the dialog and resets the highlight; neither
 * calls the other. A click on either button goes through Choose to the reveal routine, which
 * closes the dialog and raises onWhatNext without saying which button it was.
 */
#include "game/levels/MotherOfHensModal.hpp"

#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/ui/Build.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/i18n/I18n.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

#include <algorithm>
#include <cstdio>

namespace game {
namespace {

using namespace engine::ui;
using engine::Node;

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

} // namespace

MotherOfHensModal& MotherOfHensModal::Create(Node& parent, const GameContext& context) {
    MotherOfHensModal* modal = nullptr;
    build(parent, "motherOfHensModal").stretch().with<MotherOfHensModal>(context.controller, context.ui()).bind(modal);
    return *modal;
}

MotherOfHensModal::MotherOfHensModal(TitleController& controller, UiContext ui)
    : Modal(std::move(ui)), controller_(controller) {}

void MotherOfHensModal::awake() {
    Modal::awake();
    addBackdrop();
    buildDialog();
}

void MotherOfHensModal::buildDialog() {
    build(node(), "window").anchor(Center).size(1560, 860).with<engine::Panel>([](engine::Panel& p) {
        p.color = palette::deepTeal;
        p.cornerRadius = 40;
        p.borderWidth = 4;
        p.borderColor = palette::mint;
    }).children([&](Node& window) {
        build(window, "hen").anchor(Left).at(40, 0).size(480, 510).with<engine::Image>([](engine::Image& i) {
            i.path = "Images/dialogs/mother-of-hens";
            i.preserveAspect = true;
        });
        auto& header = TeskText::Create("", std::vector<std::string>{""}, window, "headerText");
        header.setFontSize(34);
        header.setWrapping(true);
        header.verticalAlign = engine::VerticalAlign::Middle;
        header.node().rect().anchorAt(TopRight);
        header.node().rect().pivot = TopRight;
        header.node().rect().anchoredPosition = {-60, -40};
        header.node().rect().sizeDelta = {940, 360};
        headerText = header;

        for (int i = 0; i < 2; ++i) {
            const bool a = i == 0;
            auto& option = TextButton::Create(window, a ? "optionAButton" : "optionBButton", "", context, {940, 170});
            option.node().rect().anchorAt(TopRight);
            option.node().rect().pivot = TopRight;
            // With the pivot at the top right these are top edges: A covers 430 to 600 below the
            // window's top and B 630 to 800, inside a height of 860.
            option.node().rect().anchoredPosition = {-60, a ? -430.f : -630.f};
            if (TeskText* text = option.text.get()) {
                text->setFontSize(32);
                text->setWrapping(true);
                text->node().rect().stretch();
                text->node().rect().sizeDelta = {-90, -20};
                (a ? optionAText : optionBText) = *text;
            }
            // Lighting one option unlights the other, so at most one is lit; leaving a button
            // unlights only that button, so both can be unlit.
            option.onHover.addListener([this, a] {
                if (!(a ? optAhighlight : optBhighlight)) {
                    highlight(a, true);
                    highlight(!a, false);
                }
            });
            option.onHoverOff.addListener([this, a] { highlight(a, false); });
            option.onClick.addListener([this] { Choose(); });
            (a ? optionAButton : optionBButton) = option;
        }
    });
}

void MotherOfHensModal::highlight(bool a, bool on) {
    (a ? optAhighlight : optBhighlight) = on;
    TextButton* button = (a ? optionAButton : optionBButton).get();
    Node* backdrop = button ? button->node().find("backdrop") : nullptr;
    if (auto* panel = backdrop ? backdrop->getComponent<engine::Panel>() : nullptr) {
        panel->borderColor = on ? palette::highlight : palette::grey;
        panel->borderWidth = on ? 6.f : 3.f;
    }
}

void MotherOfHensModal::RandomizeTwoDifferent(int min, int max) {
    // The distribution includes both ends, so max - 1 keeps max itself out: 1 and 4 draw 1, 2 or
    // 3.
    std::uniform_int_distribution<int> draw(min, max - 1);
    // Both are drawn again on a tie. A range with a single value can only tie, so the second test
    // ends the loop there.
    do {
        optA = draw(random);
        optB = draw(random);
    } while (optA == optB && max - min > 1);
}

void MotherOfHensModal::SetupMessage(const std::string& key) {
    contextKey = key;
    SettingsMap& settings = controller_.NewSettings;
    const I18n& table = controller_.i18n();
    // The clamp keeps level - 1 inside the five rounds and bias at 10 or below, the last index of
    // optCountPerBias.
    const int level = std::clamp(controller_.level, 1, 5);
    const std::string prefix = "critical.tutorial.mother_of_hens.";

    // Read before the flag is set, because the choice of tip below still needs the old state.
    const bool first = settings["mother_done"] != "true";
    if (first) settings["mother_done"] = "true";
    if (TeskText* header = headerText.get()) {
        header->SetAll(table.GetSafe(prefix + (first ? "tip_01" : "tip_02")),
                       std::vector<std::string>{table.GetSafe("critical.profile.name_" + twoDigits(level))});
    }

    // A reference into the controller's array, so the new turn is what gets formatted and saved
    // below. Level 3 gives bias 5, then 6, then 0, after which round is 0 again.
    int& round = controller_.motherOfHensRoundsPerLevel[static_cast<size_t>(level - 1)];
    if (round == 0) bias = 2 * level - 1, round = 1;
    else if (round == 1) bias = 2 * level, round = 2;
    else bias = 0, round = 0;

    // The upper bound is exclusive, hence the + 1. Bias 5 has 4 texts, so the draw is from 1 to 4,
    // and options 2 and 4 read the keys ending in "052" and "054".
    RandomizeTwoDifferent(1, optCountPerBias[bias] + 1);
    if (TeskText* a = optionAText.get()) a->SetAll(table.GetSafe(prefix + twoDigits(bias) + std::to_string(optA)), std::vector<std::string>{});
    if (TeskText* b = optionBText.get()) b->SetAll(table.GetSafe(prefix + twoDigits(bias) + std::to_string(optB)), std::vector<std::string>{});

    settings["mother_round"] = SettingsFiles::FormatMotherRounds(controller_.motherOfHensRoundsPerLevel);
    controller_.WriteGameSettings();
}

void MotherOfHensModal::Activate(bool instant) {
    Modal::Activate(instant);
    highlight(true, true);
    highlight(false, false);
}

void MotherOfHensModal::Choose() {
    // A click while the routine still waits, or while the dialog is not active, is dropped, so one
    // choice raises onWhatNext once.
    if (isRunning(reveal_) || Activated != true) return;
    reveal_ = startRoutine(reveal());
}

engine::Routine MotherOfHensModal::reveal() {
    Deactivate(false);
    co_await engine::wait(0.5f);
    engine::Log::infof("MotherOfHensModal: what next after a ", controller_.gameOverWin ? "win" : "loss",
                       " | level: ", controller_.level);
    onWhatNext.invoke();
}

} // namespace game
