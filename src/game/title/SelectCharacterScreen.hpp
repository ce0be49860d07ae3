#pragma once
// The older weeks, one slot at a time: the character's name, chapter, difficulty and picture, with
// continue, delete, the slot's checkpoints, and the arrows to the next and previous slot. The
// slots' saves are of the older format (LegacySaves); the information dialog tells how old a save
// is and, on continue, why it cannot be continued here. The title opens it when a slot holds such
// a save.
#include "engine/motion/Routine.hpp"
#include "engine/scene/Ref.hpp"
#include "game/core/GameSettings.hpp"
#include "game/core/PersistentData.hpp"
#include "game/persistence/LegacySaves.hpp"
#include "game/ui/SwitchableScreen.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {
class Image;
}

namespace game {

class CheckpointSelectScreen;
class CreationInfoModal;
class MessageConfirmModal;
class OverwriteWarningModal;
class TeskText;
class TextButton;
class TitleController;
struct GameContext;

class SelectCharacterScreen : public SwitchableScreen {
public:
    static SelectCharacterScreen& Create(engine::Node& screens, GameContext& game);
    SelectCharacterScreen(UiContext ui, GameContext& game);

    engine::Ref<TextButton> continueButton, checkpointsButton, backButton, nextButton, previousButton, deleteButton;
    engine::Ref<TeskText> nameText, descriptionText, counterText;
    engine::Ref<engine::Image> visibleCharacter;
    engine::Ref<CreationInfoModal> creationInfoModal;
    engine::Ref<MessageConfirmModal> deleteWarningModal;
    engine::Ref<CheckpointSelectScreen> checkpointSelectScreen;
    // The older screens' dialog for a slot that is taken; nothing in this game asks it.
    engine::Ref<OverwriteWarningModal> overwriteWarningModal;

    std::string save;
    nlohmann::ordered_json saveJson;
    GameSettings settings;
    PersistentData persistentData;
    std::string oldSaveVersion;
    bool oldSaveExists = false, oldSaveTooOld = false, oldSaveCompatibility = true;
    int slotNumber = 1, face = 1;
    float oldScaleMultiplier = 1;

    // The slot's save, settings and texts; false (one log line, the error sound) when its save
    // is not a JSON object, and the screen keeps what it showed.
    bool LoadSlotData(const std::string& slotFolder);
    // The continue button: the information dialog's check for an old save, else the slot file
    // written and the older game's scene asked for, which this game does not have (a log line and
    // the error sound).
    void LoadWithOldSaveCheck();
    // The picture of a character: one of Hugo's profile pictures by the face number.
    static std::string CharacterPicture(const PersistentData& data);
    // The information dialog the front end shares (built after these screens, drawn above them).
    void UseInfoModal(CreationInfoModal& info);
    // Opens it on `count` pages from `first`, $0 being the save's version.
    static void OpenInfo(CreationInfoModal& info, int first, int count, const std::string& version);
    // The continue check of an older save, run as a routine of the screen asking: an old save is
    // checked (page 2000), then found not to go on here (2001); a too old one is told so (2002).
    // `done` hears whether the save may go on (only a current one).
    static engine::Routine OldSaveCheck(engine::Ref<CreationInfoModal> info, const TitleController& controller,
                                        LegacySaves::Age age, std::string version, std::function<void(bool)> done);
    // How the information dialog names a version ("1.5" was shipped as 2.5.1 and 2.5.2).
    static std::string ShownVersion(const std::string& version, bool goodOldGames);

    void DoActivate(bool instant, bool swipeLeft) override;
    void DoDeactivate(bool instant, bool swipeLeft) override;

protected:
    void awake() override;
    // The back button and Escape: back in the history, the arrows slid in.
    void cancelByKey() override;

private:
    void build();
    void moveSlot(int by);
    void deleteCurrent();
    void slideArrows(float x, float duration);
    // The bottom row's shown buttons side by side, centred.
    void arrangeButtons();
    engine::Routine afterActivation();
    const std::string* currentFolder() const;

    GameContext& game_;
    TitleController& controller_;
    engine::RoutineHandle activation_;
};

} // namespace game
