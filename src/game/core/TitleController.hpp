#pragma once
// The one central controller: the state of the game in progress, the user settings, the fixed
// content tables and the references to every screen and dialog of the scene. Screens and dialogs
// read and change this state in place.
#include "engine/math/Math.hpp"
#include "engine/platform/FileWriter.hpp"
#include "engine/platform/Storage.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/motion/Routine.hpp"
#include "game/core/GameSettings.hpp"
#include "game/core/HugosWeek.hpp"
#include "game/core/PersistentData.hpp"
#include "game/core/Records.hpp"
#include "game/persistence/SettingsFiles.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace game {

class I18n;
class LevelView;

// The scene's screens, dialogs and services; each is built by the work that owns it.
class AnalyticsController;
class AppAnalyticsController;
class BaseScreen;
class CodexModal;
class CodingScreen;
class CreditsModal;
class GameDifficultyModal;
class GameOverModal;
class GDPRModal;
class LanguageModal;
class LaptopScreen;
class LevelSelectionModal;
class LittleHumanScreen;
class LogoModal;
class MessageConfirmModal;
class MessagesFilteringScreen;
class MotherOfHensModal;
class NodeDescriptionAndValueSelectionModal;
class Music;
class ParallaxerTitle;
class ProfileScreenModal;
class RestartLevelModal;
class RoomHugoFriendsAnimations;
class ScreenContainer;
class SettingsModal;
class TeskButton;
class TitleScreen;
class TutorialInstructionModal;
class TutorialMessageModal;
class TutorialScreens;
class TutorialSwipeModal;
class WarningModal;

class TitleController : public engine::Component {
public:
    // The controller of the running game, published by the start-up.
    static inline TitleController* Instance = nullptr;

    // Files go to `storage`; texts come from `i18n`.
    TitleController(engine::Storage storage, I18n& i18n);
    ~TitleController() override;

    // --- Level progress and the feed
    int level = 1;
    int levelDay = 1;
    MessageList messages;
    int messagesLoadedCount = 0;
    int messageLoadingIndex = 1;
    std::vector<int> lvl1msgsIDlist, lvl2msgsIDlist, lvl3msgsIDlist, lvl4msgsIDlist, lvl5msgsIDlist;
    std::vector<std::vector<int>> allLvlsMsgsIDlists;
    std::vector<int> hugoMessagesSeenPerRound;
    std::vector<int> hugoSub_ChicMessagesSeenPerRound;
    std::vector<std::pair<int, int>> blogPosts; // (messagesLoadedCount when posted, blog id 900…905)
    FilterList filters;
    scoreData score, oldScore, scoreDelta;
    std::vector<bool> roomLayersVisibilityList;
    bool gameOverWin = false;
    bool gameOverSwipeBlock = false;
    MotherRounds motherOfHensRoundsPerLevel{};
    int motherOfHensRound = 0;
    int messageRound = 1;
    int newGameRoundScenario = 0;
    int messagesStart = 1;
    int messageRoundLimit = 7;
    // How the level's week went so far, for the game-over dialog; filled by the message rounds.
    HugosWeek hugosWeek;

    // --- Warning flags
    bool warning3plus = false, warning3plusDone = false;
    bool warning1stComment = false, warning1stCommentDone = false;
    bool warningParanoiaDone = false, warningFoodDone = false, warningNatureDone = false, warningDangerDone = false;
    bool warning1stBlog = false, warning1stBlogDone = false;

    // --- Tutorial and first-run state
    int tutorialStep = 1;
    TutorialShownMap tutorialShown;
    bool tutorialObjectiveModalOnly = false;
    bool IntroTutorialAlreadyCompletedBeforeHelper = false;
    std::string creationInfo = "false false false false";
    bool creationInfo1 = false, creationInfo2 = false, creationInfo3 = false, creationInfo4 = false;
    bool DemoTutorial = false;
    bool GoodOldGamesTutorial = false, GoodOldGamesLinux = false;
    bool ironmanModeUnlocked = false;
    bool swipeLeftDetected = false;
    bool achievementsNewParticles = false;

    // --- Settings and save slots
    SettingsMap NewSettings;
    GameSettings settings;
    PersistentData persistentData;
    const GameSettings& Settings() const { return settings; }
    std::vector<std::string> slotFolders;
    int nextSlotNumber = 1;
    int currentSlotIndex = 0;
    bool saveExists = false;
    bool checkpointsExist = false;
    // Whether a save of the older format could go on in this game: it never can.
    bool SavedStoryCanContinue() const { return false; }
    std::string saveDataFilePath;

    // --- Analytics
    engine::Ref<AppAnalyticsController> appAnalyticsController;
    bool appAnalyticsEnabled = false;
    engine::Ref<AnalyticsController> analyticsController;
    bool analyticsEnabled = false;
    bool analyticsQuitByButton = false;
    // Both analytics services on, each unless it already is: after the consent step only.
    void EnableAnalyticsServices();

