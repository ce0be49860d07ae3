/*
 * Shows one older save slot at a time and lets the player page through the slots, delete one, open
 * its checkpoints or ask to continue it. The controller's slotFolders and currentSlotIndex say
 * which slot is meant: the arrows and a deletion move the index, and LoadSlotData turns the folder
 * there into the fields, texts and picture shown. It also notes the save's age, which
 * LoadWithOldSaveCheck reads later, so a slot has to be loaded before it is continued. Activation
 * reloads the current slot, if there is one, and restarts the timed sequence that slides the
 * arrows and highlights the buttons.
 */
#include "game/title/SelectCharacterScreen.hpp"

#include "engine/motion/Ease.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/ui/Build.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/persistence/LegacySaves.hpp"
#include "game/persistence/SaveSlots.hpp"
#include "game/title/CheckpointSelectScreen.hpp"
#include "game/title/CreationInfoModal.hpp"
#include "game/title/OverwriteWarningModal.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/ui/FloatyText.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"
#include "game/util/Util.hpp"

#include <algorithm>

namespace game {

using namespace engine::ui;
using engine::Log;
using engine::Node;

namespace {

// arrangeButtons computes the bottom row from this width, so all four buttons there must be
// created with it.
constexpr engine::Vec2 kButtonSize{360, 104};

TeskText& label(Node& parent, const char* name, std::string text, float size, bool bold, engine::Color colour) {
    TeskText& t = TeskText::Create(std::move(text), std::nullopt, parent, name);
    t.setFontSize(size);
    t.setBold(bold);
    t.setWrapping(true);
    t.color = colour;
    return t;
}

// Anchor and pivot are the same point, so `at` runs between like corners: TopLeft with {480, -90}
// puts the node's top left corner 480 right of and 90 below the parent's.
void place(Node& node, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size) {
    node.rect().anchorAt(anchor);
    node.rect().pivot = anchor;
    node.rect().anchoredPosition = at;
    node.rect().sizeDelta = size;
}

} // namespace

SelectCharacterScreen& SelectCharacterScreen::Create(Node& screens, GameContext& game) {
    SelectCharacterScreen* screen = nullptr;
    engine::ui::build(screens, "selectCharacterScreen").stretch().with<SelectCharacterScreen>(game.ui(), game).bind(screen);
    CheckpointSelectScreen& checkpoints = CheckpointSelectScreen::Create(screens, game);
    screen->checkpointSelectScreen = checkpoints;
    // The dialogs after both screens, so that they draw above them.
    screen->deleteWarningModal = MessageConfirmModal::Create(screens, "deleteWarningModal", game.ui());
    screen->overwriteWarningModal = OverwriteWarningModal::Create(screens, game.ui());
    engine::Ref<SelectCharacterScreen> self(screen);
    screen->deleteWarningModal->onAction.addListener([self](const std::string& answer) {
        // The key is compared as well as the answer, so that an "ok" to some other question put
        // through this dialog deletes nothing.
        if (self && answer == "ok" && self->deleteWarningModal->contextKey == "deleteCharacter") self->deleteCurrent();
    });
    return *screen;
}

// Only references are kept, so the game context and its controller must outlive the screen.
SelectCharacterScreen::SelectCharacterScreen(UiContext ui, GameContext& game)
    : SwitchableScreen(std::move(ui)), game_(game), controller_(game.controller) {}

void SelectCharacterScreen::awake() {
    SwitchableScreen::awake();
    build();
}

// The texts that depend on a slot stay without their values here; LoadSlotData fills them in.
void SelectCharacterScreen::build() {
    Node& screen = node();
    engine::ui::build(screen, "backdrop").stretch().with<engine::Panel>([](engine::Panel& p) { p.color = palette::deepTeal; });
    TeskText& header = label(screen, "headerText", "t(title_screen.select_character.header)", 60, true, palette::highlight);
    place(header.node(), Top, {0, -70}, {1400, 90});
    header.setAlignment(engine::TextAlign::Center);

    Node& card = engine::ui::build(screen, "card").anchor(Center).at(0, 40).size(1040, 600).with<engine::Panel>([](engine::Panel& p) {
        p.color = palette::teal;
        p.cornerRadius = 40;
        p.borderWidth = 4;
        p.borderColor = palette::grey;
    });
    engine::ui::build(card, "visibleCharacter").anchor(Left).at(60, 0).size(380, 380).with<engine::Image>([](engine::Image& i) {
        i.preserveAspect = true;
    }).bind(visibleCharacter);
    nameText = label(card, "nameText", "", 56, true, palette::cyan);
    place(nameText->node(), TopLeft, {480, -90}, {500, 80});
    descriptionText = label(card, "descriptionText", "t(title_screen.select_character.description)", 38, false, palette::cyan);
    place(descriptionText->node(), TopLeft, {480, -200}, {500, 200});
    counterText = label(card, "counterText", "t(title_screen.select_character.counter)", 32, false, palette::grey);
    place(counterText->node(), BottomLeft, {480, 60}, {500, 50});

    previousButton = TextButton::CreatePicture(screen, "previousButton", "Images/icons/arrowL", context);
    nextButton = TextButton::CreatePicture(screen, "nextButton", "Images/icons/arrowR", context);
    for (TextButton* arrow : {previousButton.get(), nextButton.get()}) {
        arrow->node().rect().anchorAt(Center);
        arrow->node().rect().pivot = Center;
    }
    // A duration of 0 sets the starting place without a tween; afterActivation slides the arrows
    // out from here.
    slideArrows(300, 0);

    auto button = [&](const char* name, const char* key) {
        TextButton& b = TextButton::Create(screen, name, std::string("</u>t(title_screen.select_character.") + key + ")", context, kButtonSize);
        // All four start at x = 0, on top of one another, until arrangeButtons spreads the visible
        // ones.
        place(b.node(), Bottom, {0, 70}, kButtonSize);
        return engine::Ref<TextButton>(b);
    };
    backButton = button("backButton", "back");
    deleteButton = button("deleteButton", "delete");
    checkpointsButton = button("checkpointsButton", "checkpoints");
    continueButton = button("continueButton", "continue");

    engine::Ref<SelectCharacterScreen> self(this);
    nextButton->onClick.addListener([self] {
        if (self) self->moveSlot(1);
    });
    previousButton->onClick.addListener([self] {
        if (self) self->moveSlot(-1);
    });
    backButton->onClick.addListener([self] {
        if (self) self->cancelByKey();
    });
    deleteButton->onClick.addListener([self] {
        if (!self) return;
        self->deleteWarningModal->SetupMessage("deleteCharacter");
        self->deleteWarningModal->Activate(false);
    });
    continueButton->onClick.addListener([self] {
        if (self) self->LoadWithOldSaveCheck();
    });
    checkpointsButton->onClick.addListener([self] {
        if (!self || !self->checkpointSelectScreen) return;
        // The checkpoint screen opens only once its list has loaded; otherwise this screen stays
        // where it is.
        if (self->checkpointSelectScreen->LoadCheckpoints()) self->checkpointSelectScreen->ActivateWithHistory(false, true);
    });
}

// Until this is called the dialog reference is empty, which the other methods allow for:
// LoadSlotData then skips the notice, and OldSaveCheck finds every save compatible.
void SelectCharacterScreen::UseInfoModal(CreationInfoModal& info) {
    creationInfoModal = info;
    if (checkpointSelectScreen) checkpointSelectScreen->creationInfoModal = info;
}

// The page range is set before SetupStartTexts and the version after it, with activation last, so
// the dialog appears with its text already filled in.
void SelectCharacterScreen::OpenInfo(CreationInfoModal& info, int first, int count, const std::string& version) {
    info.startStep = first;
    info.steps = count;
    info.SetupStartTexts();
    info.infoText->SetTemplateValues({version});
    info.Activate(false);
}

// The dialog reference and the version are taken by value because the routine goes on after its
// caller has returned. The controller is held by reference and has to live until the end. A
// current save, or an empty dialog reference, reaches `done(true)` without any wait.
engine::Routine SelectCharacterScreen::OldSaveCheck(engine::Ref<CreationInfoModal> info, const TitleController& controller,
                                                    LegacySaves::Age age, std::string version, std::function<void(bool)> done) {
    bool compatible = true;
    if (age == LegacySaves::Age::old && info) {
        OpenInfo(*info, 2000, 1, version);
        co_await engine::wait(0.5f);
        // The dialog is tested again because it may have gone during the half second's wait.
        if (!controller.SavedStoryCanContinue() && info) {
            OpenInfo(*info, 2001, 1, version);
            compatible = false;
        }
    }
    if (age == LegacySaves::Age::tooOld && info) {
        OpenInfo(*info, 2002, 1, version);
        compatible = false;
    }
    done(compatible);
}

// Hidden buttons leave no hole in the row, so this has to run again whenever one of the four is
// shown or hidden.
void SelectCharacterScreen::arrangeButtons() {
    std::vector<TextButton*> shown;
    for (TextButton* b : {backButton.get(), deleteButton.get(), checkpointsButton.get(), continueButton.get()}) {
        if (b->node().activeSelf()) shown.push_back(b);
    }
    constexpr float gap = 30;
    // This is the centre of the leftmost button. Four buttons take 4 * 360 + 3 * 30 = 1530, so the
    // first sits at -765 + 180 = -585 and the rest at -195, 195 and 585; with three the centres
    // are -390, 0 and 390.
    float x = -(float(shown.size()) * kButtonSize.x + float(shown.size() - 1) * gap) / 2 + kButtonSize.x / 2;
    for (TextButton* b : shown) {
        b->node().rect().anchoredPosition.x = x;
        x += kButtonSize.x + gap;
    }
}

// Null for an empty list or an index out of range. The pointer leads into slotFolders itself, so
// it must not be used after that list has changed.
const std::string* SelectCharacterScreen::currentFolder() const {
    const auto& folders = controller_.slotFolders;
    const int i = controller_.currentSlotIndex;
    return i >= 0 && i < int(folders.size()) ? &folders[size_t(i)] : nullptr;
}

std::string SelectCharacterScreen::CharacterPicture(const PersistentData& data) {
    // The numbers 1 to 5 keep their own picture and higher ones wrap round: face 7 gives 6 mod 5 +
    // 1 = 2.
    return "Images/little human/profile/" + std::to_string(Util::Modulo(data.gfxFace - 1, 5) + 1);
}

std::string SelectCharacterScreen::ShownVersion(const std::string& version, bool goodOldGames) {
    // The flag matters for "1.5" alone; any other version is shown as it is stored.
    if (version != "1.5") return version;
    return goodOldGames ? "2.5.1" : "2.5.2";
}

// True means that the slot was read, not that it can be continued. The fields are assigned only
// after the read has succeeded, so a failure leaves no mixture of two slots.
bool SelectCharacterScreen::LoadSlotData(const std::string& slotFolder) {
    auto slot = LegacySaves::ReadSlot(game_.storage(), controller_.settingsFiles(), slotFolder);
    if (!slot) {
        context.playEffect(2);
        return false;
    }
    save = slot->save;
    saveJson = slot->saveJson;
    persistentData = slot->persistentData;
    // A slot without settings of its own gets the defaults, not those of the slot shown before.
    settings = slot->settings.value_or(GameSettings{});
    // Shown only where the slot keeps a list of checkpoints to go to.
    checkpointsButton->node().setActive(LegacySaves::ReadCheckpoints(game_.storage(), slotFolder).has_value());
    // Comes after setActive, since the row is laid out from the buttons active at this moment.
    arrangeButtons();

    if (persistentData.playerName.empty()) nameText->SetAll("t(title_screen.select_character.unnamed)", std::nullopt);
    else nameText->ShowLiterally(persistentData.playerName);
    std::vector<std::string> description = LegacySaves::DescriptionValues(persistentData, settings);
    // The second value is translated before it goes into the template, so DescriptionValues has to
    // return at least two.
    description[1] = Util::T(description[1]);
    descriptionText->SetTemplateValues(std::move(description));
    // The index counts from 0 and the player from 1: index 0 of three slots fills in 1 and 3.
    counterText->SetTemplateValues({std::to_string(controller_.currentSlotIndex + 1), std::to_string(controller_.slotFolders.size())});
    face = persistentData.gfxFace;
    visibleCharacter->path = CharacterPicture(persistentData);
    // With a single slot the arrows would only lead back to it. afterActivation also skips their
    // highlight when they are off.
    const bool several = controller_.slotFolders.size() > 1;
    nextButton->interactable = previousButton->interactable = several;

    oldSaveVersion = slot->version;
    // oldSaveTooOld keeps its former value here, which does no harm because it is read only while
    // oldSaveExists is true.
    if (LegacySaves::AgeOf(oldSaveVersion) == LegacySaves::Age::current) {
        oldSaveExists = false;
        return true;
    }
    oldSaveExists = true;
    oldSaveTooOld = LegacySaves::AgeOf(oldSaveVersion) == LegacySaves::Age::tooOld;
    const bool gog = controller_.GoodOldGamesTutorial;
    const std::string shown = ShownVersion(oldSaveVersion, gog);
    if (!creationInfoModal) return true;
    // The two controller flags choose the range of pages; the Linux one counts only together with
    // the other.
    if (gog && controller_.GoodOldGamesLinux) OpenInfo(*creationInfoModal, 1200, 4, shown);
    else if (gog) OpenInfo(*creationInfoModal, 1100, 6, shown);
    else OpenInfo(*creationInfoModal, 1000, 5, shown);
    return true;
}

void SelectCharacterScreen::moveSlot(int by) {
    context.playEffect(13);
    const int count = int(controller_.slotFolders.size());
    if (count == 0) return;
    // Wraps at both ends: with three slots, one step on from 2 leads to 0 and one step back from 0
    // leads to 2.
    controller_.currentSlotIndex = Util::Modulo(controller_.currentSlotIndex + by, count);
    // An older save has just opened its own notice in LoadSlotData, so the dialog is closed only
    // when the new slot is current and a notice of the previous slot could still be showing.
    if (LoadSlotData(*currentFolder()) && !oldSaveExists && creationInfoModal) creationInfoModal->Deactivate(false);
}

void SelectCharacterScreen::deleteCurrent() {
    const std::string* folder = currentFolder();
    if (!folder || !game_.storage().exists(*folder + "/save.dat")) return;
    // A copy, because `folder` points into the list that is shortened below.
    const std::string gone = *folder;
    // The slot is marked in storage first; if that fails, the list and the index stay as they
    // were.
    if (!LegacySaves::MarkDeleted(game_.storage(), gone)) {
        context.playEffect(2);
        return;
    }
    Log::infof("CHARACTER DELETED! | slot: ", gone);
    auto& folders = controller_.slotFolders;
    folders.erase(folders.begin() + controller_.currentSlotIndex);
    if (!folders.empty()) {
        // Steps to the slot before, but not below 0: deleting index 2 shows index 1, and deleting
        // index 0 shows the slot that moved into its place.
        controller_.currentSlotIndex = std::max(0, controller_.currentSlotIndex - 1);
        LoadSlotData(*currentFolder());
        SaveSlots::WriteSlotsFile(game_.storage(), controller_.nextSlotNumber, controller_.currentSlotIndex);
        return;
    }
    // The last slot is gone and there is nothing left to show, so the screen goes back.
    controller_.currentSlotIndex = 0;
    if (TitleScreen* title = controller_.titleScreen.get()) title->RefreshButtons();
    controller_.saveExists = false;
    Back(false);
}

// Turns the two flags left by LoadSlotData back into an age. The answer comes through the
// callback, for an old save only after the routine's wait, so the screen is tested again there.
void SelectCharacterScreen::LoadWithOldSaveCheck() {
    const LegacySaves::Age age = oldSaveExists ? (oldSaveTooOld ? LegacySaves::Age::tooOld : LegacySaves::Age::old)
                                               : LegacySaves::Age::current;
    engine::Ref<SelectCharacterScreen> self(this);
    startRoutine(OldSaveCheck(
        creationInfoModal, controller_, age, ShownVersion(oldSaveVersion, controller_.GoodOldGamesTutorial),
        [self](bool compatible) {
            if (!self) return;
            self->oldSaveCompatibility = compatible;
            if (self->oldSaveCompatibility) {
                SaveSlots::WriteSlotsFile(self->game_.storage(), self->controller_.nextSlotNumber, self->controller_.currentSlotIndex);
                // The older game went on in a scene of its own, which this game does not have.
                const std::string* folder = self->currentFolder();
                Log::errorf("SELECT CHARACTER: the save of version ", self->oldSaveVersion,
                            " would open the scene Scenes/Game, which this game does not have | slot: ", folder ? *folder : "none");
                self->context.playEffect(2);
            }
            // The answer counts for this one press; the field is back at its default before the
            // next.
            self->oldSaveCompatibility = true;
        }));
}

void SelectCharacterScreen::cancelByKey() {
    Back(false);
    slideArrows(300, 0.3f);
}

// The arrows mirror each other about the centre. The card reaches 520 to either side, so at 300
// they lie over it and at 600 their centres are beyond its edges.
void SelectCharacterScreen::slideArrows(float x, float duration) {
    if (duration <= 0) {
        nextButton->node().rect().anchoredPosition.x = x;
        previousButton->node().rect().anchoredPosition.x = -x;
        return;
    }
    engine::tween::anchoredX(nextButton->node(), x, duration).ease(engine::Ease::OutQuad);
    engine::tween::anchoredX(previousButton->node(), -x, duration).ease(engine::Ease::OutQuad);
}

void SelectCharacterScreen::DoActivate(bool instant, bool) {
    SwitchableScreen::DoActivate(instant, true); // always from the right
    visibleCharacter->node().setActive(true);
    if (const std::string* folder = currentFolder()) LoadSlotData(*folder);
    // A sequence still running from an earlier activation is stopped, so that two do not play over
    // each other.
    stopRoutine(activation_);
    activation_ = startRoutine(afterActivation());
}

// Runs after LoadSlotData, which may have opened the information dialog and has set which buttons
// are visible and usable.
engine::Routine SelectCharacterScreen::afterActivation() {
    co_await engine::wait(0.1f);
    slideArrows(600, 0.3f);
    // Holds the highlights back while the dialog covers the screen; with no dialog the wait ends
    // at once.
    co_await engine::waitWhile([this] { return creationInfoModal && creationInfoModal->Activated == true; });
    co_await engine::wait(0.3f);
    if (nextButton->IsInteractable()) {
        nextButton->DoHighlightAnimation(2);
        previousButton->DoHighlightAnimation(2);
    }
    co_await engine::wait(0.1f);
    // `settings` are those of the loaded slot, not the controller's.
    if (controller_.creationInfo1 || !settings.tutorial) {
        FloatyText::Create("t(title_screen.select_character_tip)", node(), 2.5f, 0, -310, 0.9f);
    }
    co_await engine::wait(0.5f);
    continueButton->DoHighlightAnimation(1);
    co_await engine::wait(0.5f);
    if (checkpointsButton->node().activeSelf()) checkpointsButton->DoHighlightAnimation(1);
}

void SelectCharacterScreen::DoDeactivate(bool instant, bool swipeLeft) {
    SwitchableScreen::DoDeactivate(instant, swipeLeft);
    // The notice belongs to the slot shown here, so it closes along with the screen.
    if (creationInfoModal) creationInfoModal->Deactivate(instant);
    visibleCharacter->node().setActive(false);
}

} // namespace game
