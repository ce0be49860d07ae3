/*
 * Shows the feed screen, with filter switches on the left and message rows on the right, and
 * passes clicks on to the round or the title controller. awake builds the fixed parts once; each
 * Activate then runs delayedStart, which refreshes the filters, has the round rebuild its tags and
 * moves the intro tutorial on. The round holds the state of the rows in rounds->rows while rows_
 * holds their widgets, and one row number indexes both. A row needs createRow before fillRow,
 * restyleAsOldRow or UpdateGraphic can act on it, as these ignore numbers beyond rows_. Filters
 * work the same way: a slot number is shared by controller_.filters, the entries on screen and the
 * round's filterCheckBoxList.
 */
#include "game/feed/MessagesFilteringScreen.hpp"

#include "engine/effects/Pulse.hpp"
#include "engine/effects/SoftUnderlay.hpp"
#include "engine/input/Focus.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/ui/Build.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/VerticalLayout.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/LevelRules.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/feed/MessageFullTextModal.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/ui/ButtonShaderSwitch.hpp"
#include "game/ui/Palette.hpp"
#include "game/util/Util.hpp"

#include <algorithm>
#include <charconv>

namespace game {
namespace {

// The full height of the placeholder that openRowSpace puts at the top of the feed: 144.
constexpr float kRowSpace = 128 + 16;
constexpr float kLineHeight = 116;
// The entry picture (560 x 120) at the column's width.
constexpr float kFilterWidth = 480, kFilterHeight = 120 * kFilterWidth / 560;

// Fills the strip from 24 to 88 below the parent's top, so lists that start at 110 stay clear of
// it. The key is wrapped as t(key) for TemplateText to resolve.
TeskText& heading(engine::Node& parent, const char* name, const char* key) {
    using namespace engine::ui;
    TeskText* text = nullptr;
    build(parent, name).anchors({0, 1}, {1, 1}).pivot(Top).at(0, -24).size(0, 64).with<TeskText>([&](TeskText& t) {
        t.setFontSize(40);
        t.setCharacterSpacing(3);
        t.setAlignment(engine::TextAlign::Center);
        t.color = palette::cyan;
        t.TemplateText(std::string("<b>t(") + key + ")</b>");
    }).bind(text);
    return *text;
}

// A scrolling list under a heading: `top` below the parent's top to `bottom` above its bottom.
engine::ScrollView& list(engine::Node& parent, float top, float bottom, float spacing) {
    using namespace engine::ui;
    // The anchors stretch the viewport over the parent, so its height is the parent's less both
    // margins: in a 1080 high column, 110 and 190 leave 780.
    engine::Node& viewport = build(parent, "list").anchors({0, 0}, {1, 1}).pivot(Top).at(0, -top).size(0, -top - bottom);
    engine::ScrollView& scroll = engine::addScrollList(viewport);
    scroll.ends = engine::ScrollView::Ends::Clamped;
    scroll.content->getComponent<engine::VerticalLayout>()->spacing = spacing;
    return scroll;
}

} // namespace

MessagesFilteringScreen::MessagesFilteringScreen(UiContext ui, TitleController& controller)
    : SwitchableScreen(std::move(ui)), controller_(controller) {}

// Both scroll views are used straight after addComponent, so awake must have built the columns by
// then.
MessagesFilteringScreen& MessagesFilteringScreen::Create(engine::Node& screens, GameContext& game) {
    engine::Node& node = screens.addChild("MessagesFilteringScreen");
    node.rect().stretch();
    auto& screen = node.addComponent<MessagesFilteringScreen>(game.ui(), game.controller);
    screen.feedScroll->followFocus = &game.input();
    screen.filterScroll->followFocus = &game.input();
    engine::Ref<MessagesFilteringScreen> self(&screen);
    // The listener may outlive the screen, so it holds a Ref and tests it first. The pop-up closes
    // and the filters refresh at each level start, but messages load only for a level other than
    // -1 and while no round is running.
    game.game.onLevelStart.addListener([self](int level) {
        if (!self) return;
        self->fullTextPopUp->Deactivate(true);
        self->RefreshFilterList();
        if (level != -1 && !self->roundLoading()) self->rounds->LoadMessages(self->rounds->loadMessagesBatchSize, true);
    });
    return screen;
}

void MessagesFilteringScreen::awake() {
    using namespace engine::ui;
    SwitchableScreen::awake();
    // Created before the columns and the click listeners, which reach the round through this
    // member when they run.
    rounds = node().addComponent<MessageRounds>(controller_, *this);
    build(node(), "background").stretch().with<engine::Panel>([](engine::Panel& p) { p.color = palette::teal; });
    buildFilterColumn(node());
    buildFeedColumn(node());

    TextButton& exit = TextButton::CreatePicture(node(), "feedExitButton", "Images/ui/buttons/exit", context);
    exit.node().rect().anchorAt(TopRight);
    exit.node().rect().pivot = TopRight;
    exit.node().rect().anchoredPosition = {-40, -40};
    exitButton = exit;
    TextButton& tutorial = TextButton::CreatePicture(node(), "feedTutorialButton", "Images/ui/buttons/tutorial", context);
    tutorial.node().rect().anchorAt(TopRight);
    tutorial.node().rect().pivot = TopRight;
    tutorial.node().rect().anchoredPosition = {-40, -200};
    tutorialButton = tutorial;

    // Starts inactive. Added after the columns and buttons but before the pop-up, it comes between
    // them in child order.
    tutorialRaycastBlock = build(node(), "tutorialRaycastBlock").stretch().with<engine::HitBlocker>().active(false).node();
    fullTextPopUp = MessageFullTextModal::Create(node(), "fullTextPopUp", context, MessageFullTextModal::Variant::Feed);

    engine::Ref<MessagesFilteringScreen> self(this);
    // Both side buttons go through the controller's swipe handling instead of activating a screen
    // themselves, so a click and a swipe take the same path.
    exitButton->onClick.addListener([self] {
        if (self) self->controller_.SwipeDetected({-1, 0});
    });
    codingButton->onClick.addListener([self] {
        if (self) self->controller_.SwipeDetected({1, 0});
    });
    tutorialButton->onClick.addListener([self] {
        if (self) self->OnTutorialButton();
    });
    loadButton->onClick.addListener([self] {
        if (self) self->rounds->OnLoadButton();
    });
    // Up, Down, Home and End scroll the feed; PageUp and PageDown stay the game's screen moves.
    node().addComponent<engine::KeyHandler>().onKey = [self](const engine::KeyEvent& e) {
        // Returning false for a key leaves it unhandled here, which is what lets the screen moves
        // still get it.
        if (!self || e.key == SDLK_PAGEUP || e.key == SDLK_PAGEDOWN) return false;
        return self->feedScroll->scrollByKey(e.key);
    };
}

// The column spans x from 30 to 510. The list stops 190 above the bottom, which leaves 30 free
// over the coding button, whose top is at 50 + 110 = 160.
void MessagesFilteringScreen::buildFilterColumn(engine::Node& screen) {
    using namespace engine::ui;
    build(screen, "filters").anchors({0, 0}, {0, 1}).pivot(Left).at(30, 0).size(kFilterWidth, 0).children([&](engine::Node& column) {
        heading(column, "header", "critical.msg_screen.filters");
        filterScroll = list(column, 110, 190, 16);
        // Until a filter is saved, where filters come from.
        noFilters = build(column, "noFilters").anchors({0, 1}, {1, 1}).pivot(Top).at(0, -120).size(-40, 200).with<TeskText>([](TeskText& t) {
            t.setFontSize(30);
            t.setWrapping(true);
            t.setAlignment(engine::TextAlign::Center);
            t.color = palette::grey;
            t.TemplateText("t(critical.coding_screen.tut02)");
        }).node();
        TextButton& coding = TextButton::Create(column, "feedCodingButton", "$icon:arrowL t(critical.main_screen.filters)", context, {420, 110});
        coding.node().rect().anchorAt(Bottom);
        coding.node().rect().pivot = Bottom;
        coding.node().rect().anchoredPosition = {0, 50};
        codingButton = coding;
    });
}

// At 1920 wide the column's centre is at 960 + 150 = 1110, so it spans 540 to 1680 and starts 30
// to the right of the filter column.
void MessagesFilteringScreen::buildFeedColumn(engine::Node& screen) {
    using namespace engine::ui;
    // Right of the filters, clear of the exit button at 1920 wide; centred in what is left on wider screens.
    build(screen, "feed").anchors({0.5f, 0}, {0.5f, 1}).at(150, 0).size(1140, 0).children([&](engine::Node& column) {
        heading(column, "header", "critical.main_screen.feed");
        // Spacing is 0 because separators are children of their own between the rows; the
        // placeholder then adds exactly its own height to the list.
        feedScroll = list(column, 110, 190, 0);
        engine::Node& content = *feedScroll->content;
        content.getComponent<engine::VerticalLayout>()->padding = {20, 20, 30, 30};
        // The line is an ordinary child of the scrolled list, so it moves with the rows, and
        // placeLoadLine sets its place by sibling index alone.
        loadLine = build(content, "loadLine").with<engine::LayoutElement>([](engine::LayoutElement& e) {
            e.preferredHeight = kLineHeight;
        }).children([&](engine::Node& line) {
            // 40 wider than its parent, so the picture reaches 20 past it on each side.
            build(line, "line").anchors({0, 1}, {1, 1}).pivot(Top).at(0, -18).size(40, 48).with<engine::Image>("Images/filtering/load-line");
            build(line, "hint").anchors({0, 1}, {1, 1}).pivot(Top).at(0, -70).size(0, 40).with<TeskText>([](TeskText& t) {
                t.setFontSize(26);
                t.setAlignment(engine::TextAlign::Center);
                t.color = palette::grey;
                t.TemplateText("t(critical.msg_screen.load)");
            });
        }).node();
        TextButton& load = TextButton::Create(column, "loadButton", "<b>$icon:arrowR t(critical.msg_screen.load_button)</b>", context, {480, 120});
        load.node().rect().anchorAt(Bottom);
        load.node().rect().pivot = Bottom;
        load.node().rect().anchoredPosition = {0, 44};
        if (auto* pill = load.node().find("backdrop")->getComponent<engine::Panel>()) {
            pill->color = palette::filterGreen;
            pill->borderColor = palette::mint;
        }
        loadButton = load;
    });
}

// --- Activation and leaving -----------------------------------------------------------------------

void MessagesFilteringScreen::Activate(bool instant, bool swipeLeft) {
    // The base activation comes first; the routine does its work from the next frame on, once this
    // call has returned.
    SwitchableScreen::Activate(instant, swipeLeft);
    startRoutine(delayedStart());
}

engine::Routine MessagesFilteringScreen::delayedStart() {
    co_await engine::nextFrame();
    // This order matters: the refresh sizes and fills the round's filterCheckBoxList, the rebuild
    // comes after it, and the visuals are updated last from the new tags.
    RefreshFilterList();
    rounds->RebuildTaggedMessages();
    rounds->UpdateTaggedMessagesVisuals();
    TitleController& c = controller_;
    // Taken once for the buttons: while the intro runs, the player can't leave by the exit button
    // or ask for the tutorial. The coding button stays.
    const bool intro = c.IntroTutorialRuns();
    exitButton->node().setActive(!intro);
    tutorialButton->node().setActive(!intro);
    LevelView* level = c.levelView;
    LittleHumanScreen* room = c.littleHumanScreen.get();
    // Step 11 counts only during the intro, step 34 at any time. Either way the player has now
    // reached the feed, so the instruction and the room's glow that go with the step are ended.
    if ((intro && c.tutorialStep == 11) || c.tutorialStep == 34) {
        if (level) level->closeTutorialInstruction();
        if (room) room->setGlow(RoomGlow::MessageScreen, false);
    }
    co_await engine::wait(0.5f);
    // Asked again instead of reusing intro, since the tutorial may have ended or moved on during
    // the half second.
    if (!c.IntroTutorialRuns()) co_return;
    if (c.tutorialStep == 11) {
        // Moving the step on before showing the message means that opening the screen again won't
        // repeat this branch.
        c.tutorialStep = 12;
        if (level) level->showTutorialMessage("12");
        blockInputForTutorial();
    } else if (c.tutorialStep == 23) {
        if (level) level->closeTutorialInstruction();
        if (level) level->showTutorialMessage("23");
        // Lifts the block that blockInputForTutorial set, so the feed can be clicked again from
        // this step on.
        tutorialRaycastBlock->setActive(false);
    }
}

void MessagesFilteringScreen::SwipeToNextScreen(bool swipeLeft) {
    engine::Log::infof("MessagesFilteringScreen: SwipeToNextScreen | swipeLeft: ", swipeLeft ? "True" : "False");
    // Left: the room, the screen to the right of the feed; right: the coding screen.
    if (SwitchableScreen* next = Neighbour(swipeLeft)) next->Activate(false, swipeLeft);
    else engine::Log::info("MessagesFilteringScreen: no screen there yet");
}

void MessagesFilteringScreen::OnTutorialButton() {
    TitleController& c = controller_;
    const int step = c.tutorialStep;
    // At these steps the button shows the current objective again, without changing the step; step
    // 20 uses the message "20a", the others their own number. At any other step it opens the
    // general explanation.
    if (step == 12 || step == 18 || step == 20) {
        // Set before showTutorialMessage, so that the flag is already in place when the message is
        // shown.
        c.tutorialObjectiveModalOnly = true;
        if (LevelView* level = c.levelView) level->showTutorialMessage(step == 20 ? "20a" : std::to_string(step));
        return;
    }
    if (MessageConfirmModal* confirm = c.messageModal.get()) {
        confirm->SetupMessage("filteringTutorial");
        confirm->Activate(false);
    }
}

// False until awake has created the round, so it can be asked early.
bool MessagesFilteringScreen::roundLoading() const { return rounds && rounds->roundRunning(); }
// Activated is an optional: a pop-up that was never switched either way counts as closed.
bool MessagesFilteringScreen::fullTextOpen() const { return fullTextPopUp && fullTextPopUp->Activated.value_or(false); }

// --- Filter list ----------------------------------------------------------------------------------

void MessagesFilteringScreen::RefreshFilterList() {
    using namespace engine::ui;
    const FilterList& filters = controller_.filters;
    auto& toggles = rounds->filterCheckBoxList;
    // The slots only grow, so that entries whose filter is gone are still visited and removed.
    // With four slots and two filters left, slots 2 and 3 lose their entry and their toggle but
    // stay as empty slots, ready for a later filter.
    filterObjectsListMsgScreen.resize(std::max(filterObjectsListMsgScreen.size(), filters.size()));
    toggles.resize(filterObjectsListMsgScreen.size());
    engine::Node& content = *filterScroll->content;
    for (size_t i = 0; i < filterObjectsListMsgScreen.size(); ++i) {
        const filterData* filter = i < filters.size() ? filters[i].get() : nullptr;
        engine::Ref<engine::Node>& entry = filterObjectsListMsgScreen[i];
        if (!filter) {
            if (entry) entry->destroy();
            entry = {};
            // An empty toggle means there is no filter in the slot, which differs from false, a
            // filter that is switched off.
            toggles[i].reset();
            continue;
        }
        // Widgets and listeners are made only when a slot is first filled or filled again;
        // otherwise the entry is reused and just its contents are rewritten below.
        if (!entry) {
            engine::Node& e = build(content, idName(static_cast<int>(i) + 1) + " filter")
                                  .with<engine::LayoutElement>([](engine::LayoutElement& l) { l.preferredHeight = kFilterHeight; })
                                  .with<engine::Image>("Images/ui/filter-entry");
            e.setSiblingIndex(i);
            entry = e;
            // The tutorial's highlight of a new filter, switched on by its steps.
            e.addComponent<engine::Glow>().setEnabled(false);
            e.addComponent<engine::Shadow>().setEnabled(false);
            e.addComponent<engine::Pulse>();
            TeskText* name = nullptr;
            // The colour picture is the entry's own: the switch's main image would take its colour.
            build(e, "colour").anchor(Left).at(17, 1).size(56, 56).with<engine::Image>("Images/coding/filter-colour");
            // The name starts at 96, past the picture's right edge at 17 + 56 = 73, and ends 110
            // from the right, clear of the switch, which takes 104 + 4 = 108. Longer names wrap
            // and are then cut off.
            build(e, "name").anchors({0, 0}, {1, 1}).pivot(Left).at(96, 0).size(-96 - 110, -10).with<TeskText>([](TeskText& t) {
                t.setFontSize(32);
                t.setWrapping(true);
                t.overflow = engine::TextOverflow::Truncate;
                t.verticalAlign = engine::VerticalAlign::Middle;
            }).bind(name);
            TextButton& box = TextButton::Create(e, "switch", "", context, {104, 104}, TextButton::Backdrop::None);
            box.node().rect().anchorAt(Right);
            box.node().rect().pivot = Right;
            box.node().rect().anchoredPosition = {-4, 0};
            auto& toggle = box.node().addComponent<ButtonShaderSwitch>();
            toggle.button = box;
            toggle.buttonText = *box.text;
            toggle.elementMainText = *name;
            toggle.filterIndex = static_cast<int>(i);
            toggle.value = filter->onOffInScreen;
            engine::Ref<MessagesFilteringScreen> self(this);
            // A feed switch toggles either way; the intro tutorial lets it only at its step.
            toggle.clickToggles = [self](const ButtonShaderSwitch&) {
                return self && (!self->controller_.IntroTutorialRuns() || self->controller_.tutorialStep == 24);
            };
            const int index = static_cast<int>(i);
            // The captured index is the slot, not a particular filter. The round gets the new
            // value first, and only then may the tutorial step move on.
            toggle.onValueChanged.addListener([self, index](int, bool on) {
                if (!self) return;
                self->rounds->SetFilterToggle(index, on);
                self->filterSwitchedForTutorial();
            });
            toggles[i] = filter->onOffInScreen;
        }
        // Runs for new and reused entries alike. When a filter is removed and the rest move up,
        // each slot shows the filter now at its position, so name, colour and state must all be
        // written again.
        engine::Node& e = *entry;
        // The name is set literally, so text in it that looks like a template isn't expanded as
        // headings are.
        e.find("name")->getComponent<TeskText>()->ShowLiterally(filter->name);
        auto* colour = e.find("colour")->getComponent<engine::Image>();
        const engine::Color tint = Util::ColorFromHexString(filter->filterImageColorHexString);
        auto* toggle = e.find("switch")->getComponent<ButtonShaderSwitch>();
        // Must come before the picture is coloured, which reads toggle->value. An off filter keeps
        // 0.6 of each colour channel, so 1.0 becomes 0.6, and its alpha is unchanged.
        toggle->Value(filter->onOffInScreen);
        toggles[i] = filter->onOffInScreen;
        // The switch dims the picture when off; the filter's colour stays its hue.
        colour->color = toggle->value ? tint : tint * engine::Color{0.6f, 0.6f, 0.6f, 1};
    }
    // Empty slots don't count as filters, and an empty list shows the hint too.
    noFilters->setActive(std::none_of(filters.begin(), filters.end(), [](const auto& f) { return f != nullptr; }));
}

// --- The rows -------------------------------------------------------------------------------------

void MessagesFilteringScreen::openFullText(int row) {
    // During the intro, full texts open only at the step that asks for it.
    if (controller_.IntroTutorialRuns() && controller_.tutorialStep != 27) return;
    const auto& state = rounds->rows;
    if (row < 0 || row >= static_cast<int>(state.size())) return;
    const int position = state[static_cast<size_t>(row)].messageID;
    // A row of the running round still fading in: it opens once it has arrived.
    if (position < 0) return;
    // Position 0 is refused along with those past the end: a row's message starts at index 1 of
    // messages.
    if (position == 0 || position >= static_cast<int>(controller_.messages.size())) {
        engine::Log::errorf("MessagesFilteringScreen: row ", row, " points at no message | messageID: ", position);
        return;
    }
    // messageID is a position in controller_.messages, while the pop-up's key is made from the id
    // of the message found there; the two numbers needn't match.
    fullTextPopUp->SetupMessage(idKey(controller_.messages[static_cast<size_t>(position)]->id), false, controller_.level);
    fullTextPopUp->Activate(false);
}

float MessagesFilteringScreen::scrollPosition() const { return feedScroll->content->rect().anchoredPosition.y; }

// Any movement still under way is stopped first, or it would work against the jump or the tween.
// The top is normalized position 1, which is the same place as content y 0. For no duration the
// jump is immediate and the returned handle is empty.
engine::TweenHandle MessagesFilteringScreen::scrollToTop(float seconds) {
    feedScroll->stopMovement();
    if (seconds <= 0) {
        feedScroll->setNormalizedPosition(1);
        return {};
    }
    return engine::tween::anchoredY(*feedScroll->content, 0, seconds);
}

void MessagesFilteringScreen::setScrollEnabled(bool enabled) { feedScroll->setEnabled(enabled); }

void MessagesFilteringScreen::restyleAsOldRow(int row, bool withheld, float seconds) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    // A restored row is drawn from its state first: a withheld one keeps its struck-through box.
    UpdateGraphic(row);
    rows_[static_cast<size_t>(row)].RestyleAsOld(withheld, seconds);
}

