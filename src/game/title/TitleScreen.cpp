/*
 * Builds and runs the title screen: parallax scenery with a pet chicken and a drifting logo, a
 * column of menu buttons, and smaller buttons along the bottom. awake creates the nodes; start
 * then refreshes the buttons and launches the endless camera glitch, while update keeps the
 * window's flicker in step with the settings. Settings are read from the controller's NewSettings
 * at each use, so a change needs no notification. The pictures gathered in scenery_ are shared by
 * the steps that hide them, show them one per frame and let the backdrop's textures go once the
 * screen is hidden; Activate brings them back after such a release.
 */
#include "game/title/TitleScreen.hpp"

#include "engine/app/App.hpp"
#include "engine/effects/CameraEffect.hpp"
#include "engine/motion/Ease.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/rig/RigPlayer.hpp"
#include "engine/scene/Group.hpp"
#include "engine/ui/Build.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/levels/LevelSelectionModal.hpp"
#include "game/levels/RestartLevelModal.hpp"
#include "game/persistence/LegacySaves.hpp"
#include "game/room/ChickenPet.hpp"
#include "game/scenery/ColorFlickeringAnim.hpp"
#include "game/scenery/Follow.hpp"
#include "game/scenery/ParallaxerTitle.hpp"
#include "game/scenery/TitleScenery.hpp"
#include "game/scenery/UIParallaxLayerLink.hpp"
#include "game/services/urlbutton.hpp"
#include "game/title/SettingsModal.hpp"
#include "game/title/CreationInfoModal.hpp"
#include "game/title/CreditsModal.hpp"
#include "game/ui/Palette.hpp"
#include "game/title/SelectCharacterScreen.hpp"
#include "game/ui/TextButton.hpp"


