/*
 * Shows the five levels as columns, each with a picture card, a lock, a title and two bias
 * buttons, and starts the level that is picked. awake builds the columns once and keeps Refs to
 * their parts in arrays indexed by level number. On each opening, Activate fades out the title
 * screen's buttons and logo and RefreshLocksAndFocus reads the locks from the settings; Deactivate
 * fades the title back in. ChooseLevel starts a level and closes the dialog, while openBias opens
 * the codex and leaves the dialog open.
 */
#include "game/levels/LevelSelectionModal.hpp"

#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/ui/Build.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/filters/CodexModal.hpp"
#include "game/levels/LevelUnlock.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

#include <string>

namespace game {
namespace {

using namespace engine::ui;
using engine::Node;

constexpr engine::Vec2 kWindow{1800, 900};
constexpr engine::Vec2 kCard{320, 200};
// Card width 320 plus a gap of 24. Five columns take 4 * 344 + 320 = 1696 of the window's 1800.
constexpr float kColumnStep = 344;
constexpr float kCardTop = -220;
constexpr float kFade = 0.5f;
// A locked card is drawn dimmed under its badge.
constexpr engine::Color kLockedTint{0.45f, 0.5f, 0.5f, 1};

// Gives the two-digit form used in text keys and node names: 3 becomes "03" and 10 stays "10".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

TeskText& label(Node& parent, std::string name, std::string text, float size, engine::Color colour) {
    TeskText& t = TeskText::Create(std::move(text), std::nullopt, parent, std::move(name));
    t.setFontSize(size);
    t.setWrapping(true);
    t.setAlignment(engine::TextAlign::Center);
    t.verticalAlign = engine::VerticalAlign::Middle;
    t.color = colour;
    return t;
}

} // namespace

// Level 1 has no lock setting, so the loop starts at 2 and the array is indexed by the level
// number itself. Only the exact text "true" locks a level that has a key; any other value leaves
// it open.
LevelLocks LevelLocks::Read(const SettingsMap& settings) {
    LevelLocks locks;
    for (int k = 2; k <= 5; ++k) {
        auto it = settings.find("lvl" + std::to_string(k) + "_locked");
        // A missing key keeps its default, locked.
        locks.locked[static_cast<size_t>(k)] = it == settings.end() || it->second == "true";
    }
    locks.next = NextLevel(settings);
    return locks;
}

LevelSelectionModal& LevelSelectionModal::Create(Node& parent, GameContext& game) {
    LevelSelectionModal* modal = nullptr;
    build(parent, "levelSelectionModal").stretch().with<LevelSelectionModal>(game).bind(modal);
    return *modal;
}

LevelSelectionModal::LevelSelectionModal(GameContext& game) : Modal(game.ui()), game_(game), controller_(game.controller) {}

void LevelSelectionModal::awake() {
    Modal::awake();
    // Added before the window, so the backdrop lies behind it.
    addBackdrop();
    buildDialog();
}

void LevelSelectionModal::buildDialog() {
    build(node(), "window").anchor(Center).size(kWindow.x, kWindow.y).with<engine::Panel>([](engine::Panel& p) {
        p.color = palette::deepTeal;
        p.cornerRadius = 40;
        p.borderWidth = 4;
        p.borderColor = palette::mint;
    }).children([&](Node& window) {
        TeskText& header = label(window, "headerText", "t(critical.level_select.header)", 50, palette::highlight);
        header.setBold(true);
        header.node().rect().anchorAt(Top);
        header.node().rect().pivot = Top;
        header.node().rect().anchoredPosition = {0, -50};
        header.node().rect().sizeDelta = {kWindow.x - 360, 90};

        TextButton& close = TextButton::Create(window, "exitButton", "", context, {120, 120}, TextButton::Backdrop::None);
        build(close.node(), "icon").stretch().with<engine::Image>("Images/ui/buttons/close");
        close.node().rect().anchorAt(TopRight);
        close.node().rect().anchoredPosition = {-40, -40};
        close.onClick.addListener([this] { Deactivate(false); });
        exitButton = close;

        for (int k = 1; k <= kLevels; ++k) buildLevel(window, k);
        // Above every card, so that it stands out on the one it marks.
        build(window, "nextImage").anchor(Top).size(80, 100).with<engine::Image>([](engine::Image& i) {
            i.path = "Images/levels/next";
            i.preserveAspect = true;
        }).bind(nextImage);
    });
}

// Builds one column as tall as the window. Its parts hang from the column's top, so they share the
// same negative offsets. Column 3 is the middle: level 1 stands at x = -688 and level 5 at 688.
void LevelSelectionModal::buildLevel(Node& window, int k) {
    const float x = (k - 3) * kColumnStep;
    const size_t i = static_cast<size_t>(k);
    build(window, "level" + std::to_string(k)).anchor(Top).pivot(Top).at(x, 0).size(kCard.x, kWindow.y).children([&](Node& column) {
        // Added before the card, so it shows only as a rim around it. The size works out to 350 by
        // 230 around the 320 by 200 card, 15 wider on each side, and both are centred at y = -320.
        build(column, "focus").anchor(Top).pivot(Center).at(0, kCardTop - kCard.y / 2).size(kCard.x * 700 / 640, kCard.y * 460 / 400)
            .with<engine::Image>("Images/levels/focus").active(false).bind(lvlFocusImages[i]);

        TextButton& card = TextButton::CreatePicture(column, "lvl" + twoDigits(k) + "Button", "Images/levels/card-" + std::to_string(k),
                                                     context, kCard);
        card.node().rect().anchorAt(Top);
        card.node().rect().pivot = Top;
        card.node().rect().anchoredPosition = {0, kCardTop};
        card.onClick.addListener([this, k] { ChooseLevel(k); });
        lvlButtons[i] = card;
        // Starts inactive; RefreshLocksAndFocus turns it on for locked levels when the dialog
        // opens.
        build(card.node(), "lock").stretch().active(false).bind(lvlLockedImages[i]).children([&](Node& lock) {
            build(lock, "badge").anchor(Center).at(0, 20).size(84, 96).with<engine::Image>("Images/levels/lock");
            build(lock, "strip").anchors({0, 0}, {1, 0}).pivot(Bottom).size(0, 56).with<engine::Panel>([](engine::Panel& p) {
                p.color = palette::teal.withAlpha(0.85f);
                p.cornerRadius = 14;
            }).children([&](Node& strip) {
                label(strip, "lockedText", "t(critical.level_select.locked)", 20, palette::cyan).node().rect().stretch(6);
            });
        });

        TeskText& title = label(column, "title", "t(critical.levels." + twoDigits(k) + ")", 30, palette::cyan);
        title.setBold(true);
        title.node().rect().anchorAt(Top);
        title.node().rect().pivot = Top;
        title.node().rect().anchoredPosition = {0, kCardTop - kCard.y - 16};
        title.node().rect().sizeDelta = {kCard.x + 10, 92};

        TeskText& watch = label(column, "biases", "t(critical.level_select.biases)", 24, palette::grey);
        watch.node().rect().anchorAt(Top);
        watch.node().rect().pivot = Top;
        watch.node().rect().anchoredPosition = {0, kCardTop - kCard.y - 120};
        watch.node().rect().sizeDelta = {kCard.x, 36};

        for (int b = 0; b < 2; ++b) {
            // Biases are counted from 0, two per level: level 1 has 0 and 1, level 5 has 8 and 9.
            // The text keys count from 1, so level 3's second button has index 5 and shows
            // bias_06. The click passes on the index that counts from 0.
            const int bias = 2 * (k - 1) + b;
            TextButton& button = TextButton::Create(column, "lvl" + twoDigits(k) + (b == 0 ? "A" : "B") + "_BiasButton",
                                                    "t(critical.profile.bias_" + twoDigits(bias + 1) + ")", context, {kCard.x, 92});
            button.node().rect().anchorAt(Top);
            button.node().rect().pivot = Top;
            button.node().rect().anchoredPosition = {0, kCardTop - kCard.y - 168 - b * 108.f};
            if (TeskText* text = button.text.get()) {
                text->setFontSize(28);
                text->setWrapping(true);
                text->node().rect().sizeDelta = {-36, -12};
            }
            // The locks do not touch these buttons, so the biases of a locked level can still be
            // looked up.
            button.onClick.addListener([this, bias] { openBias(bias); });
            biasButtons[i][static_cast<size_t>(b)] = button;
        }
    });
}

// Brings the cards in line with the settings. It runs on every opening, since a level may have
// been unlocked after the dialog was built. Level 1 is left out of the loop, so nothing here locks
// it.
void LevelSelectionModal::RefreshLocksAndFocus() {
    const LevelLocks locks = LevelLocks::Read(controller_.NewSettings);
    for (int k = 2; k <= kLevels; ++k) {
        const size_t i = static_cast<size_t>(k);
        const bool locked = locks.locked[i];
        lvlLocked[i] = locked;
        if (Node* badge = lvlLockedImages[i].get()) badge->setActive(locked);
        if (TextButton* card = lvlButtons[i].get()) {
            card->interactable = !locked;
            // Looks up the card's child named "picture" and tints only that image, so the lock
            // badge and strip above it keep their full colour.
            if (Node* picture = card->node().find("picture")) {
                if (auto* image = picture->getComponent<engine::Image>()) image->color = locked ? kLockedTint : engine::Color{1, 1, 1, 1};
            }
        }
    }
    // All frames are cleared first because the next level may differ from the last opening, and
    // only one may stay lit.
    for (const auto& focus : lvlFocusImages) {
        if (Node* f = focus.get()) f->setActive(false);
    }
    nextLevel = locks.next;
    const size_t n = static_cast<size_t>(nextLevel);
    if (Node* focus = lvlFocusImages[n].get()) focus->setActive(true);
    // For level 4 the marker goes to x = 344 - 160 + 24 = 208 and y = -220 + 36 = -184.
    if (Node* marker = nextImage.get(); marker && lvlButtons[n]) {
        // On the card's top-left corner, clear of the profile in its middle.
        marker->rect().anchoredPosition = {(nextLevel - 3) * kColumnStep - kCard.x / 2 + 24, kCardTop + 36};
    }
}

// Does nothing while the dialog is closed or the level is locked. The lock is checked here as well
// as through the card's `interactable`, so a call that does not come from a click obeys it too.
void LevelSelectionModal::ChooseLevel(int level) {
    if (Activated != true || lvlLocked[static_cast<size_t>(level)]) return;
    engine::Log::infof("LevelSelectionModal: level chosen | level: ", level);
    game_.game.PlayLevel(level);
    Deactivate(false);
}

void LevelSelectionModal::openBias(int biasIndex) {
    CodexModal* codex = controller_.codexModal.get();
    if (!codex) {
        engine::Log::error("LevelSelectionModal: no codex in the game - the bias stays closed");
        return;
    }
    // Set before Activate, so that the codex already has the index when it opens.
    codex->expandBiasIndex = biasIndex;
    codex->Activate(false);
}

// Fades the title's buttons and logo together, to 0 when this dialog opens and to 1 when it
// closes. Either group may be absent and is then skipped.
void LevelSelectionModal::fadeTitle(float alpha) {
    TitleScreen* title = controller_.titleScreen.get();
    if (!title) return;
    for (engine::Group* group : {title->cgButtons.get(), title->cgLogo.get()}) {
        if (group) engine::tween::fade(*group, alpha, kFade);
    }
}

void LevelSelectionModal::Activate(bool instant) {
    // The state is compared before and after the base call, so the title fades and the locks
    // refresh only when the dialog really went from closed to open. A repeated call, or one the
    // base class did not act on, changes nothing here.
    const bool wasOpen = Activated == true;
    Modal::Activate(instant);
    if (wasOpen || Activated != true) return;
    fadeTitle(0);
    RefreshLocksAndFocus();
}

void LevelSelectionModal::Deactivate(bool instant) {
    const bool wasOpen = Activated == true;
    Modal::Deactivate(instant);
    // The mirror of Activate: the title comes back only if the dialog was open and now is not.
    if (wasOpen && Activated != true) fadeTitle(1);
}

// A coroutine that has to be run with startRoutine, as LevelFlow does after a won week. ShowTitle
// comes half a second in and the dialog half a second later, one second in all. The title has to
// come first, because Activate then fades its buttons and logo.
engine::Routine LevelSelectionModal::DelayedActivate() {
    co_await engine::wait(0.5f);
    game_.game.ShowTitle(false);
    co_await engine::wait(0.5f);
    Activate(false);
}

} // namespace game