void MessagesFilteringScreen::openRowSpace(float seconds) {
    using namespace engine::ui;
    // At most one placeholder exists: a second call before createRow replaces the first.
    if (rowSpace_) rowSpace_->destroy();
    engine::LayoutElement* space = nullptr;
    engine::Node& node = build(*feedScroll->content, "newHeightRect").with<engine::LayoutElement>().bind(space);
    node.setAsFirstSibling();
    rowSpace_ = node;
    // With a duration the space starts at 0 and grows to 144, pushing the older rows down
    // gradually; without one it has its full height at once.
    space->preferredHeight = seconds > 0 ? 0 : kRowSpace;
    if (seconds > 0) {
        // createRow may destroy the placeholder while the tween still runs, so each step checks
        // the Ref before writing the height.
        engine::Ref<engine::LayoutElement> element(space);
        engine::tween::value(*space, 0, kRowSpace, seconds, [element](float h) {
            if (element) element->preferredHeight = h;
        });
    }
    // Stays off until setLoadButtonInteractable(true) is called; createRow doesn't switch it back
    // on.
    setLoadButtonInteractable(false);
}

// Rows must be created in order from 0, since the number caught by the listeners below has to
// match the row's index in rows_ and in rounds->rows. A mismatch is logged and the row is added at
// the end all the same.
void MessagesFilteringScreen::createRow(int row, int id) {
    if (row == 0) {
        // A new level (or a restore): what the list held so far is an earlier feed.
        for (auto& old : rows_) leftovers_.push_back(old);
        // The old widgets stay in the list until removeRowsOfEarlierLevel destroys them, but no
        // row number reaches them any more, so row 0 now means the new feed.
        rows_.clear();
        rowsAboveLine_ = 0;
    }
    // The placeholder goes before the row is built, so the new row and its separator take over the
    // space it held at the top.
    if (rowSpace_) rowSpace_->destroy();
    rowSpace_ = {};
    MessageRowParts parts = MessageRowParts::Build(*feedScroll->content, id, context);
    engine::Ref<MessagesFilteringScreen> self(this);
    parts.fullTextButton->onClick.addListener([self, row] {
        if (self) self->openFullText(row);
    });
    parts.checkBox->onToggle = [self, row] {
        if (self) self->rounds->ToggleCheckBox(row);
    };
    if (static_cast<int>(rows_.size()) != row) engine::Log::errorf("createRow: row ", row, " after ", rows_.size(), " rows");
    rows_.push_back(parts);
    // Counted before placing, because the line's index is worked out from this number.
    ++rowsAboveLine_;
    placeLoadLine();
}

