#pragma once
// The settings dialog, opened from the title and from the room. Three tabs: sound and screen
// (volumes, full screen, particles, music, blur, reduced flicker, the language), text (animated
// text and its speed, how values and effects show, subtitles, big letters, the tutorials) and
// difficulty. Every control acts at once on the mixer, the screen, the texts or the settings;
// the settings map is written on every change and again on closing.
#include "engine/scene/Ref.hpp"
#include "game/ui/Modal.hpp"

#include <string>

namespace engine {
class Group;
class Node;
} // namespace engine

namespace game {

class CheckBox;
class CheckBoxGroup;
class DifficultyPanel;
class HorizontalSpinner;
class Slider;
class TeskText;
class TextButton;
class TitleController;
class I18n;
struct GameContext;

class SettingsModal : public Modal {
public:
    static SettingsModal& Create(engine::Node& parent, GameContext& game);
    SettingsModal(UiContext ui, GameContext& game);

    enum class Tab { UI, AV, GD };

    // Footer and corner.
    engine::Ref<TextButton> resumeBtn, cancelBtn, saveAndQuitBtn;
    engine::Ref<TextButton> tabUIButton, tabAVButton, tabGDButton;
    engine::Ref<engine::Group> canvasUI, canvasAV, canvasGD;
    // Text panel.
    engine::Ref<Slider> textAnimSpeedSlider;
    engine::Ref<TeskText> textAnimSpeedText;
    engine::Ref<CheckBox> textAnim, showSubtitles, useBigFontSize, showTutorial;
    engine::Ref<HorizontalSpinner> showChoiceSuccess, showChoiceEffect;
    engine::Ref<TextButton> resetTutorial;
    // Sound and screen panel.
    engine::Ref<Slider> masterVolumeSlider, musicVolumeSlider, speechVolumeSlider, effectsVolumeSlider;
    engine::Ref<TeskText> masterVolumeText, musicVolumeText, speechVolumeText, effectsVolumeText;
    engine::Ref<CheckBox> fullScreenCheckBox, particlesCheckBox, playMusic, useBlur, reduceFlicker;
    engine::Ref<CheckBoxGroup> useEnglish, useSlovak, useCzech, useHungarian;
    // Difficulty panel: one level at a time, and the aids (their rules in DifficultyPanel).
    engine::Ref<DifficultyPanel> difficulty;
    engine::Ref<CheckBoxGroup> checksEasy, checksNormal, checksHard;
    engine::Ref<CheckBox> balancedDice, ironmanMode, stepBackOne;
    engine::Ref<TeskText> versionText;
    // The last confirmation text shown (the tutorial reset's).
    engine::Ref<engine::Node> floaty;

    // The language shown as ticked.
    std::string lang;
    Tab selectedTab = Tab::AV;
    bool gameNeedsReloading = false;
    // Set while the dialog writes its own controls, so that their change events are ignored.
    bool blockONValueChange = false;
    bool showSubtitlesChnage = false;

    void Activate(bool instant) override;
    // Escape closes as the corner's button does.
    void Cancel() override;
    // Writes the settings map to "gameSettings.dat"; false (logged) when it cannot be written.
    bool SaveSettings();
    // Texts that follow the big-letter setting take their size.
    void RebuildFontSize();
    void ShowTab(Tab tab);

    // The table of `code` in `i18n`, every live text compiled again in it and the font sizes
    // rebuilt, "language" set: the language dialog's choice and this dialog's boxes. A table that
    // fails to load keeps the previous language (logged); the answer is the language in force.
    static std::string ApplyLanguage(TitleController& controller, I18n& i18n, const std::string& code);

    // The controls' effects, as their change events run them (tests call them the same way).
    void SetMasterVolume(float value);
    void SetMusicVolume(float value);
    void SetSpeechVolume(float value);
    void SetEffectsVolume(float value);
    void SetFullScreen(bool on);
    void SetParticles(bool on);
    void SetMusic(bool on);
    void SetBlur(bool on);
    void SetReduceFlicker(bool on);
    void SetLanguage(const std::string& code);
    void SetBigFonts(bool on);
    void SetTutorials(bool on);
    void ResetTutorial();
    void SetTextAnimSpeed(float value);
    void SetTextAnim(bool on);
    void SetValueDisplay(const std::string& key);
    void SetChoiceEffect(const std::string& key);
    void SetSubtitles(bool on);

protected:
    void awake() override;
    void start() override;

private:
    void buildWindow();
    void buildSoundPanel(engine::Node& panel);
    void buildTextPanel(engine::Node& panel);
    void buildDifficultyPanel(engine::Node& panel);
    void refreshPanel(Tab tab);
    void refreshSoundPanel();
    void refreshTextPanel();
    void refreshDifficultyPanel();
    void refreshLanguageBoxes();
    void applyBackdrop();
    void close(const char* answer);
    // A settings key changed: saved at once.
    void setKey(const char* key, bool on);
    bool titleActive() const;

    GameContext& game_;
    TitleController& controller_;
};

} // namespace game
