/*
 * Edits a settings record that belongs to someone else and shows it in two columns of boxes. The
 * static functions hold the rules and touch only the record; the instance methods apply one of
 * them or set a flag, then call Refresh. Refresh writes every box from the record, so a rule that
 * changes several options at once shows up without the boxes knowing of each other. A new option
 * therefore needs a place in the record, in awake and in Refresh.
 */
#include "game/title/DifficultyPanel.hpp"

#include "engine/ui/Build.hpp"
#include "game/ui/CheckBox.hpp"

namespace game {
namespace {

// Row centres lie at -60, -180 and -300 from the top, so three rows fill a height of 360.
constexpr float kRow = 120;

// A box that cannot be changed now: greyed, with a lock in place of its tick.
void lockBox(CheckBox& box, bool locked, bool value, const char* icon = "lock02") {
    // The value is written first and the lock text after it, so the lock is what stays visible.
    // `interactable` is set in both directions, which lets a box that was locked earlier be used
    // again.
    box.Value(value);
    if (TeskButton* b = box.button.get()) b->interactable = !locked;
    if (!locked) return;
    if (TeskText* t = box.buttonText.get()) t->TemplateText(std::string("<size=200%>$icon:") + icon);
}

} // namespace

// Exactly one level flag ends up set. The aids follow the level each time: easy without ironman
// turns both on, while easy with ironman, normal and hard turn both off, even if the player had
// set them by hand.
void DifficultyPanel::Choose(GameSettings& s, Level level) {
    s.difficultyEasy = level == Level::Easy;
    s.difficultyNormal = level == Level::Normal;
    s.difficultyHard = level == Level::Hard;
    const bool aids = level == Level::Easy && !s.ironmanMode;
    s.stepBackOne = s.balancedDice = aids;
}

// The aids are cleared when ironman goes off as well as on. Leaving ironman on easy thus gives no
// aids back until easy is chosen again or they are ticked one by one.
void DifficultyPanel::SetIronman(GameSettings& s, bool on) {
    s.ironmanMode = on;
    s.stepBackOne = s.balancedDice = false;
}

void DifficultyPanel::Settle(GameSettings& s, bool ironmanUnlocked) {
    if (!ironmanUnlocked) s.ironmanMode = false;
}

const char* DifficultyPanel::IronmanLockIcon(const GameSettings& s) {
    return s.difficultyHard && !s.stepBackOne && !s.balancedDice ? "unlock02" : "lock02";
}

// The record and the unlock flag are kept as references, so both must outlive the panel. In
// return, an unlock that happens later is seen at the next Refresh.
DifficultyPanel::DifficultyPanel(GameSettings& settings, const bool& ironmanUnlocked, UiContext ui, float columnWidth)
    : settings_(settings), ironmanUnlocked_(ironmanUnlocked), ui_(std::move(ui)), columnWidth_(columnWidth) {}

void DifficultyPanel::awake() {
    using namespace engine::ui;
    // Column centres sit at plus and minus x. With a width of 500 that is 280, leaving a gap of 60
    // between the columns and 1060 overall.
    const float x = columnWidth_ / 2 + 30;
    auto place = [&](engine::Node& row, float column, int index) {
        row.rect().anchorAt(Top);
        row.rect().anchoredPosition = {column, -kRow / 2 - index * kRow};
    };
    auto level = [&](const char* name, const char* caption, Level value, int index) {
        CheckBoxGroup& box = CheckBoxGroup::Create(node(), name, caption, ui_, columnWidth_);
        place(box.node(), -x, index);
        // The raised bool is ignored: clicking the level that is already ticked chooses it again,
        // and Refresh puts the tick back, so there is no state without a level.
        box.onValueChanged.addListener([this, value](bool) { ChooseLevel(value); });
        return engine::Ref<CheckBoxGroup>(box);
    };
    checksEasy = level("checksEasy", "t(dialogue_screen.settings.easy)", Level::Easy, 0);
    checksNormal = level("checksNormal", "t(dialogue_screen.settings.normal)", Level::Normal, 1);
    checksHard = level("checksHard", "t(dialogue_screen.settings.hard)", Level::Hard, 2);
    // The setter comes in as a member pointer, so one lambda can wire all three boxes.
    auto aid = [&](const char* name, const char* caption, int index, void (DifficultyPanel::*set)(bool)) {
        CheckBox& box = CheckBox::Create(node(), name, caption, ui_, columnWidth_);
        place(box.node(), x, index);
        box.onValueChanged.addListener([this, set](bool on) { (this->*set)(on); });
        return engine::Ref<CheckBox>(box);
    };
    balancedDice = aid("balancedDice", "t(dialogue_screen.settings.balanced_dice)", 0, &DifficultyPanel::SetBalancedDice);
    stepBackOne = aid("stepBackOne", "t(dialogue_screen.settings.step_back)", 1, &DifficultyPanel::SetStepBackOne);
    ironmanMode = aid("ironmanMode", "t(dialogue_screen.settings.ironman)", 2, &DifficultyPanel::SetIronmanMode);
    Refresh();
}

void DifficultyPanel::ChooseLevel(Level level) {
    Choose(settings_, level);
    gameNeedsReloading = true;
    Refresh();
}

void DifficultyPanel::SetBalancedDice(bool on) {
    settings_.balancedDice = on;
    Refresh();
}

void DifficultyPanel::SetStepBackOne(bool on) {
    settings_.stepBackOne = on;
    gameNeedsReloading = true;
    Refresh();
}

void DifficultyPanel::SetIronmanMode(bool on) {
    SetIronman(settings_, on);
    Refresh();
}

void DifficultyPanel::Refresh() {
    // Settling comes first, so that the boxes show the record after an ironman without its unlock
    // has been cleared.
    Settle(settings_, ironmanUnlocked_);
    GameSettings& s = settings_;
    if (CheckBoxGroup* b = checksEasy.get()) b->Value(s.difficultyEasy);
    if (CheckBoxGroup* b = checksNormal.get()) b->Value(s.difficultyNormal);
    if (CheckBoxGroup* b = checksHard.get()) b->Value(s.difficultyHard);
    // Ironman is locked by the missing unlock, the two aids by ironman being on. The icon is used
    // only while the box is locked.
    if (CheckBox* b = ironmanMode.get()) lockBox(*b, !ironmanUnlocked_, s.ironmanMode, IronmanLockIcon(s));
    if (CheckBox* b = balancedDice.get()) lockBox(*b, s.ironmanMode, s.balancedDice);
    if (CheckBox* b = stepBackOne.get()) lockBox(*b, s.ironmanMode, s.stepBackOne);
}

} // namespace game
