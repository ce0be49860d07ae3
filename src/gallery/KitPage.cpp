/*
 * Builds a page of live sample controls on two sliding screens, with one dialog and a pager bar
 * laid over both. buildKitPage first makes the screens, the dialog and a KitDirector, then calls
 * one builder for each card; some builders only place nodes, others also hand texts or spots to
 * the director. The screens and dots are shared through one Pager, which pager() completes and the
 * director reads on every frame. Arrows, swipes and unused keys end in KitDirector::show, while
 * lateUpdate watches which screen is on and restarts the second one's texts. Listeners that
 * outlast their builder hold Refs and test them before use.
 */
#include "gallery/KitPage.hpp"

#include "engine/effects/ParticleBurst.hpp"
#include "engine/effects/Pulse.hpp"
#include "engine/effects/Shine.hpp"
#include "engine/effects/SoftUnderlay.hpp"
#include "engine/input/Focus.hpp"
#include "engine/scene/Group.hpp"
#include "engine/ui/Build.hpp"
#include "gallery/Parts.hpp"
#include "game/ui/CheckBox.hpp"
#include "game/ui/FloatyText.hpp"
#include "game/ui/HexButton.hpp"
#include "game/ui/HorizontalSpinner.hpp"
#include "game/ui/Modal.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/RadioButton.hpp"
#include "game/ui/ScreenContainer.hpp"
#include "game/ui/SwitchableScreen.hpp"
#include "game/ui/TextAnimations.hpp"
#include "game/ui/TextButton.hpp"
#include "game/ui/Tooltip.hpp"
#include "game/ui/TooltipOnHover.hpp"
#include "game/util/InputUtils.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace gallery {
namespace {

using namespace engine;
using game::TextButton;
using game::TeskText;
using game::UiContext;

// The kit's cards: three columns and two rows under the header, the pager below them.
Node& kitCard(Node& screen, const char* name, const char* title, int column, int row) {
    // Column 2, row 1 starts at 1300, 600 and ends at 1860, 960. Titles sit 48 units above their
    // card, so the lower row's begin at 552, 17 units below the upper cards' end at 535. A taller
    // card or a smaller row step uses up that gap.
    return cardAt(screen, name, title, 60.f + 620.f * float(column), 175.f + 425.f * float(row), 560, 360);
}

// A caption in grey under a specimen.
void caption(Node& parent, const char* name, const std::string& text, float x, float y, float w) {
    // label() turns wrapping off, so a caption has to fit in `w` on one line.
    label(box(parent, name, x, y, w, 28), text, 22, kGrey).setAlignment(TextAlign::Center);
}

// Holds a button in one look, whatever the pointer does: it hears no pointer (the specimens sit
// under a canvas that tests no hits) and its button is no focus stop.
class Specimen : public Component {
public:
    // Each value but Normal maps to one call or field in onEnable; a new look needs its case there
    // and an entry in buttonStates to be seen.
    enum class Look { Normal, Hover, Pressed, Focused, Disabled, On };
    explicit Specimen(Look look) : look_(look) {}

protected:
    // After the button's own onEnable, which re-reads its state from scratch.
    void onEnable() override {
        // Looks on its own node only, and does nothing when no button is there, so the button has
        // to be created before this component is added.
        auto* button = node().getComponent<game::TeskButton>();
        if (!button) return;
        PointerEvent e;
        switch (look_) {
        case Look::Normal: break;
        case Look::Hover: button->onPointerEnter(e); break;
        case Look::Pressed: button->onPointerDown(e); break;
        case Look::Focused: button->OnSelect(); break;
        case Look::Disabled: button->interactable = false; break;
        case Look::On: button->Activated(true); break;
        }
    }

private:
    Look look_;
};

// Lays the looks out in two columns and three rows. The canvas sits on an inner box rather than on
// the card, so the setting covers just the specimens, rings and captions.
void buttonStates(Node& screen, const UiContext& ui) {
    Node& c = kitCard(screen, "kit-buttons", "Buttons in every state", 0, 0);
    Node& specimens = box(c, "specimens", 0, 0, 560, 360);
    specimens.addComponent<Canvas>().hitTesting = false;
    using Look = Specimen::Look;
    const std::pair<Look, const char*> looks[] = {{Look::Normal, "normal"},   {Look::Hover, "hover"},
                                                  {Look::Pressed, "pressed"}, {Look::Focused, "focused"},
                                                  {Look::Disabled, "disabled"}, {Look::On, "on"}};
    for (size_t i = 0; i < std::size(looks); ++i) {
        // Fills row by row: i = 3 gives x 305, y 136. The last row starts at y 254 and its caption
        // ends at 254 + 74 + 28 = 356, just inside the card's 360, so a fourth row would not fit.
        const float x = 35.f + 270.f * float(i % 2), y = 18.f + 118.f * float(i / 2);
        if (looks[i].first == Look::Focused) {
            // What the focus ring draws around a focused control (FocusRing: 10 units out, 5 wide,
            // round like the pill). Filled with the card's colour: the button is drawn over the middle.
            auto& ring = panel(box(specimens, "ring", x - 10, y - 10, 240, 90), kDeepTeal, 45);
            ring.borderWidth = 5;
            ring.borderColor = Color::rgb(kMint);
        }
        Node& cell = box(specimens, looks[i].second, x, y, 220, 70);
        TextButton& button = TextButton::Create(cell, std::string("specimen-") + looks[i].second, "Feed", ui, {220, 70});
        button.focusable = false;
        button.text->setFontSize(34);
        // Has to go on the button's own node, where Specimen looks for it, and after Create.
        button.node().addComponent<Specimen>(looks[i].first);
        caption(specimens, "caption", looks[i].second, x, y + 74, 220);
    }
}

void checkBoxes(Node& screen, const UiContext& ui) {
    Node& c = kitCard(screen, "kit-checks", "Check boxes: on, off, disabled", 1, 0);
    const char* names[] = {"kit-sound", "kit-music", "kit-subtitles"};
    const char* captions[] = {"Sound effects", "Music", "Subtitles"};
    for (int i = 0; i < 3; ++i) {
        Node& row = box(c, "row", 30, 10.f + 115.f * float(i), 500, 110);
        auto& check = game::CheckBox::Create(row, names[i], captions[i], ui, 500);
        // Only the second box is set by hand; the other two keep the value Create gives them.
        if (i == 1) check.Value(false);
        if (i == 2) {
            // Switched off the way a screen does it: a group that dims the row and takes its clicks.
            auto& off = row.addComponent<Group>();
            off.interactable = false;
            off.alpha = 0.45f;
        }
    }
}

// The three radio buttons share the parent `level`, and the id passed to each is its label in
// lower case.
void radiosAndSpinner(Node& screen, const UiContext& ui) {
    Node& c = kitCard(screen, "kit-choices", "Radio buttons and a spinner", 2, 0);
    Node& level = box(c, "kit-level", 20, 40, 520, 100);
    const char* labels[] = {"Easy", "Normal", "Hard"};
    const char* ids[] = {"easy", "normal", "hard"};
    for (int i = 0; i < 3; ++i) {
        auto& radio = game::RadioButton::Create(level, std::string("kit-") + ids[i], labels[i], ids[i], ui, {160, 96});
        // Steps of 175 with buttons 160 wide leave 15 units between neighbours; the three span 350
        // + 160 = 510 of the row's 520, so wider labels need a smaller font, not wider buttons.
        radio.node().rect().anchoredPosition = {-175.f + 175.f * float(i), 0};
        // The cast is unchecked: it relies on RadioButton::Create making its button a TextButton.
        static_cast<TextButton&>(*radio.button).text->setFontSize(32);
        if (i == 1) radio.Activated(true);
    }
    caption(c, "level-caption", "difficulty: arrows move between them", 20, 146, 520);
    Node& row = box(c, "spinner-row", 20, 205, 520, 110);
    game::HorizontalSpinner::Create(row, "kit-language",
                                    {{"en", "English"}, {"cs", "Čeština"}, {"sk", "Slovenčina"}, {"hu", "Magyar"}}, ui,
                                    520);
    caption(c, "spinner-caption", "language: wraps at both ends", 20, 318, 520);
}

// The hover component gets only a text and no tooltip to show it in; the tip is registered in the
// container on the card, which is above both of them in the tree.
void tooltip(Node& screen, const UiContext& ui) {
    Node& c = kitCard(screen, "kit-tooltips", "A tooltip", 0, 1);
    c.addComponent<game::DefaultTooltipContainer>();
    Node& hintNode = box(c, "hint", 40, 60, 480, 90);
    auto& hint = label(hintNode, "Rest the pointer on the button,\nor Tab to it.", 26, kGrey);
    hint.setWrapping(true);
    hint.setAlignment(TextAlign::Center);
    Node& spot = box(c, "spot", 130, 215, 300, 110);
    TextButton& button = TextButton::Create(spot, "kit-hover-me", "Hover me", ui, {300, 100});
    auto& hover = button.node().addComponent<game::TooltipOnHover>(ui);
    hover.tooltipText = "Hens love <b>seeds</b>\nand kind words.";
    // Drawn after the button: the panel shows above it.
    Node& above = box(c, "tip", 40, 20, 480, 170);
    // The tip covers 20 to 190 down the card, over the whole hint at 60 to 150, and ends above the
    // button's box at 215, so it never lies over the button that calls it up.
    auto& tip = game::Tooltip::Create(above, "kit-tooltip", {480, 170});
    tip.hideList.emplace_back(hintNode); // the hint steps back while the tooltip covers it
    c.getComponent<game::DefaultTooltipContainer>()->tooltips.emplace_back(tip);
}

// Takes the finished dialog and wires it both ways: the button opens it, and its onAction writes
// the answer back on this card.
void dialogOpener(Node& screen, const UiContext& ui, game::Modal& dialog) {
    Node& c = kitCard(screen, "kit-dialogs", "A dialog over the blurred screen", 1, 1);
    Node& line = box(c, "hint", 30, 30, 500, 90);
    auto& hint = label(line, "Opens over the screen behind it, frosted.\nEscape or <b>Stay</b> closes it.", 26, kCyan);
    hint.setWrapping(true);
    hint.setAlignment(TextAlign::Center);
    Node& spot = box(c, "spot", 100, 135, 360, 110);
    TextButton& open = TextButton::Create(spot, "kit-open-dialog", "Open dialog", ui, {360, 100});
    // The listener lives as long as the button, which may be longer than the dialog, so it
    // captures a Ref and tests it at each click instead of holding the reference.
    Ref<game::Modal> modal(dialog);
    open.onClick.addListener([modal] {
        if (modal) modal->Activate(false);
    });
    Node& answer = box(c, "kit-answer", 30, 270, 500, 60);
    // $0 starts as "none yet" and is replaced by the action's id, not by the button's label:
    // pressing Stay shows "Last answer: cancel".
    auto& text = TeskText::Create("Last answer: $0", std::vector<std::string>{"none yet"}, answer, "text");
    text.node().rect().stretch();
    text.setAlignment(TextAlign::Center);
    text.verticalAlign = VerticalAlign::Middle;
    text.color = game::palette::grey;
    Ref<TeskText> shown(text);
    dialog.onAction.addListener([shown](const std::string& action) {
        if (shown) shown->SetTemplateValue(action, 0);
    });
}

void keyboardHelp(Node& screen) {
    Node& c = kitCard(screen, "kit-keys", "Keyboard", 2, 1);
    const std::pair<const char*, const char*> keys[] = {{"Tab", "next control"},
                                                        {"Shift Tab", "previous control"},
                                                        {"← →", "within a group"},
                                                        {"Enter", "press the focused control"},
                                                        {"Esc", "close the dialog, go back"}};
    for (size_t i = 0; i < std::size(keys); ++i) {
        // Five rows 66 apart: the last starts at 286 and ends at 336 of the card's 360, so a sixth
        // needs a smaller step.
        const float y = 22.f + 66.f * float(i);
        Node& cap = box(c, "key", 30, y, 170, 50);
        auto& p = panel(cap, kTeal, 14);
        p.borderWidth = 3;
        p.borderColor = Color::rgb(kMint);
        label(box(cap, "name", 0, 0, 170, 50), std::string("<b>") + keys[i].first + "</b>", 24, kMint)
            .setAlignment(TextAlign::Center);
        label(box(c, "does", 225, y, 310, 50), keys[i].second, 24, kCyan);
    }
}

// Adds to `counters` the texts that KitDirector::count will animate; the caller owns the list, and
// the Refs in it do not need this function's locals.
void templateValues(Node& screen, std::vector<Ref<TeskText>>& counters) {
    Node& c = kitCard(screen, "kit-values", "Texts with template values", 0, 0);
    const std::pair<const char*, const char*> rows[] = {
        {"Followers  <color=#6BE9BE>$0</color>", "1280"}, {"Eggs today  <color=#D5E26C>$0</color>", "12"},
        {"Filters on  $0 of 8", "3"},                     {"Mood  $0 %", "64"}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        Node& row = box(c, "row", 40, 30.f + 78.f * float(i), 480, 64);
        auto& text = TeskText::Create(rows[i].first, std::vector<std::string>{rows[i].second}, row, "text");
        text.node().rect().stretch();
        text.setFontSize(36);
        text.verticalAlign = VerticalAlign::Middle;
        // A quarter of the texts count their values up and down.
        if (i % 4 == 0) counters.emplace_back(text);
    }
}

// Creates the two animations and stores them in `loops` without starting them;
// KitDirector::restartTexts does that when the second screen comes on.
void textAnimations(Node& screen, const UiContext& ui, std::vector<Ref<game::TextLoopAnimation>>& loops) {
    Node& c = kitCard(screen, "kit-animations", "Text animations", 1, 0);
    // Both template slots start empty for the animation to fill. The text's node is returned, not
    // the row, because the animation component is added beside the text it drives.
    auto line = [&](const char* name, const char* templateText, float y) -> Node& {
        Node& row = box(c, name, 40, y, 480, 70);
        auto& text = TeskText::Create(templateText, std::vector<std::string>{"", ""}, row, "text");
        text.node().rect().stretch();
        text.setFontSize(34);
        text.verticalAlign = VerticalAlign::Middle;
        return text.node();
    };
    loops.emplace_back(line("kit-progress", "Uploading  $0$1", 50).addComponent<game::textProgressAnimation>(ui));
    loops.emplace_back(line("kit-thinking", "Thinking  $0$1", 150).addComponent<game::textIndexAnimation>(ui));
    caption(c, "caption", "monospaced, so nothing shifts while they run", 40, 260, 480);
}

// Returns an empty node centred at 280, 140, ten units above the hen's top edge at 150;
// KitDirector::floatUp creates its texts in it.
Node& floatingTexts(Node& screen) {
    Node& c = kitCard(screen, "kit-floaty", "Floating texts", 2, 0);
    picture(box(c, "hen", 190, 150, 180, 180), "hen");
    return centred(c, "kit-floaty-spot", 280, 140, 200, 60);
}

// The spot reaches from 20 to 300 down the card and so stays clear of the caption at 310. It
// should hold nothing but sticky texts, since restartTexts empties it of them on each visit.
Node& stickyTexts(Node& screen) {
    Node& c = kitCard(screen, "kit-sticky", "Sticky floating texts", 0, 1);
    caption(c, "caption", "they settle and light up under the pointer", 30, 310, 500);
    return centred(c, "kit-sticky-spot", 280, 160, 500, 280);
}

void hexButtons(Node& screen, const UiContext& ui) {
    Node& c = kitCard(screen, "kit-hexes", "Hex buttons: icon, progress, counter", 1, 1);
    const char* icons[] = {"profile", "help", "save"};
    const char* captions[] = {"icon", "progress 60 %", "counter"};
    for (int i = 0; i < 3; ++i) {
        Node& spot = centred(c, "spot", 100.f + 180.f * float(i), 145, 180, 200);
        // Scaling about the centre turns 180 by 200 into 153 by 170: neighbours keep 27 units
        // between them, and each hexagon stays centred over its caption, both at x 100 + 180 * i.
        spot.rect().scale = {0.85f, 0.85f};
        auto& hex = game::HexButton::Create(spot, std::string("kit-hex-") + icons[i], icons[i], icons[i], ui);
        // A fraction, so 0.6 matches the "60 %" in the caption; change the two together.
        if (i == 1) hex.Progress(0.6f);
        if (i == 2) hex.Counter("3");
        caption(c, "caption", captions[i], 10.f + 180.f * float(i), 270, 180);
    }
}

// A reward button with the kit's effects: a glow under it, a shine sweeping over it, a slow
// breath, and seeds thrown when it is pressed.
void effectsButton(Node& screen, const UiContext& ui) {
    Node& c = kitCard(screen, "kit-effects", "Effects on a button", 2, 1);
    Node& spot = centred(c, "spot", 280, 150, 340, 110);
    // The pulse is on the box around the button, so the button and its effects move as one.
    auto& breath = spot.addComponent<Pulse>();
    breath.period = 2.2f;
    breath.play();
    TextButton& button = TextButton::Create(spot, "kit-collect", "Collect", ui, {320, 100});
    // Create must give the button a child named "backdrop": the result of find is used without a
    // test.
    Node& plate = *button.node().find("backdrop");
    plate.addComponent<Glow>();
    auto& shine = plate.addComponent<Shine>();
    shine.loop = true;
    // Has the same centre as the button but is a child of the card, so the breath does not move
    // it, and being added later it is drawn over the button.
    Node& seeds = centred(c, "kit-seeds", 280, 150, 40, 40);
    auto& burst = seeds.addComponent<ParticleBurst>();
    Ref<ParticleBurst> thrown(burst);
    button.onClick.addListener([thrown] {
        if (thrown) thrown->burst();
    });
    caption(c, "caption", "glow, shine and a breath; a press throws seeds", 20, 290, 520);
}

// The two screens' order and the dots that show which one is on.
struct Pager {
    // Index 0 is the controls screen and 1 the texts screen, here and in `dots`. buildKitPage
    // fills the screens and pager() the dots; users test each Ref before using it.
    std::array<Ref<game::SwitchableScreen>, 2> screens;
    std::array<Ref<Panel>, 2> dots;
};

// `go` receives the arrow's index, which is the number of the screen to show and not a step.
// Pressing the left arrow on the first screen therefore asks for screen 0 again, which show()
// ignores.
void pager(Node& kit, const UiContext& ui, const std::shared_ptr<Pager>& pages, std::function<void(int)> go) {
    Node& bar = kit.addChild("kit-pager");
    // Anchored to the middle of the bottom edge, so the bar follows the window's edge while the
    // boards keep their fixed size.
    bar.rect().anchorAt({0.5f, 0});
    bar.rect().pivot = {0.5f, 0};
    bar.rect().anchoredPosition = {0, 8};
    bar.rect().sizeDelta = {420, 100};
    const char* arrows[] = {"‹", "›"};
    const char* names[] = {"kit-prev", "kit-next"};
    for (int i = 0; i < 2; ++i) {
        TextButton& arrow = TextButton::Create(bar, names[i], arrows[i], ui, {96, 96});
        arrow.node().rect().anchoredPosition = {i == 0 ? -150.f : 150.f, 0};
        arrow.text->setFontSize(56);
        arrow.onClick.addListener([go, i] { go(i); });
        Node& dot = bar.addChild("dot");
        dot.rect().sizeDelta = {28, 28};
        dot.rect().anchoredPosition = {i == 0 ? -24.f : 24.f, 0};
        // A radius of 14 on a 28 unit square gives a round dot. The grey is only a first colour:
        // lateUpdate sets both dots each frame.
        pages->dots[size_t(i)] = Ref<Panel>(panel(dot, kGrey, 14));
    }
}

// Runs the page: swipes and the pager move between the screens, the counters count, floating
// texts rise from the hen.
class KitDirector : public Component {
public:
    // Keeps a reference to the input, which must outlive this component, and its own copy of the
    // context.
    KitDirector(Input& input, UiContext ui) : input_(input), ui_(std::move(ui)) {}