    // --- Audio
    engine::Ref<Music> music; // the audio manager
    float topVolume = 0;
    float effectVolume = 0;

    // --- Scene references, set by the screens that the scene builds
    engine::Ref<LogoModal> logoModal;
    engine::Ref<GDPRModal> gdprModal;
    engine::Ref<LanguageModal> languageModal;
    engine::Ref<CreditsModal> creditsModal;
    engine::Ref<SettingsModal> settingsModal;
    engine::Ref<GameDifficultyModal> gameDifficultyModal;
    engine::Ref<TitleScreen> titleScreen;
    engine::Ref<TeskButton> newGameButton, continueGameButton, quitGameButton, creditsButton;
    engine::Ref<LittleHumanScreen> littleHumanScreen;
    engine::Ref<ProfileScreenModal> profileScreenModal;
    engine::Ref<RoomHugoFriendsAnimations> roomFriendsAnimations;
    engine::Ref<BaseScreen> baseScreen;
    engine::Ref<ScreenContainer> masterScreenContainer;
    engine::Ref<TeskButton> menuButton;
    engine::Ref<MessagesFilteringScreen> messagesFilteringScreen;
    engine::Ref<LaptopScreen> laptopScreen;
    engine::Ref<CodingScreen> codingScreen;
    engine::Ref<NodeDescriptionAndValueSelectionModal> nodeDescriptionAndValueSelectionModal;
    engine::Ref<CodexModal> codexModal;
    engine::Ref<MessageConfirmModal> messageModal, messageModalWhite;
    engine::Ref<WarningModal> warningModal;
    engine::Ref<RestartLevelModal> restartLevelModal;
    engine::Ref<LevelSelectionModal> levelSelectionModal;
    engine::Ref<GameOverModal> gameOverModalWin, gameOverModalFail;
    engine::Ref<MotherOfHensModal> motherOfHensModal;
    engine::Ref<TutorialMessageModal> tutorialMessageModal;
    engine::Ref<TutorialInstructionModal> tutorialInstructionModal;
    engine::Ref<TutorialSwipeModal> tutorialSwipeModal;
    // What the tutorial's steps light up and prepare on the screens; set by the scene.
    TutorialScreens* tutorialScreens = nullptr;
    engine::Ref<ParallaxerTitle> parallaxer;
    engine::Ref<engine::Node> PostProcess, PostProcessNight;
    // Ends the application (set by the scene).
    std::function<void()> quitApplication;
    // The level's screens as the rules reach them; set by whoever builds them, which live as
    // long as the scene, as the controller does. Without them the rules change only the state.
    LevelView* levelView = nullptr;

    // --- Fixed content tables (filled at construction)
    std::vector<std::vector<std::string>> achievements;

    // Calls into the settings dialog, made while the settings load; set by that dialog.
    std::function<void()> onRebuildFontSize;
    std::function<void(const std::string& version)> onShowVersion;

    // --- Operations
    // The state part of a level start: everything of the level in progress back to its start,
    // `level` set unless it is -1 (continuing a save keeps it). The two blog warnings, the medals
    // and the settings survive; the screens reset their own views.
    void ResetLevelState(int newLevel);

    // After a message round (and once when a level starts or continues): the room and Hugo from
    // the stats, blog posts, the losses and the ending of day 8, at most one warning; then the
    // stats and the room's look are remembered.
    void UpdateGameState();
    bool BlogAlreadyPosted(int id) const;
    // The game-over sequence; start it as a routine of the controller.
    engine::Routine GameOverAnimation(std::string endingKey);
    // The voice line of an ending ("Audio/Voices/<track>"), when music is on.
    void PlayGameOverTrack(const std::string& track);
    // 2 from limit03 up, 1 from limit02 up, -1 below limit01, else 0.
    static int scoreToLayerIndex(int score, int limit01, int limit02, int limit03);
    // Setting "tutorials" is "true" and "intro_tut_done" is "false".
    bool IntroTutorialRuns() const;

    // --- The intro tutorial's steps (src/game/tutorial/TutorialSteps.cpp); start the routines
    // on the controller.
    // Either Next of the tutorial page: the step's action (after the page closed) or the next page.
    engine::Routine TutorialStepActionWithDelay();
    // After `delay` seconds, the callout of the current step, which then moves on.
    engine::Routine TutorialStepInstructionWithDelay(float delay);
    void TutorialInstructionHandle(float delay);
    // Either Next of a tutorial page: its step's action and the callout that follows.
    void TutorialPageNext();
    // A step's action or a callout's wait runs: the next callout will point at something on the
    // screen the player is on, so swipes wait for it.
    bool TutorialMovesOn() const { return isRunning(tutorialAction_) || isRunning(tutorialInstruction_); }
    // The steps 1 to 34; any other value of `tutorialStep` restarts the tutorial.
    static bool TutorialStepKnown(int step) { return step >= 1 && step <= 34; }
    // A new game's part of the tutorial: page 01 and its analytics while the intro tutorial runs.
    void StartIntroTutorialIfRunning();
    // The title's tutorial button: the intro tutorial from its first step in level 1.
    void StartTutorialFromTitle();
    // Leaving the intro tutorial (the answer "ok" to "exitIntroTutorial"; its analytics are the scene's).
    void QuitIntroTutorial();
    // Tutorial settings that are neither "true" nor "false" go back to their defaults (logged), so
    // that no screen waits for a step that never comes.
    void CheckTutorialSettings();

