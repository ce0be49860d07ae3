/*
 * Builds the settings dialog with its three tabbed panels and applies the player's changes to the
 * controller's settings, its NewSettings table, the display, the music and the texts. Refreshing a
 * panel copies stored values into its controls while blockONValueChange is raised; a change by the
 * player runs the Set method bound to that control. Switches that go through setKey are saved at
 * once, while the sliders change only memory until close saves them. Opening the dialog refreshes
 * the chosen tab and clears the flags that tell close whether the game needs reloading.
 */
#include "game/title/SettingsModal.hpp"

#include "engine/app/App.hpp"
#include "engine/effects/ParticleBurst.hpp"
#include "engine/input/Focus.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/Group.hpp"
#include "engine/ui/Build.hpp"
#include "game/audio/Music.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/i18n/I18n.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/title/DifficultyPanel.hpp"
#include "game/title/FirstRunModals.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/ui/CheckBox.hpp"
#include "game/ui/FloatyText.hpp"
#include "game/ui/HorizontalSpinner.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/Slider.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

#include <cmath>

namespace game {
namespace {

using namespace engine::ui;
using engine::Node;

constexpr engine::Vec2 kWindowSize{1700, 1000};
// Rows are 110 high; their transparent edges may overlap a little.
constexpr float kRow = 104;
// Both columns fit the 1600 wide panel: the left one spans -800 to 100 about its centre at -350,
// the right one 160 to 780 about 470, with 60 between them.
constexpr float kLeftWidth = 900, kRightWidth = 620;
constexpr float kLeftX = -350, kRightX = 470;
// The text panel's four rows a column spread over the panel's height.
constexpr float kTextRowStep = 1.45f;
// The old panel fades faster than the new one appears, so the two overlap only briefly when the
// tab changes.
constexpr float kPanelFade = 0.3f, kPanelFadeOut = 0.1f;
// Captions take these sizes with big letters on and off.
constexpr TeskText::FontSizes kCaptionSizes{30, 36};

// Percent as the sliders give it: the value times 100, halves to even.
float percent(float value) { return std::nearbyint(value * 100); }

// NewSettings keeps its switches as text. The refresh methods compare with "true", so any other
// text there reads as off.
const char* flag(bool on) { return on ? "true" : "false"; }

// The index counts rows from the panel's top and may be a fraction. Row 0 has its centre at -52,
// row 1 at -156, and the text panel's second row, at 1.45, at -202.8.
void placeRow(Node& row, float x, float index) {
    row.rect().anchorAt(Top);
    row.rect().anchoredPosition = {x, -kRow / 2 - index * kRow};
}

// The caption follows the big-letter setting.
void followsBigFonts(TeskText* caption) {
    // The lookup of a caption can come back empty; that row then simply has no sizes to follow.
    if (caption) caption->followsBigFonts = kCaptionSizes;
}

} // namespace

SettingsModal& SettingsModal::Create(Node& parent, GameContext& game) {
    SettingsModal* modal = nullptr;
    build(parent, "settingsModal").stretch().with<SettingsModal>(game.ui(), game).bind(modal);
    return *modal;
}

// Only references are kept, so the game context and its controller must outlive the dialog.
SettingsModal::SettingsModal(UiContext ui, GameContext& game)
    : Modal(std::move(ui)), game_(game), controller_(game.controller) {}

void SettingsModal::awake() {
    Modal::awake();
    addBackdrop();
    buildWindow();
    // The controller holds the two callbacks below and may outlive the dialog, so they go through
    // a Ref and do nothing once it is gone. A dialog built later puts its own in their place.
    engine::Ref<SettingsModal> self(this);
    controller_.onRebuildFontSize = [self] {
        if (self) self->RebuildFontSize();
    };
    controller_.onShowVersion = [self](const std::string& version) {
        if (self && self->versionText) self->versionText->SetTemplateValue(version, 0);
    };
}

void SettingsModal::start() {
    Modal::start();
    // By now awake has given the captions their two sizes, so the saved big-letter setting can be
    // applied to them.
    RebuildFontSize();
}

// The listeners in here capture `this` directly, since their controls hang under the dialog's own
// node, unlike the callbacks that awake hands to the controller.
void SettingsModal::buildWindow() {
    const UiContext& ui = context;
    build(node(), "window").anchor(Center).size(kWindowSize.x, kWindowSize.y).children([&](Node& w) {
        build(w, "frame").stretch().with<engine::Image>("Images/ui/dialog");

        // The tabs across the top; the chosen one keeps its pressed look.
        auto tab = [&](const char* name, const char* label, float x, Tab which) {
            TextButton& b = TextButton::Create(w, name, label, ui, {480, 100});
            b.node().rect().anchorAt(Top);
            b.node().rect().anchoredPosition = {x, -85};
            b.text->setFontSize(40);
            b.onClick.addListener([this, which] { ShowTab(which); });
            return engine::Ref<TextButton>(b);
        };
        tabAVButton = tab("tabAVButton", "t(dialogue_screen.settings.tab_av)", -520, Tab::AV);
        tabUIButton = tab("tabUIButton", "t(dialogue_screen.settings.tab_ui)", 0, Tab::UI);
        tabGDButton = tab("tabGDButton", "t(dialogue_screen.settings.tab_gd)", 520, Tab::GD);

        auto panel = [&](const char* name) {
            engine::Group* group = nullptr;
            // The three panels lie in the same place, and Activate and ShowTab choose which is
            // seen. Each is 6 * 104 = 624 high and starts 150 below the window's top, so it ends
            // at 774, just above the footer buttons, whose top is at 1000 - 100 - 112 = 788.
            build(w, name).anchor(Top).pivot(Top).at(0, -150).size(1600, 6 * kRow).with<engine::Group>().bind(group);
            return engine::Ref<engine::Group>(group);
        };
        canvasAV = panel("canvasAV");
        canvasUI = panel("canvasUI");
        canvasGD = panel("canvasGD");
        buildSoundPanel(canvasAV->node());
        buildTextPanel(canvasUI->node());
        buildDifficultyPanel(canvasGD->node());

        TextButton& exit = TextButton::Create(w, "cancelBtn", "", ui, {120, 120}, TextButton::Backdrop::None);
        build(exit.node(), "icon").stretch().with<engine::Image>("Images/ui/buttons/close");
        exit.node().rect().anchorAt(TopRight);
        exit.node().rect().anchoredPosition = {-40, -40};
        exit.onClick.addListener([this] { close("cancel"); });
        cancelBtn = exit;

        auto footer = [&](const char* name, const char* label, float x) {
            TextButton& b = TextButton::Create(w, name, label, ui, {460, 112});
            b.node().rect().anchorAt(Bottom);
            b.node().rect().pivot = Bottom;
            // Above the frame's three dots.
            b.node().rect().anchoredPosition = {x, 100};
            b.text->setFontSize(40);
            return engine::Ref<TextButton>(b);
        };
        saveAndQuitBtn = footer("saveAndQuitBtn", "t(dialogue_screen.settings.save_and_quit)", -260);
        resumeBtn = footer("resumeBtn", "t(dialogue_screen.settings.resume)", 260);
        saveAndQuitBtn->onClick.addListener([this] {
            // Settings and level are kept before the request to quit, as nothing after it can be
            // counted on to run. With no quitApplication set, the button only saves.
            SaveSettings();
            game_.game.KeepLevelInProgress();
            if (controller_.quitApplication) controller_.quitApplication();
        });
        resumeBtn->onClick.addListener([this] { close("ok"); });

        // This is the version known when the window is built; onShowVersion can replace it later.
        auto& version = TeskText::Create("t(dialogue_screen.settings.version)", {{controller_.NewSettings["version"]}}, w,
                                         "versionText");
        version.color = palette::grey;
        version.setFontSize(26);
        version.node().rect().anchorAt(BottomLeft);
        version.node().rect().pivot = BottomLeft;
        version.node().rect().sizeDelta = {360, 50};
        version.node().rect().anchoredPosition = {70, 50};
        versionText = version;
    });
    // Tab and Shift+Tab go tab, panel, footer; the corner's close comes last.
    cancelBtn->node().addComponent<engine::FocusStop>().order = 1;
}

// The helpers take a pointer to the Set method, so each control gets the same guarded listener.
// The left column has the sliders in rows 0 to 3 and the languages in rows 4 and 5; the right one
// has the check boxes.
void SettingsModal::buildSoundPanel(Node& panel) {
    const UiContext& ui = context;
    auto slider = [&](const char* name, const char* caption, int index, engine::Ref<TeskText>& text,
                      void (SettingsModal::*set)(float)) {
        Slider::Row row = Slider::Create(panel, name, caption, ui, kLeftWidth);
        placeRow(*row.node, kLeftX, index);
        followsBigFonts(row.caption);
        text = row.valueText;
        row.slider->onValueChanged.addListener([this, set](float v) {
            // While refreshSoundPanel fills the sliders, a change event must not reach the setter,
            // which would store the value again and apply the volume.
            if (!blockONValueChange) (this->*set)(v);
        });
        return engine::Ref<Slider>(*row.slider);
    };
    masterVolumeSlider = slider("masterVolumeSlider", "t(dialogue_screen.settings.master_volume)", 0, masterVolumeText,
                                &SettingsModal::SetMasterVolume);
    musicVolumeSlider = slider("musicVolumeSlider", "t(dialogue_screen.settings.music_volume)", 1, musicVolumeText,
                               &SettingsModal::SetMusicVolume);
    speechVolumeSlider = slider("speechVolumeSlider", "t(dialogue_screen.settings.speech_volume)", 2, speechVolumeText,
                                &SettingsModal::SetSpeechVolume);
    effectsVolumeSlider = slider("effectsVolumeSlider", "t(dialogue_screen.settings.effects_volume)", 3,
                                 effectsVolumeText, &SettingsModal::SetEffectsVolume);

    auto box = [&](const char* name, const char* caption, int index, void (SettingsModal::*set)(bool)) {
        CheckBox& b = CheckBox::Create(panel, name, caption, ui, kRightWidth);
        placeRow(b.node(), kRightX, index);
        followsBigFonts(b.node().find("caption")->getComponent<TeskText>());
        b.onValueChanged.addListener([this, set](bool on) {
            if (!blockONValueChange) (this->*set)(on);
        });
        return engine::Ref<CheckBox>(b);
    };
    fullScreenCheckBox = box("fullScreenCheckBox", "t(dialogue_screen.settings.full_screen)", 0, &SettingsModal::SetFullScreen);
    particlesCheckBox = box("particlesCheckBox", "t(dialogue_screen.settings.particles)", 1, &SettingsModal::SetParticles);
    playMusic = box("playMusic", "t(dialogue_screen.settings.music)", 2, &SettingsModal::SetMusic);
    useBlur = box("useBlur", "t(dialogue_screen.settings.blur)", 3, &SettingsModal::SetBlur);
    reduceFlicker = box("reduceFlicker", "t(dialogue_screen.settings.reduce_flicker)", 4, &SettingsModal::SetReduceFlicker);

    // Each language by its own name, two by two under the sliders.
    engine::Ref<CheckBoxGroup>* boxes[] = {&useEnglish, &useHungarian, &useCzech, &useSlovak};
    // `boxes` has to keep the order of LanguageModal::kCodes and kNames, because the one index
    // picks the field, the code and the caption.
    for (size_t i = 0; i < 4; ++i) {
        const std::string code = LanguageModal::kCodes[i];
        CheckBoxGroup& b = CheckBoxGroup::Create(panel, std::string("use_") + code, "", ui, kLeftWidth / 2 - 20);
        // An even index goes left and an odd one right, at -350 - 225 = -575 and -350 + 225 =
        // -125. Halving the index gives the row, so index 3 lands at -125 in row 5.
        placeRow(b.node(), kLeftX + (i % 2 == 0 ? -1.f : 1.f) * kLeftWidth / 4, 4.f + float(i / 2));
        // The name is shown as it is, not looked up, so it reads the same whichever language is
        // on.
        if (TeskText* caption = b.node().find("caption")->getComponent<TeskText>()) caption->ShowLiterally(LanguageModal::kNames[i]);
        // The box's own state is ignored: a click chooses its language, and SetLanguage then sets
        // all four boxes to match.
        b.onValueChanged.addListener([this, code](bool) { SetLanguage(code); });
        *boxes[i] = b;
    }
}

// Four rows at a step of 1.45 put the last centre 52 + 3 * 1.45 * 104 = 504.4 below the top, well
// inside the panel's 624.
void SettingsModal::buildTextPanel(Node& panel) {
    const UiContext& ui = context;
    auto box = [&](const char* name, const char* caption, float x, float width, int index, void (SettingsModal::*set)(bool)) {
        CheckBox& b = CheckBox::Create(panel, name, caption, ui, width);
        placeRow(b.node(), x, index * kTextRowStep);
        followsBigFonts(b.node().find("caption")->getComponent<TeskText>());
        b.onValueChanged.addListener([this, set](bool on) {
            if (!blockONValueChange) (this->*set)(on);
        });
        return engine::Ref<CheckBox>(b);
    };
    textAnim = box("textAnim", "t(dialogue_screen.settings.text_anim)", kLeftX, kLeftWidth, 0, &SettingsModal::SetTextAnim);
    Slider::Row speed = Slider::Create(panel, "textAnimSpeedSlider", "t(dialogue_screen.settings.text_anim_speed)", ui, kLeftWidth);
    placeRow(*speed.node, kLeftX, kTextRowStep);
    followsBigFonts(speed.caption);
    textAnimSpeedSlider = *speed.slider;
    textAnimSpeedText = speed.valueText;
    speed.slider->onValueChanged.addListener([this](float v) {
        if (!blockONValueChange) SetTextAnimSpeed(v);
    });

    // The first string of an entry is the key that passes between spinner and setter.
    // refreshTextPanel selects by the same keys, so one renamed here must be renamed in both other
    // places.
    auto spinner = [&](const char* name, const char* caption, int index, std::vector<HorizontalSpinner::Entry> entries,
                       void (SettingsModal::*set)(const std::string&)) {
        Node& row = build(panel, std::string(name) + "Row").size(kLeftWidth, kRow);
        placeRow(row, kLeftX, index * kTextRowStep);
        TeskText* text = nullptr;
        build(row, "caption").anchors({0, 0}, {0, 1}).pivot(Left).size(kLeftWidth * 0.42f, 0).with<TeskText>([&](TeskText& t) {
            t.color = palette::cyan;
            t.setFontSize(36);
            t.setCharacterSpacing(2);
            t.verticalAlign = engine::VerticalAlign::Middle;
            t.TemplateText(caption);
        }).bind(text);
        followsBigFonts(text);
        // The caption takes 0.42 of the row and the spinner 0.56, that is 378 and 504 of 900,
        // which leaves a gap of 18.
        HorizontalSpinner& s = HorizontalSpinner::Create(row, name, std::move(entries), ui, kLeftWidth * 0.56f);
        s.node().rect().anchorAt(Right);
        s.node().rect().pivot = Right;
        s.onValueChanged.addListener([this, set](const std::string& key) {
            if (!blockONValueChange) (this->*set)(key);
        });
        return engine::Ref<HorizontalSpinner>(s);
    };
    showChoiceSuccess = spinner("showChoiceSuccess", "t(dialogue_screen.settings.show_values)", 2,
                                {{"numbers", "t(dialogue_screen.settings.numbers)"},
                                 {"words", "t(dialogue_screen.settings.words)"},
                                 {"icons", "t(dialogue_screen.settings.icon)"}},
                                &SettingsModal::SetValueDisplay);
    showChoiceEffect = spinner("showChoiceEffect", "t(dialogue_screen.settings.show_effect)", 3,
                               {{"full", "t(dialogue_screen.settings.full)"},
                                {"half", "t(dialogue_screen.settings.half)"},
                                {"hide", "t(dialogue_screen.settings.hide)"}},
                               &SettingsModal::SetChoiceEffect);

    showSubtitles = box("showSubtitles", "t(dialogue_screen.settings.subtitles)", kRightX, kRightWidth, 0, &SettingsModal::SetSubtitles);
    useBigFontSize = box("useBigFontSize", "t(dialogue_screen.settings.big_fonts)", kRightX, kRightWidth, 1, &SettingsModal::SetBigFonts);
    showTutorial = box("showTutorial", "t(dialogue_screen.settings.tutorials)", kRightX, kRightWidth, 2, &SettingsModal::SetTutorials);
    TextButton& reset = TextButton::Create(panel, "resetTutorial", "t(dialogue_screen.settings.reset_tutorial)", ui, {kRightWidth, 100});
    placeRow(reset.node(), kRightX, 3 * kTextRowStep);
    reset.text->setFontSize(36);
    reset.onClick.addListener([this] { ResetTutorial(); });
    resetTutorial = reset;
}

// The panel owns its controls, and no value listeners are added to them here. The references are
// copied so that they can be reached through the dialog too, and its own reload flag is read in
// close.
void SettingsModal::buildDifficultyPanel(Node& panel) {
    DifficultyPanel* d = nullptr;
    build(panel, "difficulty").stretch().with<DifficultyPanel>(controller_.settings, controller_.ironmanModeUnlocked, context, 700.f)
        .bind(d);
    difficulty = d;
    checksEasy = d->checksEasy;
    checksNormal = d->checksNormal;
    checksHard = d->checksHard;
    balancedDice = d->balancedDice;
    ironmanMode = d->ironmanMode;
    stepBackOne = d->stepBackOne;
    for (const engine::Ref<CheckBoxGroup>& b : {checksEasy, checksNormal, checksHard}) {
        followsBigFonts(b->node().find("caption")->getComponent<TeskText>());
    }
    for (const engine::Ref<CheckBox>& b : {balancedDice, ironmanMode, stepBackOne}) {
        followsBigFonts(b->node().find("caption")->getComponent<TeskText>());
    }
}

// --- Opening, tabs, closing -----------------------------------------------------------------------

bool SettingsModal::titleActive() const {
    // Tells the title from a running game; the choice of music and the backdrop's dimming depend
    // on it. Without a title screen the answer is no.
    const TitleScreen* title = controller_.titleScreen.get();
    return title && title->activatedInspectorInfo;
}

void SettingsModal::Activate(bool instant) {
    const bool wasOpen = Activated.value_or(false);
    Modal::Activate(instant);
    // Goes on only when the dialog has really changed from closed to open. A repeated call while
    // it is open would otherwise clear reload flags that the player's changes had set.
    if (wasOpen || !Activated.value_or(false)) return;
    gameNeedsReloading = false;
    if (DifficultyPanel* d = difficulty.get()) d->gameNeedsReloading = false;
    // Read afresh, so that the boxes show the language in force even if it was changed while the
    // dialog was closed.
    lang = game_.i18n.Language;
    refreshLanguageBoxes();
    applyBackdrop();
    // The choice outlives closing, so the dialog opens again on the tab last used.
    const Tab shown = selectedTab;
    for (Tab t : {Tab::AV, Tab::UI, Tab::GD}) {
        engine::Group* g = (t == Tab::AV ? canvasAV : t == Tab::UI ? canvasUI : canvasGD).get();
        g->node().setActive(t == shown);
        // All three start transparent, whatever an earlier fade left behind; the chosen one then
        // fades in.
        g->alpha = 0;
    }
    refreshPanel(shown);
    engine::tween::fade(*(shown == Tab::AV ? canvasAV : shown == Tab::UI ? canvasUI : canvasGD), 1, kPanelFade);
    for (auto [t, b] : {std::pair{Tab::AV, tabAVButton}, {Tab::UI, tabUIButton}, {Tab::GD, tabGDButton}}) b->Activated(t == shown);
}

// Only the tab being opened is refreshed. A hidden panel may hold old values, which is why the
// refresh comes before the fade in.
void SettingsModal::ShowTab(Tab tab) {
    engine::Group* target = (tab == Tab::AV ? canvasAV : tab == Tab::UI ? canvasUI : canvasGD).get();
    // The chosen tab alone is not enough to return on: its panel must also be active, or there
    // would be nothing to see.
    if (tab == selectedTab && target->node().activeSelf()) return;
    selectedTab = tab;
    refreshPanel(tab);
    target->node().setActive(true);
    engine::tween::fade(*target, 1, kPanelFade);
    for (auto [t, b] : {std::pair{Tab::AV, tabAVButton}, {Tab::UI, tabUIButton}, {Tab::GD, tabGDButton}}) {
        b->Activated(t == tab);
        if (t == tab) continue;
        engine::Group* other = (t == Tab::AV ? canvasAV : t == Tab::UI ? canvasUI : canvasGD).get();
        if (!other->node().activeSelf()) continue;
        // The fade ends later, when the panel may be gone, so the callback holds a Ref.
        engine::Ref<engine::Group> fading(*other);
        engine::tween::fade(*other, 0, kPanelFadeOut).onComplete([fading] {
            // If the player has returned to this tab in the meantime, the fade in has raised alpha
            // again and the panel must stay active.
            if (fading && fading->alpha <= 0) fading->node().setActive(false);
        });
    }
}

void SettingsModal::refreshPanel(Tab tab) {
    if (tab == Tab::AV) refreshSoundPanel();
    else if (tab == Tab::UI) refreshTextPanel();
    else refreshDifficultyPanel();
}

void SettingsModal::refreshSoundPanel() {
    // From here to the matching line at the end nothing may return early, or the controls would go
    // on ignoring the player.
    blockONValueChange = true;
    const GameSettings& s = controller_.settings;
    const std::pair<Slider*, TeskText*> sliders[] = {{masterVolumeSlider.get(), masterVolumeText.get()},
                                                     {musicVolumeSlider.get(), musicVolumeText.get()},
                                                     {speechVolumeSlider.get(), speechVolumeText.get()},
                                                     {effectsVolumeSlider.get(), effectsVolumeText.get()}};
    const float values[] = {s.masterVolume, s.musicVolume, s.speechVolume, s.effectVolume};
    for (size_t i = 0; i < 4; ++i) {
        // Volumes are stored in percent and the sliders take fractions: a stored 70 sets the
        // slider to 0.7 and the text to 70.
        sliders[i].first->Value(values[i] / 100);
        sliders[i].second->SetTemplateValue(static_cast<int>(values[i]), 0);
    }
    particlesCheckBox->Value(s.particlesON);
    // The display is asked instead of the stored setting, so the box shows the window's real
    // state, and the setting is corrected to it.
    controller_.settings.fullScreen = game_.app.display().fullScreen();
    fullScreenCheckBox->Value(controller_.settings.fullScreen);
    playMusic->Value(controller_.NewSettings["music"] == "true");
    useBlur->Value(controller_.NewSettings["blur"] == "true");
    reduceFlicker->Value(controller_.NewSettings["reduce_flicker"] == "true");
    refreshLanguageBoxes();
    blockONValueChange = false;
}

void SettingsModal::refreshTextPanel() {
    blockONValueChange = true;
    const GameSettings& s = controller_.settings;
    textAnimSpeedSlider->Value(s.textAnimSpeed / 100);
    // The text shows at least 1, though the stored speed and the slider may be lower.
    textAnimSpeedText->SetTemplateValue(static_cast<int>(std::max(s.textAnimSpeed, 1.f)), 0);
    textAnim->Value(s.textAnim);
    // Called directly because the box's event is blocked during the refresh; without it the speed
    // row would not be greyed or restored to match.
    SetTextAnim(s.textAnim);
    showChoiceSuccess->SelectedValue(s.valueDisplay == ValueDisplay::numbers ? "numbers"
                                     : s.valueDisplay == ValueDisplay::words ? "words"
                                                                              : "icons");
    // Two flags make three choices: with the effect off it is "hide" whatever the second flag
    // says, otherwise "full" with the value shown and "half" without.
    showChoiceEffect->SelectedValue(!s.showChoiceEffect ? "hide" : s.showChoiceEffectValue ? "full" : "half");
    showSubtitles->Value(s.showSubtitles);
    useBigFontSize->Value(controller_.NewSettings["big_fonts"] == "true");
    showTutorial->Value(controller_.NewSettings["tutorials"] == "true");
    blockONValueChange = false;
}

void SettingsModal::refreshDifficultyPanel() {
    if (DifficultyPanel* d = difficulty.get()) d->Refresh();
}

// The box whose code equals `lang` is ticked and the others are cleared; a language that is none
// of the four leaves them all empty.
void SettingsModal::refreshLanguageBoxes() {
    const std::pair<CheckBoxGroup*, const char*> boxes[] = {
        {useEnglish.get(), "en"}, {useSlovak.get(), "sk"}, {useCzech.get(), "cz"}, {useHungarian.get(), "hu"}};
    for (auto [box, code] : boxes) box->Value(lang == code);
}

// Called on opening and again by SetBlur, so a change of the switch shows behind the open dialog.
void SettingsModal::applyBackdrop() {
    engine::BlurredBackdrop* backdrop = this->backdrop();
    if (!backdrop) return;
    // The title's scenery shows through more than a game screen does.
    backdrop->dim = engine::Color{0, 0, 0, titleActive() ? 0.75f : 0.9f};
    backdrop->blur = controller_.NewSettings["blur"] == "true";
    if (backdrop->blur) {
        backdrop->begin(2);
        return;
    }
    // With blur off, the effect of an earlier opening has to be taken back by hand and the
    // backdrop redrawn.
    backdrop->intensity = 0;
    backdrop->multiplier = 1;
    backdrop->refresh();
}

void SettingsModal::Cancel() {
    if (Activated.value_or(false)) close("cancel");
}

// The check for an open dialog keeps a second click from answering twice. Settings are saved
// whatever the answer, so "cancel" does not undo changes; the answer only tells onAction's
// listeners which way the dialog was left.
void SettingsModal::close(const char* answer) {
    if (!Activated.value_or(false)) return;
    SaveSettings();
    const DifficultyPanel* d = difficulty.get();
    // The first flag is set by the value display, choice effect and subtitle controls, the second
    // by the difficulty panel.
    const bool reload = gameNeedsReloading || (d && d->gameNeedsReloading);
    Deactivate(false);
    // After a change that needs reloading only the log line is written, and onAction's listeners
    // are not called.
    if (reload) {
        engine::Log::infof("SETTING CLOSE: show probability as: ", nlohmann::json(controller_.settings.valueDisplay).get<std::string>());
        return;
    }
    onAction.invoke(answer);
}

// A failure is logged and returned. The callers in this dialog go on regardless, and the changes
// stay in force in memory.
bool SettingsModal::SaveSettings() {
    if (controller_.WriteGameSettings()) return true;
    engine::Log::error("SettingsModal: the settings could not be saved");
    return false;
}

// For switches kept in NewSettings. Saving at once suits a single click; the sliders, which report
// many values during one drag, leave it to close.
void SettingsModal::setKey(const char* key, bool on) {
    controller_.NewSettings[key] = flag(on);
    SaveSettings();
}

// --- The controls' effects ------------------------------------------------------------------------

void SettingsModal::SetMasterVolume(float value) {
    // Rounding comes before the cast below, which cuts off fractions: a product just under 70
    // would otherwise show as 69.
    controller_.settings.masterVolume = percent(value);
    masterVolumeText->SetTemplateValue(static_cast<int>(controller_.settings.masterVolume), 0);
    controller_.topVolume = game_.music.ApplyMasterVolume(controller_.settings.masterVolume);
}

void SettingsModal::SetMusicVolume(float value) {
    controller_.settings.musicVolume = percent(value);
    musicVolumeText->SetTemplateValue(static_cast<int>(controller_.settings.musicVolume), 0);
    game_.music.ApplyMusicVolume(controller_.settings.musicVolume);
}

void SettingsModal::SetSpeechVolume(float value) {
    controller_.settings.speechVolume = percent(value);
    speechVolumeText->SetTemplateValue(static_cast<int>(controller_.settings.speechVolume), 0);
    game_.music.ApplySpeechVolume(controller_.settings.speechVolume);
}

void SettingsModal::SetEffectsVolume(float value) {
    controller_.settings.effectVolume = percent(value);
    effectsVolumeText->SetTemplateValue(static_cast<int>(controller_.settings.effectVolume), 0);
    controller_.effectVolume = game_.music.ApplyEffectVolume(controller_.settings.effectVolume, true);
}

void SettingsModal::SetFullScreen(bool on) {
    controller_.settings.fullScreen = on;
    engine::Display& display = game_.app.display();
    display.setFullScreen(on);
    // The request may not be granted, so the display's actual state is what is kept, before the
    // window is remembered.
    controller_.settings.fullScreen = display.fullScreen();
    game_.game.RememberWindow();
}

void SettingsModal::SetParticles(bool on) {
    controller_.settings.particlesON = on;
    engine::ParticleBurst::setEnabledEverywhere(on);
}

// Off pauses the music. On starts it with 0 at the title, 1 while the intro tutorial runs and 2 in
// the rest of the game.
void SettingsModal::SetMusic(bool on) {
    setKey("music", on);
    Music& music = game_.music;
    if (!on) {
        music.PauseMusic();
        return;
    }
    if (titleActive()) {
        music.MusicStart(0, -1);
        return;
    }
    music.MusicStart(controller_.IntroTutorialRuns() ? 1 : 2, -1);
    // The room's ambient sound returns only inside the game, when the room exists and
    // gameOverSwipeBlock is not set.
    if (controller_.gameOverSwipeBlock) return;
    if (LittleHumanScreen* room = controller_.littleHumanScreen.get()) room->PlayAmbientChicEffect();
}

void SettingsModal::SetBlur(bool on) {
    // Has to come first, because applyBackdrop reads the switch back from NewSettings.
    setKey("blur", on);
    applyBackdrop();
}

void SettingsModal::SetReduceFlicker(bool on) { setKey("reduce_flicker", on); }

// Returns the language really in force, which need not be the one asked for: if "cz" has no table
// while "en" is on, "en" is restored and returned. NewSettings gets that same language, but saving
// is left to the caller.
std::string SettingsModal::ApplyLanguage(TitleController& controller, I18n& i18n, const std::string& code) {
    const std::string previous = i18n.Language;
    i18n.Language = code;
    // Reload is called after the field is set, and again once the old code has been put back, so
    // that code and table belong together.
    if (!i18n.Reload()) {
        engine::Log::errorf("SETTINGS: no table for language ", code, " | keeping ", previous);
        i18n.Language = previous;
        i18n.Reload();
    }
    // Texts already on screen keep the words of the old table until they are compiled again.
    for (TeskText* text : TeskText::Live()) text->Compile();
    if (controller.onRebuildFontSize) controller.onRebuildFontSize();
    controller.NewSettings["language"] = i18n.Language;
    return i18n.Language;
}

void SettingsModal::SetLanguage(const std::string& code) {
    lang = ApplyLanguage(controller_, game_.i18n, code);
    // Needed after a failure too: the tick then goes back from the clicked box to the language
    // that was kept.
    refreshLanguageBoxes();
    SaveSettings();
}

void SettingsModal::RebuildFontSize() { TeskText::RebuildFontSizes(controller_.NewSettings["big_fonts"] == "true"); }

void SettingsModal::SetBigFonts(bool on) {
    // RebuildFontSize reads the switch from NewSettings, so the new value must be stored before it
    // runs.
    setKey("big_fonts", on);
    RebuildFontSize();
}

void SettingsModal::SetTutorials(bool on) { setKey("tutorials", on); }

void SettingsModal::ResetTutorial() {
    context.playEffect(1);
    // All four flags are cleared in memory first, and WriteCreationInfo then stores them; if that
    // fails they stay cleared for this run.
    controller_.creationInfo1 = controller_.creationInfo2 = controller_.creationInfo3 = controller_.creationInfo4 = false;
    if (!controller_.WriteCreationInfo()) engine::Log::error("SettingsModal: creationTutorialDone.dat could not be written");
    SaveSettings();
    // The previous message is removed, so that repeated clicks do not pile texts on one another.
    if (Node* old = floaty.get()) old->destroy();
    // The message shares the button's parent and starts from its position, 60 higher, so it
    // follows the button if the row is moved.
    Node& parent = *resetTutorial->node().parent();
    const engine::Vec2 at = resetTutorial->node().rect().anchoredPosition;
    FloatyText& text =
        FloatyText::Create("t(dialogue_screen.settings.tutorial_reset_creation)", parent, 2, at.x, at.y + 60, 0.75f);
    floaty = text.node();
}

void SettingsModal::SetTextAnimSpeed(float value) {
    // The slider's 0 is stored as 0 while the text shows 1, the same lower limit as in
    // refreshTextPanel.
    controller_.settings.textAnimSpeed = percent(value);
    textAnimSpeedText->SetTemplateValue(static_cast<int>(std::max(controller_.settings.textAnimSpeed, 1.f)), 0);
}

// Reached both from the check box and from refreshTextPanel, so it must be harmless to call with
// the value already stored.
void SettingsModal::SetTextAnim(bool on) {
    controller_.settings.textAnim = on;
    textAnimSpeedSlider->Interactable(on);
    // A speed that does nothing while text is not animated looks it.
    const engine::Color ink = on ? palette::cyan : palette::grey;
    textAnimSpeedText->color = ink;
    if (engine::Panel* fill = textAnimSpeedSlider->fill.get()) fill->color = on ? palette::mint : palette::grey;
    if (engine::Graphic* handle = textAnimSpeedSlider->handle.get()) handle->color = engine::Color{1, 1, 1, on ? 1.f : 0.5f};
}

void SettingsModal::SetValueDisplay(const std::string& key) {
    // Any key other than "words" and "icons" means numbers.
    controller_.settings.valueDisplay = key == "words" ? ValueDisplay::words : key == "icons" ? ValueDisplay::icons : ValueDisplay::numbers;
    // Read by close and cleared when the dialog next opens. Choosing the old value again does not
    // lower it.
    gameNeedsReloading = true;
}

void SettingsModal::SetChoiceEffect(const std::string& key) {
    // The reverse of the choice in refreshTextPanel: "hide" stores false and false, "half" true
    // and false, "full" true and true.
    controller_.settings.showChoiceEffect = key != "hide";
    controller_.settings.showChoiceEffectValue = key == "full";
    gameNeedsReloading = true;
}

void SettingsModal::SetSubtitles(bool on) {
    controller_.settings.showSubtitles = on;
    gameNeedsReloading = true;
    // A separate mark for subtitles alone; opening the dialog clears gameNeedsReloading but not
    // this one.
    showSubtitlesChnage = true;
}

} // namespace game