    // Must be set before start() and the first lateUpdate(), which use it without a test;
    // buildKitPage does so right after adding the component.
    std::shared_ptr<Pager> pages;
    std::vector<Ref<TeskText>> counters;
    std::vector<Ref<game::TextLoopAnimation>> loops;
    Ref<Node> floatySpot, stickySpot;
    Ref<game::Modal> dialog;

    // To screen 0 or 1, sliding the way a finger would move it (on to the right-hand screen: leftwards).
    void show(int index) {
        // `index` must be 0 or 1, as it goes straight into the array. Asking for the screen
        // already on does nothing, so repeated keys or swipes don't replay the slide.
        game::SwitchableScreen* target = pages->screens[size_t(index)].get();
        if (target && !target->activatedInspectorInfo) target->ActivateWithHistory(false, index == 1);
    }

protected:
    void start() override {
        // Escape on the second screen goes back to the first.
        if (game::SwitchableScreen* first = pages->screens[0].get()) game::SwitchableScreen::history.emplace_back(first);
        input_.swipes().addListener(*this, [this](const Swipe& s) {
            const bool dialogOpen = dialog && dialog->Activated == true;
            // Ignored while the page is hidden, while the dialog is open, or when the move is more
            // vertical than horizontal. A delta of (-80, 30) shows screen 1, (-30, 80) is dropped,
            // and an exact diagonal counts as horizontal.
            if (!node().activeInHierarchy() || dialogOpen || std::abs(s.delta.x) < std::abs(s.delta.y)) return;
            show(s.delta.x < 0 ? 1 : 0);
        });
        // The arrows no control used move between the screens too.
        Ref<KitDirector> self(this);
        // This is a single slot, so the assignment replaces a handler set earlier. It stays in the
        // input after the page is gone, hence the Ref and the test for a hidden page.
        input_.unhandledKey = [self](const KeyEvent& e) {
            if (!self || !self->node().activeInHierarchy()) return;
            if (e.key == SDLK_LEFT || e.key == SDLK_PAGEUP) self->show(0);
            if (e.key == SDLK_RIGHT || e.key == SDLK_PAGEDOWN) self->show(1);
        };
        startRoutine(count());
        startRoutine(floatUp());
    }