    // A completed swipe, from the finger's start point to its end point: the screen change when no
    // dialog, drag, round, tutorial step or unsaved filter holds it, else one log line saying why.
    void SwipeDetected(engine::Vec2 swipeStartEndDelta);

    // Appends a new record to `messages` and fills the one at `index` (the caller passes the
    // position of the record just appended) with the id and the catalogue's tags.
    void LoadMessage(int index, int id);

    // "gameSettings.dat" into NewSettings, then the language, font sizes, version text and the
    // Mother of Hens rounds.
    void LoadGameSettings();
    // Writes NewSettings to "gameSettings.dat" (the settings dialog's SaveSettings).
    bool WriteGameSettings() const;
    // "gameTutorialDone.dat" into tutorialShown.
    void LoadGameTutorial();
    // At quit: clears the two reminders and writes tutorialShown.
    bool SaveGameTutorialReminders();
    // "creationTutorialDone.dat" into creationInfo and its four flags; writing stores the flags.
    void LoadCreationInfo();
    bool WriteCreationInfo();
    // "tesk.dat" into ironmanModeUnlocked (created with the current value when missing).
    void LoadIronmanUnlock();
    // Lists the slots, reads or repairs "slots.dat", and finds whether the current slot holds a
    // save and checkpoints.
    void ScanSaveSlots();
    // The current slot's options record; "Slot0001" when no slot exists yet.
    bool SaveSlotGameSettings() const;

    // --- The saved game, "Slot0000/save.dat" (SaveGame.cpp)
    // The data folder joined with "Slot0000".
    std::string GetSaveDir() const;
    nlohmann::ordered_json CreateSave() const;
    // Replaces the save through a temporary file; when it cannot be written the player is told
    // once (and the reason logged) and the game goes on. With the background writer the text is
    // built here and written off the frame; false only when the save folder cannot be made.
    bool WriteSaveFile();
    // The running game writes its saves on a thread of its own (a flush costs milliseconds).
    void WriteSavesInBackground();
    // Waits until every save handed to the writer is on the disk.
    void FlushSaves();
    // Each frame: the finished background writes told as a direct write tells them.
    void ReportSaveWrites();
    // What "save.dat" holds: nothing to continue, a week in progress, or a week that ended (kept
    // so that continue leads on to the next level instead of into the ended week's last day). A
    // bad save is set aside as "save.dat.bad" with one log line, so it is neither offered nor
    // reported again.
    enum class SavedGame { none, inProgress, weekEnded };
    SavedGame SavedGameState();
    bool SaveLoads() { return SavedGameState() != SavedGame::none; }
    // Reads and loads the save; false, the state untouched and a bad save set aside, when it
    // cannot be continued.
    bool LoadSaveFile();
    // Takes every member into the state once all of them were read and checked (levels, messages
    // and filter nodes that exist); false, logged, with the state untouched otherwise.
    bool Load(const nlohmann::ordered_json& saveJson);
    // The filters, the feed with the laptop, and the room's look rebuilt from the loaded state.
    void RestoreGameStateAfterLoad();
    bool saveUnwritable = false;
    // The files the start-up reads or creates before the settings: "tesk.dat",
    // "creationTutorialDone.dat", "gameTutorialDone.dat" and the save slots.
    void LoadStartUpFiles();
    // The logo, then the consent dialog or the language dialog while either was never answered,
    // else the title music (when music is on); start it as a routine of the controller.
    engine::Routine LogoStart();
    // The title's quit button: its sound, the settings and the help reminders saved, then the end.
    void QuitGame();

    // The message ids of a level (1 to 5).
    const std::vector<int>& levelMessageIds(int forLevel) const;

    const SettingsFiles& settingsFiles() const { return files_; }
    I18n& i18n() const { return i18n_; }

private:
    void setAsideBadSave(const std::string& content, const std::string& reason);
    bool reportSaveWrite(bool written);

    SettingsFiles files_;
    I18n& i18n_;
    std::unique_ptr<engine::FileWriter> saveWriter_;
    engine::RoutineHandle tutorialAction_, tutorialInstruction_;
};

} // namespace game