void MessagesFilteringScreen::fillRow(int row, int id, float seconds) {
    // A row that hasn't been created yet is skipped without a message.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    rows_[static_cast<size_t>(row)].Fill(id, controller_.NewSettings["language"] == "hu", seconds);
}

// Drops the count to one batch. The line's index stays the same, because placeLoadLine applies the
// same limit, but the line is put there again and later rows count on from the limit.
void MessagesFilteringScreen::moveLoadLineUp() {
    rowsAboveLine_ = std::min(rowsAboveLine_, kMessagesPerRound);
    placeLoadLine();
}

// Each row takes two children, so three rows above the line give index 6, after children 0 to 5.
// Once the count passes kMessagesPerRound the index stops growing, and each further row on top
// pushes the oldest one below the line.
void MessagesFilteringScreen::placeLoadLine() {
    // Rows and their separators sit in pairs from the top; the line goes below the newest batch.
    loadLine->setSiblingIndex(static_cast<size_t>(2 * std::min(rowsAboveLine_, kMessagesPerRound)));
}

void MessagesFilteringScreen::setLoadButtonInteractable(bool interactable) { loadButton->interactable = interactable; }

// Row and separator are separate children of the list, so both have to be destroyed. Clearing the
// list afterwards makes a second call harmless.
void MessagesFilteringScreen::removeRowsOfEarlierLevel() {
    for (auto& old : leftovers_) {
        old.row->destroy();
        old.separator->destroy();
    }
    leftovers_.clear();
}