    // The dots follow the screen on show, however it got there; the second one starts its texts.
    void lateUpdate(float) override {
        // Polling the flag catches each way of changing screens, including ones that do not pass
        // through show().
        game::SwitchableScreen* second = pages->screens[1].get();
        const bool onSecond = second && second->activatedInspectorInfo;
        // True only on the frame where the second screen comes on; without the remembered value
        // the texts would restart on every frame.
        if (onSecond && !wasOnSecond_) restartTexts();
        wasOnSecond_ = onSecond;
        for (size_t i = 0; i < 2; ++i) {
            if (Panel* dot = pages->dots[i].get()) dot->color = Color::rgb((i == 1) == onSecond ? kMint : kGrey);
        }
    }

private:
    // Each animation type has its own start method, so the cast picks it; a loop that is gone
    // gives null in both casts and is skipped.
    void restartTexts() {
        for (auto& loop : loops) {
            if (auto* progress = dynamic_cast<game::textProgressAnimation*>(loop.get())) progress->TextProgressBar();
            if (auto* index = dynamic_cast<game::textIndexAnimation*>(loop.get())) index->TextAnimatedIndex();
        }
        if (Node* spot = stickySpot.get()) {
            // Clearing comes first, or each return to the screen would pile three more texts on
            // the old ones.
            game::FloatyTextSticky::DestroyAllInContainer(*spot);
            game::FloatyTextSticky::Create("Best coop!", *spot, 1.2f, -110, 30, 0, 50, 0.6f, 1, ui_);
            game::FloatyTextSticky::CreateWithTweenValue("+$0", 250, *spot, 1.5f, 140, 20, ui_);
            game::FloatyTextStickyMixable::Create("calm", *spot, 1.2f, 0, -80, ui_);
        }
    }

