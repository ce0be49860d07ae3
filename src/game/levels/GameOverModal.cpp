/*
 * Shows the won or lost dialog at the end of a level while a scene of rig animations plays in the
 * room. SetupMessage fills the texts, may unlock the next level after a win and calls Activate,
 * which brings the dialog in and starts playScene. Confirm hands over to the Mother of Hens dialog
 * and calls Deactivate, whose last steps stop the tweens and put the thumbs back. win_ is set at
 * construction and selects colours, texts and scene. The banner and the week page take turns: one
 * is hidden while the other shows.
 */
#include "game/levels/GameOverModal.hpp"

#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Panel.hpp"
#include "engine/rig/RigPlayer.hpp"
#include "engine/ui/Build.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/levels/HugosWeekPage.hpp"
#include "game/levels/LevelUnlock.hpp"
#include "game/levels/MotherOfHensModal.hpp"
#include "game/room/ChickenPet.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

namespace game {
namespace {

using namespace engine::ui;
using engine::Node;

// A loss is told on a warm red: its white header and dark red message both read there.
constexpr engine::Color kLossBanner = engine::Color::rgb(0xDE5447);

using Rig = engine::Ref<engine::RigPlayer>;

// A rig without the animation logs it once and the scene goes on without it.
void play(const Rig& rig, const char* animation, bool loop) {
    if (rig) rig->setAnimation(0, animation, loop);
}
void empty(const Rig& rig) {
    if (rig) rig->clearTrack(0);
}
void showProp(const Rig& rig, bool shown) {
    if (rig) rig->node().setActive(shown);
}

} // namespace

GameOverModal& GameOverModal::Create(Node& parent, std::string name, const GameContext& context, bool win) {
    GameOverModal* modal = nullptr;
    build(parent, std::move(name)).stretch().with<GameOverModal>(context.controller, context.ui(), win).bind(modal);
    return *modal;
}

GameOverModal::GameOverModal(TitleController& controller, UiContext ui, bool win)
    : View(std::move(ui)), controller_(controller), win_(win) {}

void GameOverModal::awake() {
    View::awake();
    buildDialog();
    setDrawn(false, false);
    group().alpha = 0;
    group().interactable = false;
}

void GameOverModal::buildDialog() {
    Node& root = node();
    build(root, "bg").anchor(Top).at(0, -24).size(1550, 240).with<engine::Panel>([this](engine::Panel& p) {
        p.color = win_ ? palette::deepTeal.withAlpha(0.96f) : kLossBanner;
        p.cornerRadius = 36;
        p.borderWidth = 5;
        p.borderColor = win_ ? palette::mint : palette::lossRed;
    }).children([&](Node& banner) {
        auto& text = TeskText::Create("", std::nullopt, banner, "messageText");
        text.setFontSize(34);
        text.setAlignment(engine::TextAlign::Center);
        text.verticalAlign = engine::VerticalAlign::Middle;
        text.setWrapping(true);
        text.node().rect().anchorAt(Center);
        text.node().rect().sizeDelta = {1350, 140};
        if (!win_) text.color = engine::Color::rgb(0xFFFFFF);
        messageText = text;
        bg = banner;
    });

    // Beside the thumbs, which bob in the middle under the banner.
    auto& ok = TextButton::Create(root, "okButton", "", context, {420, 104});
    ok.node().rect().anchorAt(Top);
    ok.node().rect().anchoredPosition = {380, -340};
    ok.onClick.addListener([this] { Confirm(); });
    okButton = ok;
    okText = ok.text;
    auto& weekOpen = TextButton::Create(root, "weekButton", "t(critical.week.open)", context, {420, 104});
    weekOpen.node().rect().anchorAt(Top);
    weekOpen.node().rect().anchoredPosition = {-380, -340};
    weekOpen.onClick.addListener([this] {
        context.playEffect(0);
        for (Node* n : {bg.get(), okButton ? &okButton->node() : nullptr, weekButton ? &weekButton->node() : nullptr}) {
            if (n) n->setActive(false);
        }
        if (HugosWeekPage* page = week.get()) {
            page->node().setActive(true);
            page->Show(controller_.hugosWeek);
        }
    });
    weekButton = weekOpen;

    HugosWeekPage* page = nullptr;
    build(root, "week").active(false).with<HugosWeekPage>(context).bind(page);
    // "continue" does what the OK button does; another action, such as "back" from cancelByKey,
    // returns to the banner.
    page->onAction.addListener([this](const std::string& action) {
        if (action == "continue") {
            Confirm();
            return;
        }
        context.playEffect(1);
        if (HugosWeekPage* p = week.get()) p->node().setActive(false);
        for (Node* n : {bg.get(), okButton ? &okButton->node() : nullptr, weekButton ? &weekButton->node() : nullptr}) {
            if (n) n->setActive(true);
        }
    });
    week = *page;
}

LittleHumanScreen* GameOverModal::room() const { return controller_.littleHumanScreen.get(); }

void GameOverModal::SetupMessage(const std::string& key) {
    contextKey = key;
    auto setting = controller_.NewSettings.find("language");
    const bool hungarian = setting != controller_.NewSettings.end() && setting->second == "hu";
    // Banner and text width grow together so a margin stays on both sides: 1550 and 1350 leave 100
    // each, as do 1800 and 1600, while 1650 and 1415 leave 117.5. The defaults are applied again
    // on each call, which undoes a wider size from an earlier message.
    engine::Vec2 banner{1550, 240}, text{1350, 140};
    if (hungarian && key == "GONatureBad") banner = {1800, 240}, text = {1600, 140};
    else if (hungarian && (key == "GONatureGood" || key == "GOAntiChicken")) banner = {1650, 240}, text = {1415, 140};
    if (Node* b = bg.get()) b->rect().sizeDelta = banner;
    if (TeskText* message = messageText.get()) {
        message->node().rect().sizeDelta = text;
        if (hungarian) message->origWidth = text.x;
        const std::string info = "info." + key + ".";
        // The closing </c2> serves both outcomes, since it stands for </color> in the custom tags
        // and so also ends the plain <color=#ffffff> of a loss. With key GONatureBad the parts are
        // t(info.GONatureBad.header) and t(info.GONatureBad.message).
        message->SetAll("</u>" + std::string(win_ ? "<c2>" : "<color=#ffffff>") + "t(" + info + "header)" +
                            "</c2>\n<size=25%> </size>\n" + (win_ ? "" : "<color=#2D060C>") + "t(" + info + "message)",
                        std::vector<std::string>{});
    }
    const std::string okLabel = "</u>t(info." + key + ".ok)";
    if (TeskText* label = okText.get()) label->SetAll(okLabel, std::vector<std::string>{});
    if (HugosWeekPage* page = week.get()) {
        // The page's "continue" action ends in Confirm as well, so its button carries the same
        // label as OK.
        if (TextButton* next = page->continueButton.get(); next && next->text) next->text->SetAll(okLabel, std::vector<std::string>{});
    }
    // Settings change only when the level just won is the one NextLevel names, so winning another
    // level writes nothing.
    if (controller_.gameOverWin && NextLevel(controller_.NewSettings) == controller_.level) {
        UnlockNextLevel(controller_.NewSettings);
        controller_.WriteGameSettings();
    }
    Activate(false);
}

void GameOverModal::Activate(bool instant) {
    // A second call while the dialog is up leaves the fade and the scene alone.
    if (activated) return;
    activated = true;
    setDrawn(true, true);
    group().interactable = true;
    group().alpha = instant ? 1.f : 0.f;
    if (!instant) engine::tween::fade(group(), 1, ActivationDelay).id(this);
    // Leaving through the week page's "continue" keeps that page up and the banner hidden, so both
    // are put back before the next showing.
    if (HugosWeekPage* page = week.get()) page->node().setActive(false);
    for (Node* n : {bg.get(), okButton ? &okButton->node() : nullptr, weekButton ? &weekButton->node() : nullptr}) {
        if (n) n->setActive(true);
    }
    restThumbs();
    // Two scenes at once would fight over the same rigs and tweens.
    if (!isRunning(sequence_)) sequence_ = startRoutine(playScene());
    if (LittleHumanScreen* r = room()) r->setGameOverButtons(true);
}

void GameOverModal::Deactivate(bool instant) {
    if (!activated) return;
    // Cleared at once, not after the fade, so a second call during the fade returns early.
    activated = false;
    // Shared by the instant and the faded way out. The fade can outlast the dialog, hence the Ref
    // instead of a bare this.
    auto done = [self = engine::Ref<GameOverModal>(this)] {
        GameOverModal* m = self.get();
        if (!m) return;
        m->hideAfterFade();
        m->group().alpha = 0;
        // Both tweens write the thumb's y position, so they end before restThumbs sets it.
        m->bobbing_.kill();
        m->exit_.kill();
        m->restThumbs();
        if (LittleHumanScreen* r = m->room()) r->setGameOverButtons(false);
        m->sequence_ = {};
    };
    if (instant) {
        done();
        return;
    }
    engine::tween::fade(group(), 0, ActivationDelay).id(this).onComplete(done);
}

// Cancelling does not skip the hand-over: from the week page it goes back to the banner, and from
// the banner it confirms.
void GameOverModal::cancelByKey() {
    HugosWeekPage* page = week.get();
    if (page && page->node().activeSelf()) page->onAction.invoke("back");
    else Confirm();
}

void GameOverModal::Confirm() {
    if (MotherOfHensModal* mother = controller_.motherOfHensModal.get()) {
        mother->SetupMessage("test");
        mother->Activate(false);
    } else {
        engine::Log::error("GameOverModal: no Mother of Hens dialog in the game - the dialog only closes");
    }
    Deactivate(false);
}

void GameOverModal::restThumbs() {
    LittleHumanScreen* r = room();
    if (!r) return;
    // Both thumbs are reset whatever the outcome, so neither keeps a position from an earlier
    // scene.
    for (auto [rig, rest] : {std::pair{r->winThumbsUp.get(), kThumbsUpRest}, {r->failThumbsDown.get(), kThumbsDownRest}}) {
        if (!rig) continue;
        rig->node().rect().anchoredPosition = {kThumbsX, rest};
        rig->node().rect().scale = {1, 1};
    }
}

// What sets a won week's scene apart from a lost one's; the steps and their timing are shared.
struct GameOverModal::Scene {
    const char* firstJump;
    engine::Ref<engine::RigPlayer> prop;
    bool propLoops;
    engine::Ref<engine::RigPlayer> thumb;
    float rest, exitY;
    // A won week's chicken jumps again and its popcorn stays through the hold; a lost week's
    // feathers settle before it.
    const char* secondJump;
    bool propThroughHold;
};

// The waits come to 2 + 1 + 3.5 + 0.5 = 7 seconds for either outcome, plus four single frames.
// Without a room there is nothing to animate and the routine ends at once.
engine::Routine GameOverModal::playScene() {
    LittleHumanScreen* r = room();
    if (!r) co_return;
    const Scene scene = win_ ? Scene{"jump-2", r->winPopcorn, true, r->winThumbsUp, kThumbsUpRest, kThumbsUpExit, "jump-1", true}
                             : Scene{"jump-3", r->failFeathers, false, r->failThumbsDown, kThumbsDownRest, kThumbsDownExit, nullptr, false};
    // The room can go away during a wait, so after the first one it is reached through this Ref
    // and not through r.
    engine::Ref<LittleHumanScreen> roomRef(*r);
    // Looked up anew for each jump, because the figure may have gone since the last one; an empty
    // Rig then makes play do nothing.
    auto chicken = [&] {
        Node* figure = roomRef ? roomRef->chickenFigure.get() : nullptr;
        return Rig(figure ? figure->getComponent<engine::RigPlayer>() : nullptr);
    };
    if (ChickenPet* pet = r->chicken.get()) pet->ChickeIdleStopHandler();
    const Rig& prop = scene.prop;
    const Rig& thumb = scene.thumb;

    play(chicken(), scene.firstJump, false);
    play(prop, "animation", scene.propLoops);
    // One frame passes between setting the animation and showing the prop, so its former pose
    // isn't seen. The thumb gets the same treatment.
    co_await engine::nextFrame();
    showProp(prop, true);
    co_await engine::wait(2);
    play(thumb, "animation", false);
    co_await engine::nextFrame();
    showProp(thumb, true);
    if (thumb) {
        // The bob swings between the thumb's rest height and that height plus the offset, and
        // repeats without end until it is killed below.
        bobbing_ = engine::tween::anchoredY(thumb->node(), ThumbsUpIdlePositionChnage + scene.rest, ThumbsUpIdleDuration)
                       .loops(-1, engine::LoopType::Yoyo)
                       .ease(engine::Ease::InOutCubic);
    }
    co_await engine::wait(1);
    if (scene.secondJump) play(chicken(), scene.secondJump, false);
    // A win clears the prop 6.5 seconds in, a loss after 3; the 3.5 second hold falls before or
    // after the clearing, so the thumb leaves at the same moment in both.
    if (scene.propThroughHold) co_await engine::wait(3.5f);
    empty(prop);
    co_await engine::nextFrame();
    showProp(prop, false);
    if (!scene.propThroughHold) co_await engine::wait(3.5f);
    if (thumb) exit_ = engine::tween::anchoredY(thumb->node(), scene.exitY, 0.5f);
    co_await engine::wait(0.5f);
    bobbing_.kill();
    empty(thumb);
    co_await engine::nextFrame();
    if (thumb) {
        showProp(thumb, false);
        // Back to rest while hidden, ready for the next showing.
        thumb->node().rect().anchoredPosition = {kThumbsX, scene.rest};
    }
    if (roomRef && roomRef->chicken) roomRef->chicken->ChickenIdleResetHandler();
}

} // namespace game