namespace game {
namespace {

using namespace engine::ui;
using engine::Node;

// Only the exact text "true" counts: a missing key, "True" or "1" all read as false. Looking up
// with find keeps the map unchanged, so a const map will do.
bool settingTrue(const SettingsMap& settings, const char* key) {
    auto it = settings.find(key);
    return it != settings.end() && it->second == "true";
}

// The returned player lives on the node, and callers keep a Ref to it.
engine::RigPlayer& rig(Node& node, const engine::Resources& resources, std::string_view name) {
    auto& player = node.addComponent<engine::RigPlayer>();
    player.setRig(engine::RigData::load(resources, name));
    return player;
}

} // namespace

TitleScreen& TitleScreen::Create(Node& screens, GameContext& game) {
    TitleScreen* screen = nullptr;
    build(screens, "titleScreen").stretch().with<TitleScreen>(game.ui(), game).bind(screen);
    return *screen;
}

TitleScreen::TitleScreen(UiContext ui, GameContext& game)
    : SwitchableScreen(std::move(ui)), game_(game), controller_(game.controller) {}

// Until the tutorial is done this button is itself the new game, and NewGameShown hides the
// separate one on the same key, so the two never both read "new game".
std::string TitleScreen::TutorialLabel(const SettingsMap& settings) {
    return settingTrue(settings, "intro_tut_done") ? "</u>t(critical.main_menu.tutorial)" : "</u>t(critical.main_menu.new_game)";
}

bool TitleScreen::NewGameShown(const SettingsMap& settings) { return settingTrue(settings, "intro_tut_done"); }

bool TitleScreen::ReducedFlicker(const SettingsMap& settings) { return settingTrue(settings, "reduce_flicker"); }

// A loadable save is not enough: with intro_tut_done unset the button stays hidden even when
// saveExists is true.
bool TitleScreen::ContinueShown(const SettingsMap& settings, bool saveExists) {
    return saveExists && settingTrue(settings, "intro_tut_done");
}

void TitleScreen::awake() {
    SwitchableScreen::awake();
    buildScenery(node());
    buildButtons(node());
}

// Fills scenery_ in the order RevealScenery follows: the parallax layers first, then the chicken,
// then the logo. The scenery built here must contain the nodes "scenery" and
// "layer-2-window-glow", the latter with a ColorFlickeringAnim, because they are dereferenced
// unchecked.
void TitleScreen::buildScenery(Node& screen) {
    const engine::Resources& resources = game_.resources();
    TitleScenery scenery = TitleScenery::Build(screen, &game_.input());
    controller_.parallaxer = scenery.rig;
    if (ParallaxerTitle* parallax = scenery.rig.get()) {
        for (engine::Image* picture : parallax->node().getComponentsInDescendants<engine::Image>()) scenery_.emplace_back(*picture);
    }
    // The camera looks at the scenery; the chicken, the logo and the buttons stay steady above it.
    Node& backdrop = *screen.find("scenery");
    auto& camera = backdrop.addComponent<engine::effects::CameraEffect>();
    camera.background = palette::teal;
    cameraEffect = camera;
    // The glitch's flashes of the window light, over its steady flicker; unseen at rest.
    Node& window = *backdrop.findDeep("layer-2-window-glow");
    windowFlicker_ = *window.getComponent<ColorFlickeringAnim>();
    Node& house = *window.parent();
    // A sibling of the window glow with its own group, so cameraGlitch can fade the flash without
    // touching the colour that the steady flicker drives.
    Node& light = build(house, "titleLight").anchor(Center).with<engine::Group>([](engine::Group& g) { g.alpha = 0; });
    lightGroup_ = *light.getComponent<engine::Group>();
    lightEffect = rig(light, resources, "title-light");
    // On the screen rather than in the layer, so that it is tapped and focused like any control,
    // yet it stands on the meadow wherever the parallax carries it.
    Node& chicken = build(screen, "titleChicken").anchor(BottomRight).pivot(Center).at(-460, 170).scale(0.9f);
    chicken.addComponent<Follow>().target = scenery.chickenSpot;
    chickenAnimation = rig(chicken, resources, "chicken");
    // The pet is handed chickenAnimation, so the rig has to be created first.
    chicken.addComponent<ChickenPet>(controller_, chickenAnimation);
    Node& logo = build(screen, "logo").anchor(TopLeft).pivot(TopLeft).at(90, -60).size(860, 373).with<engine::Image>([](engine::Image& i) {
        i.path = "Images/ui/logo";
        i.preserveAspect = true;
    });
    // The logo drifts a little sideways with the dusk, keeping its place otherwise.
    auto& drift = logo.addComponent<UIParallaxLayerLink>();
    // Swings from -8 to 8 in 6 seconds and back again without end, a full cycle of 12 seconds.
    // Only animOffset is written, which leaves the logo's anchored position alone.
    engine::tween::value(drift, -8, 8, 6, [&drift](float x) { drift.animOffset = x; })
        .ease(engine::Ease::InOutQuad)
        .loops(-1, engine::LoopType::Yoyo);
    cgLogo = logo.addComponent<engine::Group>();
    // Under the logo's backdrop nobody sees the chicken or this logo either: they wait with the scenery.
    for (Node* held : {&chicken, &logo}) {
        for (engine::Image* picture : held->getComponentsInDescendants<engine::Image>()) scenery_.emplace_back(*picture);
    }
}

// Creates the buttons and wires their clicks. Which of them show, and where the column's buttons
// finally stand, is settled later by RefreshButtons. Modals are looked up on the controller at
// click time, so a click does nothing while its modal is absent.
void TitleScreen::buildButtons(Node& screen) {
    Node& column = build(screen, "cgButtons").anchor(Left).pivot(Left).at(150, -170).size(620, 600).with<engine::Group>()
                       .bind(cgButtons);
    const engine::Vec2 size{620, 104};
    float y = 0;
    // Each call places its button 124 below the previous one (104 high plus a gap of 20): 0, -124,
    // -248, -372, -496. Five buttons and four gaps fill the column's height of 600 exactly.
    auto button = [&](const char* name, std::string label) -> TextButton& {
        TextButton& b = TextButton::Create(column, name, std::move(label), context, size);
        b.node().rect().anchorAt(Top);
        b.node().rect().pivot = Top;
        b.node().rect().anchoredPosition = {0, y};
        y -= size.y + 20;
        return b;
    };
    continueGameButton = button("continueGameButton", "</u>t(critical.main_menu.continue_game)");
    tutorialButton = button("tutorialButton", TutorialLabel(controller_.NewSettings));
    newGameButton = button("newGameButton", "</u>t(critical.main_menu.new_game)");
    settingsButton = button("settingsButton", "</u>t(critical.main_menu.settings)");
    quitGameButton = button("quitGameButton", "</u>t(critical.main_menu.quit)");
    controller_.continueGameButton = *continueGameButton;
    controller_.newGameButton = *newGameButton;
    controller_.quitGameButton = *quitGameButton;

    // The running check makes a second tap during the card's delay harmless; otherwise the game
    // would be started twice.
    tutorialButton->onClick.addListener([this] {
        if (!isRunning(tutorialStart_)) tutorialStart_ = startRoutine(TutorialRoutine());
    });
    newGameButton->onClick.addListener([this] {
        if (LevelSelectionModal* selection = controller_.levelSelectionModal.get()) selection->Activate(false);
    });
    quitGameButton->onClick.addListener([this] { controller_.QuitGame(); });
    settingsButton->onClick.addListener([this] {
        if (SettingsModal* settings = controller_.settingsModal.get()) settings->Activate(false);
    });
    continueGameButton->onClick.addListener([this] { game_.game.Continue(); });

    wishlistButton = TextButton::Create(screen, "wishlistButton", "</u>t(critical.main_menu.wishlist)", context, {440, 96});
    Node& wish = wishlistButton->node();
    wish.rect().anchorAt(BottomRight);
    wish.rect().pivot = BottomRight;
    wish.rect().anchoredPosition = {-60, 50};
    // openStorePage dereferences this group to fade the button, so it must be added here.
    wish.addComponent<engine::Group>();
    wishlistButton->onClick.addListener([this] { openStorePage(); });
    wish.addComponent<urlbutton>(game_.app.browser(), kStorePage);

    // Beside the store button, on its line: the column is full with the save's continue.
    Node& row = build(screen, "infoRow").anchor(BottomRight).pivot(BottomRight).at(-60 - 440 - 24, 50).size(620, 96);
    auto half = [&](const char* name, const char* label, float x) -> TextButton& {
        TextButton& b = TextButton::Create(row, name, label, context, {298, 96});
        b.node().rect().anchoredPosition = {x, 0};
        return b;
    };
    // Two widths of 298 and a gap of 24 make up the row's 620, which puts the centres 161 to
    // either side of the middle.
    aboutButton = half("aboutButton", "</u>t(critical.main_menu.about)", -161);
    creditsButton = half("creditsButton", "</u>t(critical.main_menu.credits)", 161);
    controller_.creditsButton = *creditsButton;
    creditsButton->onClick.addListener([this] {
        if (CreditsModal* credits = controller_.creditsModal.get()) credits->Activate(false);
    });
    aboutButton->onClick.addListener([this] {
        if (CreationInfoModal* info = creationInfoModal.get()) info->OpenFromTitle(*tutorialButton);
    });

    olderWeeksButton = TextButton::Create(screen, "olderWeeksButton", "</u>t(title_screen.select_character.open)", context, {440, 96});
    Node& older = olderWeeksButton->node();
    older.rect().anchorAt(BottomLeft);
    older.rect().pivot = BottomLeft;
    older.rect().anchoredPosition = {60, 50};
    olderWeeksButton->onClick.addListener([this] {
        if (!selectCharacterScreen) return;
        // The title is where the select screen's back returns to.
        if (SwitchableScreen::history.empty() || SwitchableScreen::history.back().get() != this) {
            // Pushed only when this screen is not already last, so opening the select screen
            // repeatedly does not stack duplicates of the title.
            SwitchableScreen::history.push_back(engine::Ref<SwitchableScreen>(this));
        }
        selectCharacterScreen->ActivateWithHistory(false, true);
    });
}

// Runs from start and again on each activation, since a save or a finished tutorial may have
// changed the answers meanwhile. Visibility is set first because the stacking below skips inactive
// buttons.
void TitleScreen::RefreshButtons() {
    const SettingsMap& settings = controller_.NewSettings;
    // Read whenever the title shows, so that a bad save is set aside at once.
    continueGameButton->node().setActive(ContinueShown(settings, game_.game.saveLoads()));
    newGameButton->node().setActive(NewGameShown(settings));
    olderWeeksButton->node().setActive(LegacySaves::AnyLegacySlot(game_.storage(), controller_.slotFolders));
    if (TeskText* label = tutorialButton->text.get()) label->SetAll(TutorialLabel(settings), std::nullopt);
    float y = 0;
    for (TextButton* b : {continueGameButton.get(), tutorialButton.get(), newGameButton.get(), settingsButton.get(),
                          quitGameButton.get()}) {
        // Hidden buttons leave no gap. With 104-high buttons and neither continue nor new game
        // shown, tutorial stands at 0, settings at -124 and quit at -248.
        if (!b->node().activeSelf()) continue;
        b->node().rect().anchoredPosition = {0, y};
        y -= b->node().rect().sizeDelta.y + 20;
    }
}

// Only disables the images; scenery_ keeps its entries so that RevealScenery can enable the same
// ones. Pictures that no longer exist are skipped.
void TitleScreen::HoldScenery() {
    for (const auto& picture : scenery_) {
        if (engine::Image* p = picture.get()) p->setEnabled(false);
    }
}

// One picture per frame spreads the cost of drawing them for the first time: twelve pictures take
// twelve frames.
engine::Routine TitleScreen::RevealScenery() {
    for (const auto& picture : scenery_) {
        if (engine::Image* p = picture.get()) p->setEnabled(true);
        co_await engine::nextFrame();
    }
}

// Returns at once; the release happens later, in the routine, and is dropped if the title is shown
// again first.
void TitleScreen::LetSceneryGo() { startRoutine(releaseSceneryOnceHidden()); }

engine::Routine TitleScreen::releaseSceneryOnceHidden() {
    // The slide out still draws it.
    co_await engine::waitUntil([this] { return activatedInspectorInfo || !canvas().enabled(); });
    // Either condition ends the wait, so this tells them apart: a title that is active again keeps
    // its pictures and textures, and sceneryLetGo_ stays unset.
    if (activatedInspectorInfo) co_return;
    // The images are switched off before their textures are released, so none of them is still
    // being drawn from a released one.
    HoldScenery();
    // The screen-wide layers only: the chicken's pictures are the room's chicken's too.
    if (ParallaxerTitle* rig = controller_.parallaxer.get()) {
        for (engine::Image* p : rig->node().getComponentsInDescendants<engine::Image>()) {
            game_.renderer().textures().release(p->path);
        }
    }
    // Tells the next Activate that the pictures are disabled and need revealing.
    sceneryLetGo_ = true;
}

// The level card goes up first and the game starts only after its LoadingDelay, behind it. Without
// a card the game starts at once. The card is tested again at the end because the Ref may have
// emptied during the wait.
engine::Routine TitleScreen::TutorialRoutine() {
    controller_.StartTutorialFromTitle();
    engine::Ref<RestartLevelModal> card = controller_.restartLevelModal;
    if (card) {
        card->ShowLevelCard();
        card->Activate(false);
        co_await engine::wait(card->LoadingDelay);
    }
    game_.game.NewGameStart(1);
    if (card) card->Deactivate(false);
}

// Plays the button's exit: it fades and moves up for 0.1 seconds, then goes inactive.
// RefreshButtons does not bring it back. The address itself was given to the urlbutton component
// in buildButtons.
void TitleScreen::openStorePage() {
    Node& wish = wishlistButton->node();
    auto* group = wish.getComponent<engine::Group>();
    engine::tween::fade(*group, 0, 0.1f);
    engine::tween::anchoredPosition(wish, {0, 250}, 0.1f).onComplete([this] {
        if (wishlistButton) wishlistButton->node().setActive(false);
    });
}

void TitleScreen::start() {
    engine::Log::info("Title Screen Start() executed!");
    RefreshButtons();
    setCamera(0, 0, 1);
    if (lightEffect && lightEffect->hasAnimation("light-flicker") && cameraEffect) startRoutine(cameraGlitch());
    else engine::Log::error("TitleScreen: no light effect or camera effect; the title does not glitch");
}

void TitleScreen::update(float) {
    ColorFlickeringAnim* flicker = windowFlicker_.get();
    const bool reduced = ReducedFlicker(controller_.NewSettings);
    // Goes on only when the flicker's state contradicts the setting, so the work below happens
    // once per change and not on every frame.
    if (!flicker || flicker->enabled() != reduced) return;
    flicker->setEnabled(!reduced);
    // Held at the middle of its range rather than wherever the last jump left it.
    if (reduced && flicker->sprite) {
        // With startAlpha 0.8, offset 0.5 and amplitude 0.4, the alpha held is 0.8 * (0.5 + 0.2) =
        // 0.56.
        flicker->sprite->color = flicker->startColor.withAlpha(flicker->startAlpha * (flicker->offset + flicker->amplitude / 2));
    }
}

// The values 0, 0, 1 are the resting state; start and the end of each glitch both return to it.
void TitleScreen::setCamera(float chromAberr, float glitch, float flickerAlpha) {
    if (!cameraEffect) return;
    cameraEffect->set(engine::effects::CameraEffect::kChromAberrAmount, chromAberr);
    cameraEffect->set(engine::effects::CameraEffect::kGlitchAmount, glitch);
    cameraEffect->set(engine::effects::CameraEffect::kFlickerAlpha, flickerAlpha);
}

// Loops for as long as the routine lives: wait, raise light and camera together, hold for
// kGlitchSeconds, put both back. Waiting first lets the title open at rest.
engine::Routine TitleScreen::cameraGlitch() {
    for (;;) {
        // The distribution needs its upper bound to be no less than the lower, so a maximumDelay
        // below minimumDelay is raised to it and the delay becomes constant.
        std::uniform_real_distribution<float> delay(minimumDelay, std::max(minimumDelay, maximumDelay));
        co_await engine::wait(delay(random_));
        // Read each time: the setting can change while the title waits.
        const bool reduced = ReducedFlicker(controller_.NewSettings);
        if (cameraEffect) cameraEffect->reducedFlicker = reduced;
        // The light flashes on at once, or under reduced flicker rises softly, and goes again.
        const float fade = engine::effects::CameraEffect::kGentleSeconds;
        if (lightEffect && lightGroup_) {
            if (reduced) {
                engine::tween::fade(*lightGroup_, kReducedLightAlpha, fade);
            } else {
                lightGroup_->alpha = 1;
                lightEffect->setAnimation(0, "light-flicker", false);
            }
        }
        setCamera(0.04f, 0.4f, 0.931f);
        co_await engine::wait(kGlitchSeconds);
        // Uses the value of reduced read before the flash, so a glitch ends the way it began even
        // if the setting changes in between.
        if (lightEffect && lightGroup_) {
            lightEffect->clearTrack(0);
            if (reduced) engine::tween::fade(*lightGroup_, 0, fade);
            else lightGroup_->alpha = 0;
        }
        setCamera(0, 0, 1);
    }
}

// The base class goes first, since the checks below read activatedInspectorInfo after it has run.
// The button check covers an activation that comes before awake has built them.
void TitleScreen::Activate(bool instant, bool swipeLeft) {
    engine::Log::info("Title Screen Activated!");
    SwitchableScreen::Activate(instant, swipeLeft);
    if (activatedInspectorInfo && continueGameButton) RefreshButtons();
    if (activatedInspectorInfo && sceneryLetGo_) {
        // Cleared before the reveal starts, so another activation does not launch a second one.
        sceneryLetGo_ = false;
        startRoutine(RevealScenery());
    }
}

} // namespace game