    Routine count() {
        for (int round = 0;; ++round) {
            for (auto& counter : counters) {
                // Round 0 goes up to 1460 from the template's 1280, round 1 back down, and so on.
                // The 1.6 second wait is longer than the 1.2 given to the tween, which leaves a
                // short rest between rounds.
                if (counter) counter->TweenTemplateValue(round % 2 ? 1280 : 1460, 0, 1.2f);
            }
            co_await wait(1.6f);
        }
    }

    Routine floatUp() {
        const char* words[] = {"+3 seeds", "cluck!", "+1 friend"};
        for (int i = 0;; ++i) {
            if (Node* spot = floatySpot.get(); spot && spot->activeInHierarchy()) {
                // The offset runs through -110, 0 and 110 in step with the words, so neighbours in
                // time do not overlap: i = 4 gives "cluck!" at 0.
                game::FloatyText::Create(words[i % 3], *spot, 1.4f, float(i % 3 - 1) * 110, 0);
            }
            // The wait stays outside the test: inside it, a hidden page would leave this loop
            // spinning without ever handing control back.
            co_await wait(0.7f);
        }
    }

    Input& input_;
    UiContext ui_;
    bool wasOnSecond_ = false;
};

// Builds the dialog as a child of the page, not of a screen, so it does not slide away with one.
// The answers only report an action and close; what follows is up to the listeners of onAction.
game::Modal& buildDialog(Node& kit, const UiContext& ui) {
    using namespace engine::ui;
    Node& node = build(kit, "kit-dialog").stretch();
    auto& modal = node.addComponent<game::Modal>(ui);
    // Added before the window, so that the window is drawn over it.
    modal.addBackdrop();
    Node& window = build(node, "window").anchor(Center).size(1040, 560).with<Panel>([](Panel& p) {
        p.color = game::palette::deepTeal;
        p.cornerRadius = 44;
        p.borderWidth = 5;
        p.borderColor = game::palette::mint;
    });
    picture(box(window, "hen", 50, 110, 300, 300), "hen");
    label(box(window, "title", 390, 70, 600, 70), "<b>Leave the coop?</b>", 52, kCyan);
    auto& body = label(box(window, "body", 390, 160, 600, 180),
                       "Your hens will wait for you, and the feed keeps its place until you come back.", 32, kGrey);
    body.setWrapping(true);
    body.verticalAlign = VerticalAlign::Top;
    Ref<game::Modal> self(modal);
    const std::pair<const char*, const char*> answers[] = {{"Stay", "cancel"}, {"Leave", "ok"}};
    for (size_t i = 0; i < 2; ++i) {
        Node& spot = box(window, "spot", 390.f + 310.f * float(i), 400, 290, 110);
        TextButton& b = TextButton::Create(spot, std::string("kit-dialog-") + answers[i].second, answers[i].first, ui,
                                           {280, 100});
        const std::string action = answers[i].second;
        b.onClick.addListener([self, action] {
            if (!self) return;
            // The answer is reported before closing, so listeners run while the dialog is still
            // active.
            self->onAction.invoke(action);
            self->Deactivate(false);
        });
    }
    return modal;
}

} // namespace

