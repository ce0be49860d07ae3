/*
 * Builds the room as a tree of nodes and keeps it in step with the game: the zoomable picture in a
 * clipped frame, a column of buttons on either side and a hidden panel of stats. awake builds the
 * tree, filling the references that the other methods test before use. Button presses pass the
 * tutorial's checks and then walk the row of neighbouring screens. Opening the screen resets the
 * view and starts the ambient sound, and closing it fades the voice track out. Changes to the
 * layer model reach the friends through a revision number compared in lateUpdate.
 */
#include "game/room/LittleHumanScreen.hpp"

#include "engine/effects/CameraEffect.hpp"
#include "engine/effects/Pulse.hpp"
#include "engine/input/Focus.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/RectMask.hpp"
#include "engine/ui/Build.hpp"
#include "game/audio/Music.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/Records.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/filters/CodexModal.hpp"
#include "game/room/ChickenPet.hpp"
#include "game/room/DragZoomBG.hpp"
#include "game/room/PinchZoom.hpp"
#include "game/room/ProfileScreenModal.hpp"
#include "game/room/RoomHugoFriendsAnimations.hpp"
#include "game/room/RoomLayersView.hpp"
#include "game/title/SettingsModal.hpp"
#include "game/ui/HoverEffects.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskButton.hpp"
#include "game/ui/TeskText.hpp"

#include <algorithm>
#include <cstdlib>

