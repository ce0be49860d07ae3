/*
 * Builds the laptop's list and keeps it in step with the level. Create adds the component and
 * hooks it to level starts, which empty the list; CreateLaptopMessage then adds an entry for a
 * message or blog post, and a click on it goes through openFullText to the shared pop-up. Activate
 * resets the scroll position and starts delayedStart, which moves the tutorial from step 31 to 32,
 * the step at which openFullText lets message 001 open. awake must have run before the list is
 * filled, reset or shown, since it stores the widgets they use.
 */
#include "game/laptop/LaptopScreen.hpp"

#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/ui/Build.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/VerticalLayout.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/feed/MessageCatalogue.hpp"
#include "game/feed/MessageFullTextModal.hpp"
#include "game/feed/MessageRow.hpp"
#include "game/i18n/Services.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/ui/HoverEffects.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TextButton.hpp"

namespace game {
namespace {

constexpr float kEntryHeight = 240;

TeskText& line(engine::Node& parent, const char* name, float top, float height, float size, engine::Color color, bool wrap) {
    using namespace engine::ui;
    TeskText* text = nullptr;
    // `top` is measured downwards, hence the minus sign. The anchors stretch across the parent, so
    // the negative width is what is taken off it: 214 on the left and 150 on the right, which
    // leaves 1036 of a parent 1400 wide.
    build(parent, name).anchors({0, 1}, {1, 1}).pivot(TopLeft).at(214, -top).size(-214 - 150, height).with<TeskText>([&](TeskText& t) {
        t.setFontSize(size);
        t.setWrapping(wrap);
        t.overflow = engine::TextOverflow::Truncate;
        t.color = color;
    }).bind(text);
    return *text;
}

std::string profileKey(int level) { return "critical.profile.name_" + idName(level); }

} // namespace

LaptopScreen::LaptopScreen(UiContext ui, TitleController& controller) : SwitchableScreen(std::move(ui)), controller_(controller) {}

LaptopScreen& LaptopScreen::Create(engine::Node& screens, GameContext& game) {
    engine::Node& node = screens.addChild("LaptopScreen");
    node.rect().stretch();
    auto& screen = node.addComponent<LaptopScreen>(game.ui(), game.controller);
    // messagesScroll is set in awake, so addComponent must have run it by this line.
    screen.messagesScroll->followFocus = &game.input();
    engine::Ref<LaptopScreen> self(&screen);
    // The level number is ignored because ResetForLevel reads controller_.level, which must
    // already be the new one when the event fires. The Ref guards against a screen destroyed
    // before the event.
    game.game.onLevelStart.addListener([self](int) {
        if (self) self->ResetForLevel();
    });
    return screen;
}

std::string LaptopScreen::EmotePicture(const std::string& react) {
    if (react == "angry") return "Images/laptop/emoji-angry";
    if (react == "like") return "Images/laptop/emoji-smile";
    if (react == "heart") return "Images/laptop/emoji-heart";
    return "Images/laptop/emoji-balanced";
}

void LaptopScreen::awake() {
    using namespace engine::ui;
    SwitchableScreen::awake();
    build(node(), "background").stretch().with<engine::Panel>([](engine::Panel& p) { p.color = palette::deepTeal; });
    // The frame's screen is 160..1760 x 90..940 of its 1920 x 1080.
    build(node(), "frame").anchor(Center).size(1920, 1080).with<engine::Image>("Images/laptop/frame").children([&](engine::Node& frame) {
        // 1760 - 160 gives the width 1600 and 940 - 90 the height 850; y is negative because
        // upwards is positive.
        build(frame, "screen").anchor(TopLeft).at(160, -90).size(1600, 850).children([&](engine::Node& screen) {
            build(screen, "header").anchors({0, 1}, {1, 1}).pivot(Top).at(0, -20).size(-80, 60).with<TeskText>([](TeskText& t) {
                t.setFontSize(40);
                t.setAlignment(engine::TextAlign::Center);
                t.color = palette::cyan;
                t.TemplateText("<b>t(critical.laptop_screen.header)</b>");
            });
            build(screen, "profileName").anchors({0, 1}, {1, 1}).pivot(Top).at(0, -80).size(-80, 44).with<TeskText>([&](TeskText& t) {
                t.setFontSize(30);
                t.setAlignment(engine::TextAlign::Center);
                t.color = palette::grey;
                profileName = t;
            });
            // The top edge lies 140 below the screen's and the height is 850 - 160 = 690, which
            // leaves 20 free at the bottom.
            engine::Node& viewport = build(screen, "messagesParent").anchors({0, 0}, {1, 1}).pivot(Top).at(0, -140).size(0, -160);
            messagesScroll = engine::addScrollList(viewport);
            messagesScroll->ends = engine::ScrollView::Ends::Clamped;
            auto& list = *messagesScroll->content->getComponent<engine::VerticalLayout>();
            list.spacing = 20;
            list.padding = {100, 100, 10, 20};
        });
    });
    TextButton& exit = TextButton::CreatePicture(node(), "laptopExitButton", "Images/ui/buttons/exit", context);
    exit.node().rect().anchorAt(TopRight);
    exit.node().rect().pivot = TopRight;
    exit.node().rect().anchoredPosition = {-40, -40};
    exitButton = exit;
    TextButton& tutorial = TextButton::CreatePicture(node(), "laptopTutorialButton", "Images/ui/buttons/tutorial", context);
    tutorial.node().rect().anchorAt(TopRight);
    tutorial.node().rect().pivot = TopRight;
    tutorial.node().rect().anchoredPosition = {-40, -200};
    tutorialButton = tutorial;
    fullTextPopUp = MessageFullTextModal::Create(node(), "laptopFullTextPopUp", context, MessageFullTextModal::Variant::Laptop);

    engine::Ref<LaptopScreen> self(this);
    // The button reports a right swipe to the controller instead of switching screens itself, so
    // leaving stays under the controller's handling of swipes.
    exitButton->onClick.addListener([self] {
        if (self) self->controller_.SwipeDetected({1, 0});
    });
    tutorialButton->onClick.addListener([self] {
        if (!self) return;
        if (MessageConfirmModal* confirm = self->controller_.messageModalWhite.get()) {
            confirm->SetupMessage("laptopTutorial");
            confirm->Activate(false);
        }
    });
    // Page Up and Page Down return false without reaching the list; other keys are offered to it
    // and its answer is passed back.
    node().addComponent<engine::KeyHandler>().onKey = [self](const engine::KeyEvent& e) {
        if (!self || e.key == SDLK_PAGEUP || e.key == SDLK_PAGEDOWN) return false;
        return self->messagesScroll->scrollByKey(e.key);
    };
}

void LaptopScreen::ResetForLevel() {
    // A continued game too: its entries are rebuilt from the save.
    for (auto& handle : messageLists) {
        if (handle.entry) handle.entry->destroy();
    }
    messageLists.clear();
    // The pop-up may still show a message of the level before, so it closes at once.
    fullTextPopUp->Deactivate(true);
    profileName->TemplateText("t(" + profileKey(controller_.level) + ")");
}

void LaptopScreen::CreateLaptopMessage(int messageOrderOfAppearance, int blogID) {
    using namespace engine::ui;
    // A negative position means a blog post and blogID is used; otherwise blogID is ignored and
    // the id comes from the controller's list.
    const bool blog = messageOrderOfAppearance < 0;
    int id = blogID;
    if (!blog) {
        // With five messages the positions 0 to 4 pass; a position beyond them is logged and adds
        // no entry.
        if (messageOrderOfAppearance >= static_cast<int>(controller_.messages.size())) {
            engine::Log::errorf("CreateLaptopMessage: no message at ", messageOrderOfAppearance, " | messages: ", controller_.messages.size());
            return;
        }
        id = controller_.messages[static_cast<size_t>(messageOrderOfAppearance)]->id;
    }
    const std::string key = idKey(id);
    const I18n& table = Services::i18n();
    if (!table.Get(MessageCatalogue::Key(id, "headline"))) {
        engine::Log::errorf("CreateLaptopMessage: message ", id, " is missing from the table - it shows its missing-key texts");
    }
    LaptopMessageObjectsHandle handle;
    handle.messageID = id;
    engine::Node& entry = build(*messagesScroll->content, idName(id) + " message")
                              .with<engine::LayoutElement>([](engine::LayoutElement& e) { e.preferredHeight = kEntryHeight; })
                              .with<engine::Image>(blog ? "Images/laptop/entry-blog" : "Images/laptop/entry")
                              .with<TeskButton>(context)
                              .with<ScaleOnHover>([](ScaleOnHover& s) { s.scaleCoef = 1.02f; });
    // New nodes go to the front of the list while messageLists grows at the back, so the two run
    // in opposite order.
    entry.setAsFirstSibling();
    handle.entry = entry;
    build(entry, "mainImage").anchor(Left).at(31, 0).size(128, 128).with<engine::Image>([&](engine::Image& i) {
        i.path = "Images/laptop/" + MessageCatalogue::MediumPicture(table.GetSafe(MessageCatalogue::Key(id, "medium")));
        handle.mainImage = i;
    });
    const engine::Color ink = palette::teal, quiet = palette::teal.withAlpha(0.7f);
    handle.headlineText = line(entry, "headline", 22, 50, 34, ink, false);
    handle.headlineText->TemplateText("</u><b>t(msgs2." + key + ".headline)</b>");
    handle.authorText = line(entry, "author", 74, 38, 28, quiet, false);
    // A blog post has the level's profile name as its author, from the same key as the profile
    // line above the list; a message brings its own.
    handle.authorText->TemplateText(blog ? "</u>t(" + profileKey(controller_.level) + ")" : "</u>t(msgs2." + key + ".author)");
    handle.firstlineText = line(entry, "firstline", 114, 74, 27, ink, true);
    handle.firstlineText->TemplateText("</u>t(msgs2." + key + ".text)");
    if (!blog) {
        build(entry, "emote").anchor(TopRight).at(-34, -28).size(96, 96).with<engine::Image>([&](engine::Image& i) {
            i.path = EmotePicture(table.GetSafe(MessageCatalogue::Key(id, "react01")));
            handle.emoteImage = i;
        });
        // Without a comment no line is made and comment01Text stays empty. An entry with one also
        // sets warning1stComment, which nothing in this class clears again.
        if (!table.GetSafe(MessageCatalogue::Key(id, "comment01")).empty()) {
            controller_.warning1stComment = true;
            handle.comment01Text = line(entry, "comment01", 192, 38, 26, quiet, false);
            handle.comment01Text->TemplateText("</u><i>t(msgs2." + key + ".comment01)</i>");
        }
    }
    engine::Ref<LaptopScreen> self(this);
    // id is captured by value, as the handle is moved into the vector below.
    entry.getComponent<TeskButton>()->onClick.addListener([self, id] {
        if (self) self->openFullText(id);
    });
    messageLists.push_back(std::move(handle));
}

void LaptopScreen::openFullText(int id) {
    const std::string key = idKey(id);
    // While the intro tutorial runs, clicks are ignored unless it is at step 32 and the entry is
    // message 001, so the player can't open another text ahead of it.
    if (controller_.IntroTutorialRuns() && (controller_.tutorialStep != 32 || key != "001")) return;
    fullTextPopUp->SetupMessage(key, true, controller_.level);
    fullTextPopUp->Activate(false);
}

void LaptopScreen::Activate(bool instant, bool swipeLeft) {
    SwitchableScreen::Activate(instant, swipeLeft);
    // Coming in starts at this same position of the list, wherever it was left.
    messagesScroll->setNormalizedPosition(1);
    // Leaving and returning within the half second would otherwise leave two routines running,
    // both acting on the tutorial step.
    stopRoutine(delayedStart_);
    delayedStart_ = startRoutine(delayedStart());
}

engine::Routine LaptopScreen::delayedStart() {
    TitleController& c = controller_;
    const bool intro = c.IntroTutorialRuns();
    // Set both ways on each visit, so the buttons hidden during the intro come back afterwards.
    exitButton->node().setActive(!intro);
    tutorialButton->node().setActive(!intro);
    LevelView* level = c.levelView;
    if (intro) {
        if (level) level->closeTutorialInstruction();
        if (LittleHumanScreen* room = c.littleHumanScreen.get()) room->setGlow(RoomGlow::Laptop, false);
    }
    co_await engine::wait(0.5f);
    // Asked again instead of using `intro`, because the tutorial can move on during the wait. The
    // step must change to 32 before openFullText will accept message 001.
    if (c.IntroTutorialRuns() && c.tutorialStep == 31) {
        c.tutorialStep = 32;
        if (level) level->showTutorialInstruction("32");
    }
    if (c.tutorialStep == 34) {
        if (LittleHumanScreen* room = c.littleHumanScreen.get()) room->setGlow(RoomGlow::MessageScreen, false);
        if (level) level->closeTutorialInstruction();
    }
}

void LaptopScreen::SwipeToNextScreen(bool swipeLeft) {
    engine::Log::infof("LaptopScreen: SwipeToNextScreen | swipeLeft: ", swipeLeft ? "True" : "False");
    KillTweensOnExit();
    if (swipeLeft) return;
    if (SwitchableScreen* room = Neighbour(false)) room->Activate(false, false);
}

void LaptopScreen::KillTweensOnExit() {
    fp_repeat = 1;
    fp_repeat_max = 2;
}

// An unset Activated counts as closed, and so does a missing pop-up.
bool LaptopScreen::fullTextOpen() const { return fullTextPopUp && fullTextPopUp->Activated.value_or(false); }

} // namespace game