Node& buildKitPage(App& app, Node& parent) {
    // The setting a player would have on: blur behind dialogs.
    static const game::SettingsMap settings{{"blur", "true"}};
    UiContext ui;
    // Only a pointer is stored, and copies of `ui` live on in the components after this function
    // returns, so the map it points to has to be static.
    ui.settings = &settings;
    game::InputUtils::Attach(app.scene(), app.input());

    Node& kit = parent.addChild("kit");
    kit.rect().stretch();
    auto& container = kit.addComponent<game::ScreenContainer>();
    auto pages = std::make_shared<Pager>();
    const char* screenNames[] = {"kit-controls", "kit-texts"};
    std::array<Node*, 2> boards{};
    for (size_t i = 0; i < 2; ++i) {
        Node& screen = kit.addChild(screenNames[i]);
        screen.rect().stretch();
        pages->screens[i] = Ref<game::SwitchableScreen>(screen.addComponent<game::SwitchableScreen>(ui));
        // The cards keep the reference layout, centred on wider or taller windows.
        Node& board = screen.addChild("board");
        // cardAt places cards from the top-left corner of this board, so their fixed coordinates
        // hold for any window size.
        board.rect().sizeDelta = kReferenceSize;
        boards[i] = &board;
    }
    container.defaultScreen = pages->screens[0];
    game::Modal& dialog = buildDialog(kit, ui);

    // Comes before the cards because templateValues and textAnimations write straight into its
    // lists.
    auto& director = kit.addComponent<KitDirector>(app.input(), ui);
    director.pages = pages;
    director.dialog = Ref<game::Modal>(dialog);
    buttonStates(*boards[0], ui);
    checkBoxes(*boards[0], ui);
    radiosAndSpinner(*boards[0], ui);
    tooltip(*boards[0], ui);
    dialogOpener(*boards[0], ui, dialog);
    keyboardHelp(*boards[0]);
    templateValues(*boards[1], director.counters);
    textAnimations(*boards[1], ui, director.loops);
    director.floatySpot = Ref<Node>(floatingTexts(*boards[1]));
    director.stickySpot = Ref<Node>(stickyTexts(*boards[1]));
    hexButtons(*boards[1], ui);
    effectsButton(*boards[1], ui);
    Ref<KitDirector> run(director);
    pager(kit, ui, pages, [run](int step) {
        if (run) run->show(step);
    });
    // The dialog above the pager too.
    dialog.node().setAsLastSibling();
    kit.setActive(false);
    return kit;
}

} // namespace gallery