namespace game {
namespace {

using namespace engine::ui;
using engine::Node;

// The art's size in pixels. inRoom flips y against its height and buildRoom places the button
// columns by its width, so it has to match the pictures.
constexpr engine::Vec2 kRoomSize{1440, 1080};
constexpr float kColumnWidth = 240;
// The double tap's zoom, and the pinch's deepest.
constexpr float kZoomMax = 1.5f;
// Picture names are appended straight to this, so the closing slash has to stay.
const std::string kRoomFolder = "Images/little human/room/";

// A node at room pixel (x, y), y down from the room's top-left as the art is drawn.
Builder inRoom(Node& room, std::string name, float x, float y) {
    // The art counts y downwards while the anchor sits at the bottom, so y is taken from the
    // height: the chicken's (980, 1010) ends up 1080 - 1010 = 70 above the picture's lower edge.
    // The centre pivot puts the node's middle on that point.
    return build(room, std::move(name)).anchor(BottomLeft).pivot(Center).at(x, kRoomSize.y - y);
}

// The player belongs to the node, so the returned reference is good only for as long as the node
// lives.
engine::RigPlayer& rigNode(Node& node, const engine::Resources& resources, std::string_view rig) {
    auto& player = node.addComponent<engine::RigPlayer>();
    player.setRig(engine::RigData::load(resources, rig));
    return player;
}

// A round picture button with its caption under it; it grows under the pointer and pops when pressed.
TeskButton& roundButton(Node& column, std::string name, const std::string& picture, float y,
                        const std::string& caption, const UiContext& ui) {
    // bind writes the new component's address here while the chain runs, so the pointer is set by
    // the time the listener below copies it.
    TeskButton* button = nullptr;
    build(column, std::move(name)).anchor(Top).at(0, y).size(140, 140).with<engine::Image>("Images/ui/buttons/" + picture)
        .with<TeskButton>(ui).with<ScaleOnHover>().with<UiEffectsImageButtonClick>().bind(button).children([&](Node& b) {
            // The profile button passes an empty caption, because buildProfileCard puts its own,
            // taller text below it.
            if (caption.empty()) return;
            auto& text = TeskText::Create(caption, std::nullopt, b, "caption");
            text.setFontSize(26);
            text.setAlignment(engine::TextAlign::Center);
            text.node().rect().anchorAt(Bottom);
            // Held by its top at the button's bottom edge, the caption hangs 6 below the picture.
            // Its width of 236 is more than the button's 140 but still fits the 240 column.
            text.node().rect().pivot = Top;
            text.node().rect().sizeDelta = {236, 40};
            text.node().rect().anchoredPosition = {0, -6};
        });
    // The listener is held by the very button it points to, so the raw pointer does not outlast
    // its target.
    button->onClick.addListener([button] {
        if (auto* pop = button->node().getComponent<UiEffectsImageButtonClick>()) pop->StartAnimation();
    });
    return *button;
}

// A soft halo behind the button that is built next at the same place, breathing while shown.
engine::Ref<Node> glowBehind(Node& column, std::string name, float y) {
    // Hidden until setGlow shows it. At 260 across against the button's 140 it stands out 60 on
    // either side. It has to be built before its button, since later siblings are drawn on top.
    Node& glow = build(column, std::move(name)).anchor(Top).at(0, y + 40).size(260, 260).active(false)
                     .with<engine::Image>("Images/ui/glow-round").with<engine::Pulse>([](engine::Pulse& p) {
                         p.period = 1.2f;
                         p.peakScale = {1.12f, 1.12f};
                         p.peakAlpha = 0.55f;
                     }).node();
    return glow;
}

} // namespace

LittleHumanScreen& LittleHumanScreen::Create(Node& parent, const GameContext& context) {
    LittleHumanScreen* screen = nullptr;
    build(parent, "littleHumanScreen").stretch().with<LittleHumanScreen>(context.controller, context.resources(), context.ui())
        .bind(screen);
    // The listener holds a Ref rather than the pointer, so a level that starts after this screen
    // is gone does nothing here.
    context.game.onLevelStart.addListener([room = engine::Ref<LittleHumanScreen>(screen)](int) {
        if (room) room->onLevelStart();
    });
    return *screen;
}

LittleHumanScreen::LittleHumanScreen(TitleController& controller, const engine::Resources& resources, UiContext ui)
    : SwitchableScreen(std::move(ui)), controller_(controller), resources_(resources) {}

void LittleHumanScreen::awake() {
    SwitchableScreen::awake();
    buildRoom();
}

void LittleHumanScreen::buildRoom() {
    Node& screen = node();
    build(screen, "backdrop").stretch().with<engine::Panel>([](engine::Panel& p) { p.color = palette::deepTeal; });

    // The picture zooms inside the room's frame; its parent sits 512 left of the frame's centre
    // so that the picture rests at anchored x 512, where the drag bounds are measured from.
    build(screen, "room").anchor(Center).size(kRoomSize.x, kRoomSize.y).with<engine::RectMask>().children([&](Node& frame) {
        auto& camera = frame.addComponent<engine::effects::CameraEffect>();
        camera.background = palette::deepTeal;
        // The two offsets cancel, -512 + 512 = 0, so at rest the picture fills the frame exactly.
        // Both come from kRestPosition and have to change together.
        Node& zoomFrame = build(frame, "zoomFrame").stretch().at(-DragZoomBG::kRestPosition.x, 0);
        Node& room = build(zoomFrame, "zoomBG").stretch().at(DragZoomBG::kRestPosition.x, 0);
        auto& pinch = room.addComponent<PinchZoom>();
        // A zoom value is 150 divided by the scale, so the deepest scale of 1.5 gives 150 / 1.5 =
        // 100. The pinch and the double tap therefore share one limit.
        pinch.minZoom = PinchZoom::kUnzoomed / kZoomMax;
        DragZoomBG& view = room.addComponent<DragZoomBG>(controller_, context);
        view.zoomMax = kZoomMax;
        view.pinch = pinch;
        view.screen = *this;
        view.cameraEffect = camera;
        zoomBG = view;
        // Its distance below the picture sets the vertical bounds: at the double tap's zoom the
        // picture's edges stop at the frame's (YMax = -230, so 270 either way at 1.5).
        view.lowerBoundMarker = build(room, "lowerBound").at(0, -1254).size(0, 0).node();

        // Siblings are drawn in the order they are built, so the background has to come first and
        // the props of the endings last, over the rest of the picture.
        build(room, "background").stretch().with<engine::Image>(kRoomFolder + "background");
        build(room, "roomLayers").stretch().with<RoomLayersView>(roomLayers, resources_);

        RoomHugoFriendsAnimations* pals = nullptr;
        build(room, "friends").stretch().with<RoomHugoFriendsAnimations>(roomLayers).bind(pals);
        // Big enough to be seen on a phone, small enough to read as trembling.
        pals->shakePosM = 2000;
        // Pepper by the bed, Nugget on the rug, Mrs Fluff on the shelf's end.
        const engine::Vec2 rests[3] = {{600, 950}, {900, 960}, {1120, 700}};
        for (int i = 0; i < 3; ++i) {
            // The name serves twice, for the node and for the rig to load: i = 0 makes the node
            // "friend-1" with the rig "friend-1". The order of rests has to follow that numbering.
            std::string name = "friend-" + std::to_string(i + 1);
            pals->friends[i] = rigNode(inRoom(pals->node(), name, rests[i].x, rests[i].y), resources_, name);
        }
        // On the windowsill; the beam starts at its lamp and reaches into the room.
        pals->uvCarrier = inRoom(pals->node(), "uvCarrier", 330, 372).size(200, 200).children([&](Node& carrier) {
            // The beam's left edge is pinned 95% across and 46.5% up the 200 by 200 carrier, at
            // (190, 93). It starts with alpha 0, so it stays unseen until its colour is changed.
            build(carrier, "uvLight").anchor({0.95f, 0.465f}).pivot({0, 0.5f}).size(600, 300).with<engine::Image>(
                [](engine::Image& i) {
                    i.path = kRoomFolder + "uv-light";
                    i.color = engine::Color{1, 1, 1, 0};
                });
        }).with<engine::Image>(kRoomFolder + "uv-carrier").node();
        // One component with three holders: this screen refreshes it when the layers change, while
        // the controller and the zoom view reach the same friends through their own references.
        friends = *pals;
        controller_.roomFriendsAnimations = *pals;
        view.friends = *pals;

        Node& figure = inRoom(room, "chicken", 980, 1010).scale(0.8f);
        // The tap button is a child of this node, so hiding the figure takes away the pet and its
        // tap area together.
        chickenFigure = figure;
        engine::RigPlayer& pet = rigNode(figure, resources_, "chicken");
        chicken = figure.addComponent<ChickenPet>(controller_, engine::Ref<engine::RigPlayer>(pet));
        TeskButton* tap = nullptr;
        build(figure, "chickenButton").anchor(Center).pivot(Bottom).at(0, -20).size(320, 380).with<TeskButton>(context)
            .bind(tap);
        // The button's own sound is off, which leaves the response to a tap to ChickenReaction.
        tap->clicksound = false;
        tap->onClick.addListener([this] {
            if (ChickenPet* pet = chicken.get()) pet->ChickenReaction();
        });
        chickenButton = *tap;

        engine::RigPlayer& light = rigNode(build(room, "light").stretch(), resources_, "room-light");
        // A rig without this part, or a part without an image, is passed over and the light still
        // plays.
        if (engine::Node* glow = light.partNode("glow")) {
            if (auto* image = glow->getComponent<engine::Image>()) image->trimmed = true;
        }
        pals->lightAnimation = light;
        view.lightAnimation = light;

        // The game-over scenes' props, hidden until a scene shows them.
        build(room, "gameOver").stretch().children([&](Node& props) {
            winPopcorn = rigNode(inRoom(props, "winPopcorn", 330, 1040), resources_, "popcorn");
            failFeathers = rigNode(inRoom(props, "failFeathers", 720, 560), resources_, "feathers");
            winThumbsUp = rigNode(build(props, "winThumbsUp").anchor(Top).pivot(Center), resources_, "thumbs-up");
            failThumbsDown = rigNode(build(props, "failThumbsDown").anchor(Top).pivot(Center), resources_, "thumbs-down");
            for (Node* prop : {&winPopcorn->node(), &failFeathers->node(), &winThumbsUp->node(), &failThumbsDown->node()}) {
                prop->setActive(false);
            }
        });
    });

    // The way to the feed and the filters lies left of the room, the laptop right.
    // Beside the room at any width, so the buttons stay next to what they belong to.
    const float column = (kRoomSize.x + kColumnWidth) / 2;
    // (1440 + 240) / 2 puts each column's middle 840 from the centre, so it spans 720 to 960 and
    // its inner edge touches the room's frame. The anchors already run the full height of the
    // screen, which is why the height given here is 0.
    build(screen, "leftButtons").anchors({0.5f, 0}, {0.5f, 1}).at(-column, 0).size(kColumnWidth, 0).with<engine::Group>()
        .bind(leftColumn_).children([&](Node& column) {
        buildProfileCard(column);
        exitButton = roundButton(column, "exitButton", "exit", -380, "t(critical.main_screen.exit)", context);
        codingScreenButton = roundButton(column, "codingScreenButton", "coding", -560, "t(critical.main_screen.filters)", context);
        messageScreenGlow = glowBehind(column, "messageScreenGlow", -780);
        messagesScreenButton = roundButton(column, "messagesScreenButton", "messages", -780, "t(critical.main_screen.feed)", context);
    });
    build(screen, "rightButtons").anchors({0.5f, 0}, {0.5f, 1}).at(column, 0).size(kColumnWidth, 0).with<engine::Group>()
        .bind(rightColumn_).children([&](Node& column) {
        build(column, "daysCounter").anchor(Top).at(0, -60).size(230, 142).with<engine::Image>("Images/ui/days-counter")
            .bind(daysCounter_).children([&](Node& counter) {
                // The "8" only fills slot 0 until setDaysLeft writes the real number there.
                auto& days = TeskText::Create("t(critical.main_screen.days_left)", {{"8"}}, counter, "postsMeltdownText");
                days.color = palette::cyan;
                days.setFontSize(30);
                days.setBold(true);
                days.setAlignment(engine::TextAlign::Center);
                days.verticalAlign = engine::VerticalAlign::Middle;
                days.setWrapping(true);
                // The calendar page's number area, below its rings.
                days.node().rect().stretch();
                // The box shrinks from 230 by 142 to 210 by 98. Moving it down by 22, half of the
                // 44 taken off, leaves the whole gap at the top and none at the bottom.
                days.node().rect().sizeDelta = {-20, -44};
                days.node().rect().anchoredPosition = {0, -22};
                postsMeltdownText = days;
            });
        settingsButton = roundButton(column, "roomSettingsButton", "settings", -300, "t(critical.main_menu.settings)", context);
        codexGlow = glowBehind(column, "codexGlow", -560);
        codexButton = roundButton(column, "codexButton", "codex", -560, "t(critical.main_screen.codex)", context);
        laptopGlow = glowBehind(column, "laptopGlow", -780);
        laptopScreenButton = roundButton(column, "laptopScreenButton", "laptop", -780, "t(critical.main_screen.laptop)", context);
    });
    // The zoom view is created before the columns, so it can get the buttons only now. Assigned
    // while the room was being built, these references would still be empty.
    zoomBG->laptopButton = laptopScreenButton;
    zoomBG->exitButtonContainer = exitButton->node();
    zoomBG->laptopGlow = laptopGlow;
    // The row: filters, feed, room, laptop.
    codingScreenButton->onClick.addListener([this] { onCodingButton(); });
    messagesScreenButton->onClick.addListener([this] { onMessagesButton(); });
    laptopScreenButton->onClick.addListener([this] { onLaptopButton(); });
    codexButton->onClick.addListener([this] { onCodexButton(); });
    settingsButton->onClick.addListener([this] {
        if (SettingsModal* settings = controller_.settingsModal.get()) settings->Activate(false);
    });

    // The stats as the rounds report them, for whoever balances the levels.
    build(screen, "scoreDebugPanel").anchor(TopLeft).at(260, -20).size(520, 150).active(false)
        .with<engine::Panel>([](engine::Panel& p) {
            p.color = palette::deepTeal.withAlpha(0.92f);
            p.cornerRadius = 20;
        })
        .children([&](Node& panel) {
            // $0 to $6 are filled by position, so their order has to match the list in
            // showScoreDebug. The last one, the trigger, starts out empty.
            auto& text = TeskText::Create("paranoia $0 | good $1 | food $2\ndanger $3 | veg $4 | nut $5\n$6",
                                          {{"0", "0", "0", "0", "0", "0", ""}}, panel, "scoreDebugText");
            text.setFontSize(24);
            text.node().rect().stretch(16);
            scoreDebugText = text;
            TeskButton* close = nullptr;
            build(panel, "scoreDebugExitButton").anchor(TopRight).at(10, 10).size(70, 70)
                .with<engine::Image>("Images/ui/buttons/close").with<TeskButton>(context).bind(close);
            close->onClick.addListener([this] {
                context.playEffect(1);
                if (Node* panel = scoreDebugPanel.get()) panel->setActive(false);
            });
            scoreDebugExitButton = *close;
            scoreDebugPanel = panel;
        });
    // The handler sits on this screen's own node and so does not outlast the captured this. F4 is
    // taken whatever modifiers are held; other keys go to zoomKey, whose result tells whether the
    // key was used up.
    screen.addComponent<engine::KeyHandler>().onKey = [this](const engine::KeyEvent& key) {
        if (key.key == SDLK_F4) {
            if (Node* panel = scoreDebugPanel.get()) panel->setActive(!panel->activeSelf());
            return true;
        }
        return zoomKey(key);
    };
}

// Hugo's profile card above the way to the filters: his picture button and who he is this week.
void LittleHumanScreen::buildProfileCard(Node& column) {
    profileScreenGlow = glowBehind(column, "profileScreenGlow", -40);
    profileButton = roundButton(column, "profileButton", "profile", -40, "", context);
    auto& text = TeskText::Create("t(critical.main_screen.profile_01)", std::nullopt, column, "profileText");
    text.setFontSize(24);
    text.setWrapping(true);
    text.setAlignment(engine::TextAlign::Center);
    text.color = palette::cyan;
    text.node().rect().anchorAt(Top);
    text.node().rect().pivot = Top;
    text.node().rect().sizeDelta = {236, 200};
    // The button above covers 40 to 180 below the column's top, so text that starts at 190 clears
    // it by 10.
    text.node().rect().anchoredPosition = {0, -190};
    profileText = text;
    profileButton->onClick.addListener([this] {
        if (ProfileScreenModal* profile = controller_.profileScreenModal.get()) profile->Activate(false);
    });
}

void LittleHumanScreen::refreshProfile() {
    // Texts exist here for the numbers 1 to 5 as far as this method asks: level 0 gives profile_01
    // and level 7 gives profile_05. The dialog gets the same clamped number, so card and dialog
    // agree.
    const int level = std::clamp(controller_.level, 1, 5);
    if (TeskText* text = profileText.get()) text->TemplateText("t(critical.main_screen.profile_0" + std::to_string(level) + ")");
    if (ProfileScreenModal* profile = controller_.profileScreenModal.get()) profile->SetupLevel(level);
}

void LittleHumanScreen::onMessagesButton() {
    // While the intro tutorial runs, the feed opens at step 11 only; outside it this check lets
    // the press through.
    if (controller_.IntroTutorialRuns() && controller_.tutorialStep != 11) return;
    screenButton(-1, false);
    leaveTutorialEnd();
}

void LittleHumanScreen::onCodingButton() {
    // Unlike the feed and the laptop, the filters have no step at which a running tutorial opens
    // them.
    if (controller_.IntroTutorialRuns()) return;
    // The filters lie two places to the left, past the feed, hence -2; false brings the screen in
    // from the left to match.
    screenButton(-2, false);
    leaveTutorialEnd();
}

void LittleHumanScreen::onLaptopButton() {
    if (controller_.IntroTutorialRuns()) {
        // At step 31 the press also waits until the warning has been put away. A missing dialog,
        // or one whose Activated holds no value yet, counts as closed.
        const WarningModal* warning = controller_.warningModal.get();
        if (controller_.tutorialStep != 31 || (warning && warning->Activated.value_or(false))) return;
    }
    setGlow(RoomGlow::Laptop, false);
    screenButton(1, true);
}

void LittleHumanScreen::onCodexButton() {
    // Steps up to 9 block the codex; from step 10 on it opens even while the tutorial is running.
    if (controller_.IntroTutorialRuns() && controller_.tutorialStep <= 9) return;
    if (CodexModal* codex = controller_.codexModal.get()) codex->Activate(false);
}

void LittleHumanScreen::leaveTutorialEnd() {
    // Both callers turn the press away earlier if the tutorial still runs at step 34, so the
    // clean-up happens once IntroTutorialRuns() is false while the step still reads 34.
    if (controller_.tutorialStep != 34) return;
    setGlow(RoomGlow::MessageScreen, false);
    if (LevelView* level = controller_.levelView) level->closeTutorialInstruction();
}

void LittleHumanScreen::setGlow(RoomGlow glow, bool shown) {
    // Indexed by the enum's value, so the order has to be that of RoomGlow: Profile 0, Codex 1,
    // MessageScreen 2, Laptop 3.
    const engine::Ref<Node>* refs[] = {&profileScreenGlow, &codexGlow, &messageScreenGlow, &laptopGlow};
    Node* node = refs[static_cast<int>(glow)]->get();
    // Asking for the state the glow already has changes nothing, so repeated calls do not restart
    // a pulse that is under way.
    if (!node || node->activeSelf() == shown) return;
    node->setActive(shown);
    if (auto* pulse = node->getComponent<engine::Pulse>(); pulse && shown) pulse->play();
}

void LittleHumanScreen::tutorialWarningClosed() {
    // A zoomed room first shows the whole room, whose unzoom lights the way itself.
    if (DragZoomBG* view = zoomBG.get(); view && view->zoomIn) {
        view->ZoomOut(false);
        view->ZoomInDeactivateBlocks();
    }
    // Harmless if the unzoom has already lit the laptop, because setGlow ignores a state that is
    // already set.
    setGlow(RoomGlow::Laptop, true);
    if (LevelView* level = controller_.levelView) level->showTutorialInstruction("31");
}

bool LittleHumanScreen::glowShown(RoomGlow glow) const {
    // The same order as the table in setGlow; a new RoomGlow value needs an entry in both.
    const engine::Ref<Node>* refs[] = {&profileScreenGlow, &codexGlow, &messageScreenGlow, &laptopGlow};
    const Node* node = refs[static_cast<int>(glow)]->get();
    return node && node->activeSelf();
}

void LittleHumanScreen::start() {
    SwitchableScreen::start();
    // Sets the friends from the layers at once, without waiting for the first lateUpdate.
    if (RoomHugoFriendsAnimations* pals = friends.get()) pals->UpdateActiveHugoLayer();
}

void LittleHumanScreen::lateUpdate(float) {
    // friendsRevision_ starts at UINT64_MAX, which a counter from zero does not reach in practice,
    // so the first pass goes through. Several layer changes within a frame cost a single refresh,
    // as only the latest number is compared.
    if (friendsRevision_ == roomLayers.revision()) return;
    friendsRevision_ = roomLayers.revision();
    if (RoomHugoFriendsAnimations* pals = friends.get()) pals->UpdateActiveHugoLayer();
}

// + and - zoom, the arrows move a zoomed room (unzoomed, they are the row's and go on).
bool LittleHumanScreen::zoomKey(const engine::KeyEvent& key) {
    DragZoomBG* view = zoomBG.get();
    // Shift is left out of the mask because many keyboard layouts need it to type a plus. With
    // Ctrl, Alt or the GUI key held, the key is passed on untouched.
    if (!view || (key.modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return false;
    constexpr float kKeyZoom = 1.25f, kKeyPan = 80;
    switch (key.key) {
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
        // Only the sound hangs on zoomBy's answer. The key counts as used either way, so a press
        // that zooms nothing is not handed on.
        if (view->zoomBy(kKeyZoom)) context.playEffect(6); // the double tap's sounds
        return true;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        if (view->zoomBy(1 / kKeyZoom)) context.playEffect(7);
        return true;
    default: break;
    }
    if (!view->zoomIn) return false;
    switch (key.key) {
    // The picture moves against the arrow: left shifts it 80 to the right, which brings its left
    // part into view. Up likewise lowers the picture to show what is higher.
    case SDLK_LEFT: view->pan({kKeyPan, 0}); return true;
    case SDLK_RIGHT: view->pan({-kKeyPan, 0}); return true;
    case SDLK_UP: view->pan({0, -kKeyPan}); return true;
    case SDLK_DOWN: view->pan({0, kKeyPan}); return true;
    default: return false;
    }
}

bool LittleHumanScreen::showScreen(int steps, bool swipeLeft) {
    const SwitchableScreen* from = this;
    SwitchableScreen* target = nullptr;
    // With -2 the left neighbour is asked for twice. If the row ends after the first, target
    // becomes null and the loop stops, so a walk cut short does not open the nearer screen. Zero
    // steps leave target null as well and report failure.
    for (int i = 0; i < std::abs(steps) && from; ++i) from = target = from->Neighbour(steps > 0);
    if (!target) {
        engine::Log::errorf("LittleHumanScreen: no screen ", steps, " places along the row - the room stays");
        return false;
    }
    target->Activate(false, swipeLeft);
    return true;
}

void LittleHumanScreen::screenButton(int steps, bool swipeLeft) {
    // Raised before the screens change, so that swipes are held from the start. When no screen was
    // found there is no transition to wait for, and the flag drops at once instead of holding
    // swipes for good.
    screenClickInProgress = true;
    context.playEffect(0);
    if (!showScreen(steps, swipeLeft)) screenClickInProgress = false;
    else screenClick_ = startRoutine(releaseScreenClick());
}

engine::Routine LittleHumanScreen::releaseScreenClick() {
    co_await engine::wait(transitionDuration);
    screenClickInProgress = false;
}

void LittleHumanScreen::SwipeToNextScreen(bool swipeLeft) {
    engine::Log::infof("LittleHumanScreen: SwipeToNextScreen | swipe left: ", swipeLeft ? "True" : "False");
    showScreen(swipeLeft ? 1 : -1, swipeLeft);
}

void LittleHumanScreen::Activate(bool instant, bool swipeLeft) {
    // The state is compared before and after the base call, so the work below happens only when
    // the screen really goes from closed to open. A repeated Activate leaves the player's zoom and
    // the sound alone.
    const bool wasActive = activatedInspectorInfo;
    SwitchableScreen::Activate(instant, swipeLeft);
    if (wasActive || !activatedInspectorInfo) return;
    if (DragZoomBG* view = zoomBG.get()) view->ResetView();
    // A continued game learns its level after the start.
    refreshProfile();
    if (Music* music = context.music.get(); music && music->trackVoice.isPlaying()) {
        // This may be the fade that Deactivate began. Left alive, its completion would stop the
        // voice that this opening is about to start.
        music->MuteOldLineTweener.kill();
        music->trackVoice.stop();
    }
    // Drops a routine still waiting from an earlier opening, so that only the latest one starts
    // the sound and sets the settings button.
    stopRoutine(afterActivation_);
    afterActivation_ = startRoutine(afterActivation());
}

engine::Routine LittleHumanScreen::afterActivation() {
    // One frame later the checks below read the tutorial and game-over state as it stands after
    // the rest of the activation has run.
    co_await engine::nextFrame();
    if (!controller_.gameOverSwipeBlock) PlayAmbientChicEffect();
    // The intro tutorial keeps the player on its path.
    if (TeskButton* settings = settingsButton.get()) settings->node().setActive(!controller_.IntroTutorialRuns() && !controller_.gameOverSwipeBlock);
}

void LittleHumanScreen::Deactivate(bool instant, bool swipeLeft) {
    const bool wasActive = activatedInspectorInfo;
    SwitchableScreen::Deactivate(instant, swipeLeft);
    // Goes on only when the screen really went from open to closed, so a second Deactivate does
    // not start the fade over.
    if (!wasActive || activatedInspectorInfo) return;
    Music* music = context.music.get();
    if (!music || !music->trackVoice.isPlaying()) return;
    music->MuteOldLineTweener.kill();
    // Runs from the voice's usual level down to -80 and stops the track only at the end, so the
    // sound does not break off. The older fade is killed first, or two would drive volVoice at
    // once.
    music->MuteOldLineTweener = music->FadeLevel("volVoice", music->topVoicedB + music->VoiceBoostdB, -80, 1);
    // The completion runs later, when Music may be gone, so it keeps a Ref and looks it up again.
    engine::Ref<Music> owner(*music);
    music->MuteOldLineTweener.onComplete([owner] {
        if (Music* m = owner.get()) m->trackVoice.stop();
    });
}

void LittleHumanScreen::PlayAmbientChicEffect() {
    std::optional<std::string> clip = roomLayers.ambientChickClip();
    Music* music = context.music.get();
    // No clip for the room's present look, no Music or the setting switched off each mean silence.
    // The setting asked for is "music", although the clip plays as a voice.
    if (!clip || !music || !context.isOn("music")) return;
    if (engine::ClipPtr sound = music->LoadVoice(*clip)) music->PlayVoice(std::move(sound), false);
}

void LittleHumanScreen::setDaysLeft(int days) {
    if (TeskText* text = postsMeltdownText.get()) text->SetTemplateValue(days, 0);
}

void LittleHumanScreen::showScoreDebug(const scoreData& score, const std::string& trigger) {
    if (TeskText* text = scoreDebugText.get()) {
        text->SetTemplateValues({std::to_string(score.paranoia), std::to_string(score.good), std::to_string(score.food),
                                 std::to_string(score.danger), std::to_string(score.veg), std::to_string(score.nut),
                                 trigger});
    }
}

void LittleHumanScreen::onLevelStart() {
    // Undoes hideChicken, and comes before the idle reset so that the pet is reset on an active
    // node.
    if (Node* figure = chickenFigure.get()) figure->setActive(true);
    refreshProfile();
    // All four go out first, so that no highlight is carried over from the level before; the
    // profile's may then be lit again.
    for (RoomGlow glow : {RoomGlow::Profile, RoomGlow::Codex, RoomGlow::MessageScreen, RoomGlow::Laptop}) setGlow(glow, false);
    // Hugo's later weeks start with a look at who he is now.
    if (controller_.level == 2 || controller_.level == 3) setGlow(RoomGlow::Profile, true);
    if (ChickenPet* pet = chicken.get()) pet->ChickenIdleResetHandler();
    setGameOverButtons(false);
}

void LittleHumanScreen::hideChicken() {
    if (Node* figure = chickenFigure.get()) figure->setActive(false);
}

void LittleHumanScreen::setGameOverButtons(bool gameOver) {
    // These five stay in view but take no presses, while settings and exit below are removed from
    // view. The chicken's button is not in the list and keeps its state.
    for (const auto& button : {codingScreenButton, messagesScreenButton, laptopScreenButton, codexButton, profileButton}) {
        if (TeskButton* b = button.get()) b->interactable = !gameOver;
    }
    // Resting buttons look it; the days counter and the profile's caption make room for the ending's banner.
    for (engine::Group* column : {leftColumn_, rightColumn_}) {
        // The group's alpha applies to the whole column, so 0.4 dims buttons and captions alike
        // and 1 brings them back.
        if (column) column->alpha = gameOver ? 0.4f : 1.f;
    }
    if (daysCounter_) daysCounter_->setActive(!gameOver);
    if (TeskText* caption = profileText.get()) caption->node().setActive(!gameOver);
    if (TeskButton* settings = settingsButton.get()) settings->node().setActive(!gameOver);
    if (TeskButton* exit = exitButton.get()) exit->node().setActive(!gameOver);
}

} // namespace game