void MessagesFilteringScreen::UpdateGraphic(int row) {
    const auto& state = rounds->rows;
    // Widgets and state are filled separately and may differ in length for a while, so the row
    // must exist in both.
    if (row < 0 || row >= static_cast<int>(rows_.size()) || row >= static_cast<int>(state.size())) return;
    const FeedRow& r = state[static_cast<size_t>(row)];
    MessageRowParts& parts = rows_[static_cast<size_t>(row)];
    // Position and glow colour are handed over before Draw, so the switch has this row's current
    // values when it redraws.
    parts.tagSwitch->messageID = r.messageID;
    parts.tagSwitch->glowColor = controller_.tutorialStep == 18 ? palette::mint : palette::highlight;
    parts.Draw(r.tagged, r.seen);
}

void MessagesFilteringScreen::setLoadButtonHighlight(bool on) {
    if (on) loadButton->StartHighlightAnimation(1);
    else loadButton->StopHighlightAnimation();
}

// Called for every switch change but acts just once: the step becomes 25 here, and from then on
// clickToggles refuses clicks for as long as the intro runs.
void MessagesFilteringScreen::filterSwitchedForTutorial() {
    TitleController& c = controller_;
    if (!c.IntroTutorialRuns() || c.tutorialStep != 24) return;
    c.tutorialStep = 25;
    if (LevelView* level = c.levelView) {
        level->closeTutorialInstruction();
        // The next instruction is requested with a delay of 0.5, after the step has moved on and
        // the old instruction is closed.
        level->requestTutorialInstruction(0.5f);
    }
}

// Searches from the end and skips the empty slots that removed filters leave behind; null when no
// entry exists.
engine::Node* MessagesFilteringScreen::lastFilterEntry() const {
    for (auto it = filterObjectsListMsgScreen.rbegin(); it != filterObjectsListMsgScreen.rend(); ++it) {
        if (engine::Node* n = it->get()) return n;
    }
    return nullptr;
}

void MessagesFilteringScreen::blockInputForTutorial() { tutorialRaycastBlock->setActive(true); }

} // namespace game
