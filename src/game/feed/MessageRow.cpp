/*
 * Builds and draws one feed row. Build creates the nodes and hands the same headline, outlet
 * picture and glow to two switches: one shows whether a filter catches the message, the other
 * whether it will be seen. Fill then puts in the texts and fades the row in, Draw repaints it from
 * the two states, and RestyleAsOld gives it its look below the line. Because the switches and the
 * restyling write to the same colours, the last one to run decides what is shown.
 */
#include "game/feed/MessageRow.hpp"

#include "engine/motion/Tweens.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/Group.hpp"
#include "engine/ui/Build.hpp"
#include "engine/ui/Layout.hpp"
#include "game/feed/MessageCatalogue.hpp"
#include "game/i18n/Services.hpp"
#include "game/ui/HoverEffects.hpp"
#include "game/ui/Palette.hpp"

#include <charconv>
#include <cstdio>

namespace game {
namespace {

constexpr float kRowHeight = 128, kSeparatorHeight = 16;
// The same grey twice, the second with an alpha of 0x88, a little over half.
constexpr engine::Color kGrey = engine::Color::rgba(0x79A3A6FF), kFadedGrey = engine::Color::rgba(0x79A3A688);
constexpr float kGlowOn = 216.f / 255;
// Doubles as the mark by which UpdateGraphic recognises a headline that is already struck through.
const std::string kStrike = "<s>";

// The views of a message: -1 for an empty text, 0 for one that is not a number.
int viewsOf(int id) {
    // The text is parsed up to the first character that is not a digit, so "+350" gives 350.
    const std::string text = Services::i18n().GetSafe(MessageCatalogue::Key(id, "total"));
    if (text.empty()) return -1;
    int value = 0;
    const char* begin = text.data();
    while (begin != text.data() + text.size() && (*begin == ' ' || *begin == '+')) ++begin;
    // from_chars accepts neither leading blanks nor a plus sign, which is why they are skipped
    // first.
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    (void)end;
    // A number too large for an int is reported as an error and also gives 0.
    return error == std::errc() ? value : 0;
}

} // namespace

// Used for node names: 7 gives "07", and 120 stays "120".
std::string idName(int id) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", id);
    return buffer;
}

// Three digits, as the translation keys need them: 7 gives "007".
std::string idKey(int id) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", id);
    return buffer;
}

// --- Check box ------------------------------------------------------------------------------------

void MessageShaderSwitch::start() {
    if (TextButton* b = button.get()) {
        engine::Ref<MessageShaderSwitch> self(this);
        // The click only reports to onToggle and leaves value alone; whoever owns the state
        // changes it and has the row drawn again.
        b->onClick.addListener([self] {
            if (self && self->onToggle) self->onToggle();
        });
    }
    UpdateGraphic();
}

// Each part is tested before use, so the switch also works when some of them were not set.
void MessageShaderSwitch::UpdateGraphic() {
    if (TeskText* t = buttonText.get()) {
        t->TemplateText((usePrefix ? textButtonPrefix : std::string()) + (value ? textButtonStringOn : textButtonStringOff));
    }
    if (TeskText* headline = elementMainText.get()) {
        // Works on the template and not on the resolved text, so the references in it survive.
        // Testing for the prefix first lets the method run any number of times without stacking up
        // strike marks.
        std::string text = headline->TemplateText();
        const bool struck = text.rfind(kStrike, 0) == 0;
        if (value && struck) text.erase(0, kStrike.size());
        if (!value && !struck) text.insert(0, kStrike);
        headline->TemplateText(std::move(text));
        headline->color = value ? TeskText::COLOR1 : kGrey;
    }
    if (TeskText* views = viewsCountText.get()) views->color = value ? TeskText::COLOR1 : kGrey;
    if (engine::Graphic* outlet = elementMainImage.get()) {
        outlet->color = value ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
    }
    if (TextButton* b = button.get()) {
        // Starting again from the palette removes the grey that an earlier call may have set.
        b->colors = TextButton::PaletteColors();
        if (!value) b->colors.normalColor = kGrey;
        // Changed colours have to be applied to the state the button is in now, or they would wait
        // for the next change of state.
        b->DoStateTransition(b->currentSelectionState(), true);
    }
    // Can put the glow out but not light it, as it reads the node's present state. Switching the
    // box back on leaves the glow dark until the tag switch draws again.
    if (engine::Graphic* glow = glowImage.get()) glow->node().setActive(value && glow->node().activeSelf());
    if (engine::Graphic* shine = shinyImage.get()) shine->color = value ? palette::teal : palette::deepTeal;
}

// --- Tag switch -----------------------------------------------------------------------------------

void MessageFilterTaggedShaderSwitch::UpdateGraphic() {
    if (TeskText* headline = elementMainText.get()) headline->color = TeskText::COLOR1;
    if (TextButton* b = button.get()) b->node().setActive(value);
    // An old pulse would go on writing its own colour over the one set below.
    pulse_.kill();
    if (engine::Graphic* glow = glowImage.get()) {
        glow->node().setActive(value && !isOldMessage);
        glow->color = glowColor.withAlpha(value ? kGlowOn : 180.f / 255);
        // The alpha swings between about 0.85 and 0.42, 0.9 seconds each way, and goes on until it
        // is killed.
        if (value && !isOldMessage) pulse_ = engine::tween::color(*glow, glowColor.withAlpha(kGlowOn * 0.5f), 0.9f).loops(-1, engine::LoopType::Yoyo);
    }
    // Any redraw of a tagged row starts a new sweep unless one is under way.
    if (value && noShineRunning && !isOldMessage) ShineOnce();
    if (!value) {
        // A stopped routine does not reach its own last lines, so the flag and the hidden node
        // have to be restored here.
        stopRoutine(shine_);
        sweep_.kill();
        noShineRunning = true;
        if (engine::Node* s = shinyImage.get()) s->setActive(false);
    }
}

// The flag is lowered before the routine starts, so that a redraw during the sweep does not start
// a second one. The method itself does not test it; that is up to the caller.
void MessageFilterTaggedShaderSwitch::ShineOnce() {
    noShineRunning = false;
    shine_ = startRoutine(shine());
}

engine::Routine MessageFilterTaggedShaderSwitch::shine() {
    if (engine::Node* s = shinyImage.get(); s && s->parent()) {
        // Starts one width of its own to the left, at -240 for the node made in Build, and travels
        // as far as the parent is wide at this moment.
        s->rect().anchoredPosition.x = -s->rect().sizeDelta.x;
        s->setActive(true);
        sweep_ = engine::tween::anchoredX(*s, s->parent()->rect().rect.w, shinyDuration);
    }
    // Two halves make up the sweep's full duration, after which the node can be hidden.
    co_await engine::wait(shinyDuration * 0.5f);
    co_await engine::wait(shinyDuration * 0.5f);
    // Looked up again because the node may have gone during the wait.
    if (engine::Node* s = shinyImage.get()) s->setActive(false);
    noShineRunning = true;
}

// --- The row --------------------------------------------------------------------------------------

MessageRowParts MessageRowParts::Build(engine::Node& list, int id, UiContext ui) {
    using namespace engine::ui;
    MessageRowParts p;
    const std::string name = idName(id);
    p.separator = &build(list, name + " separator").with<engine::LayoutElement>([](engine::LayoutElement& e) {
        e.preferredHeight = kSeparatorHeight;
    }).with<engine::Image>("Images/filtering/separator").node();
    // The separator goes to the front first and the row then goes before it, so the newest message
    // is on top: row 2, separator 2, row 1, separator 1.
    p.separator->setAsFirstSibling();

    engine::Node& row = build(list, name + " message")
                            .with<engine::LayoutElement>([](engine::LayoutElement& e) { e.preferredHeight = kRowHeight; })
                            .with<engine::Group>()
                            .with<MessageFilterTaggedShaderSwitch>();
    row.setAsFirstSibling();
    p.row = &row;
    p.fade = row.getComponent<engine::Group>();
    p.tagSwitch = row.getComponent<MessageFilterTaggedShaderSwitch>();
    engine::Image* glow = nullptr;
    // At 188 against the row's 128, the glow reaches 30 beyond the row above and below.
    build(row, "glow").anchor(Center).size(1160, 188).with<engine::Image>("Images/filtering/row-glow").bind(glow).active(false);
    // The whole card is the button for the full text, and the check box is a button of its own
    // inside it.
    build(row, "card").stretch().with<engine::Image>("Images/filtering/row").bind(p.card)
        .with<TeskButton>(ui).bind(p.fullTextButton).with<ScaleOnHover>([](ScaleOnHover& s) { s.scaleCoef = 1.02f; })
        .children([&](engine::Node& card) {
            build(card, "outlet").anchor(Left).at(12, 0).size(104, 104).with<engine::Image>().bind(p.outlet).children([&](engine::Node& outlet) {
                p.badgeNode = &build(outlet, "badge").anchor(BottomRight).at(14, -14).size(52, 52)
                                   .with<engine::Panel>([](engine::Panel& panel) {
                                       panel.color = palette::deepTeal;
                                       // Half of the badge's 52, which makes it a circle.
                                       panel.cornerRadius = 26;
                                       panel.borderWidth = 3;
                                       panel.borderColor = kGrey;
                                   }).active(false).node();
                build(*p.badgeNode, "icon").stretch().with<TeskText>([&](TeskText& t) {
                    t.setFontSize(30);
                    t.setAlignment(engine::TextAlign::Center);
                    t.verticalAlign = engine::VerticalAlign::Middle;
                    t.color = kGrey;
                    p.badge = &t;
                });
            });
            // The text begins 140 from the left, past the outlet picture, and ends 400 from the
            // right. That leaves room for the views panel, which takes 16 to 256 from the right
            // edge, and the check box, which takes 270 to 380.
            build(card, "headline").anchors({0, 0}, {1, 1}).pivot(Left).at(140, 0).size(-140 - 400, -16).with<TeskText>([&](TeskText& t) {
                t.setFontSize(28);
                t.setWrapping(true);
                t.overflow = engine::TextOverflow::Truncate;
                t.verticalAlign = engine::VerticalAlign::Middle;
                t.color = TeskText::COLOR1;
                p.headline = &t;
            });
            build(card, "views").anchor(Right).at(-16, 0).size(240, 84).with<engine::Image>("Images/filtering/views").bind(p.viewsPanel)
                .children([&](engine::Node& views) {
                    build(views, "count").stretch().at(40, 0).size(-100, 0).with<TeskText>([&](TeskText& t) {
                        t.setFontSize(28);
                        t.verticalAlign = engine::VerticalAlign::Middle;
                        t.color = TeskText::COLOR1;
                        // Sets up a template with one placeholder, which Fill later fills as value
                        // 0.
                        t.SetAll("$0", std::vector<std::string>{""});
                        p.views = &t;
                    });
                });
            TextButton& box = TextButton::Create(card, "checkBox", "", ui, {110, 110}, TextButton::Backdrop::None);
            box.node().rect().anchorAt(Right);
            box.node().rect().pivot = Right;
            box.node().rect().anchoredPosition = {-270, 0};
            box.text->setFontSize(34);
            // Hidden from the start; the tag switch shows it once a filter catches the message.
            box.node().setActive(false);
            p.checkBox = &box.node().addComponent<MessageShaderSwitch>();
            p.checkBox->button = box;
            p.checkBox->buttonText = *box.text;
            p.checkBox->usePrefix = true;
            engine::Image* shine = nullptr;
            build(card, "shine").anchor(Left).size(240, 128).with<engine::Image>("Images/filtering/shine").bind(shine).active(false);
            p.tagSwitch->shinyImage = shine->node();
            p.checkBox->shinyImage = *shine;
        });
    // The tag switch gets the button to show or hide it, while the check box's switch colours the
    // same button.
    p.tagSwitch->button = *p.checkBox->button;
    p.tagSwitch->glowImage = *glow;
    p.tagSwitch->elementMainText = *p.headline;
    p.tagSwitch->elementMainImage = *p.outlet;
    p.checkBox->glowImage = *glow;
    p.checkBox->elementMainText = *p.headline;
    p.checkBox->elementMainImage = *p.outlet;
    p.checkBox->viewsCountText = *p.views;
    // Keeps the empty row out of sight until Fill raises the alpha.
    p.fade->alpha = 0;
    return p;
}

// With seconds at 0, as when a saved game is restored, everything is shown at once with no fade,
// count or sweep.
void MessageRowParts::Fill(int id, bool hungarian, float seconds) {
    const std::string key = idKey(id);
    const std::string medium = Services::i18n().GetSafe(MessageCatalogue::Key(id, "medium"));
    outlet->path = "Images/filtering/" + MessageCatalogue::MediumPicture(medium);
    const std::string headlineRef = "t(msgs2." + key + ".headline)", authorRef = "t(msgs2." + key + ".author)";
    // In Hungarian the word for "by" follows the author, otherwise it comes before: "t(msgs.by)
    // t(msgs2.007.author)".
    headline->TemplateText("</u><b>" + headlineRef + "</b> " + (hungarian ? authorRef + " t(msgs.by)" : "t(msgs.by) " + authorRef));
    const int total = viewsOf(id);
    // An empty text leaves the panel blank, whereas a text that is no number shows as 0.
    if (total == -1) {
        views->SetTemplateValue("", 0);
    } else if (seconds > 0) {
        // Set to 0 first so that the count runs up from there and not from an older value.
        views->SetTemplateValue(0, 0);
        views->TweenTemplateValue(total, 0, seconds);
    } else {
        views->SetTemplateValue(total, 0);
    }
    // A fade still running from an earlier call would fight with the alpha set below.
    fadeIn.kill();
    if (seconds > 0) {
        fade->alpha = 0;
        fadeIn = engine::tween::fade(*fade, 1, seconds);
        tagSwitch->ShineOnce();
    } else {
        fade->alpha = 1;
    }
}

void MessageRowParts::RestyleAsOld(bool withheld, float seconds) {
    // Has to be set before the redraw, which then drops the glow and its pulse. That redraw also
    // resets the headline's colour, so the colours further down must come after it.
    tagSwitch->isOldMessage = true;
    tagSwitch->UpdateGraphic();
    TextButton& box = *checkBox->button;
    if (withheld) {
        // A withheld message keeps its box in view as a record of the choice, but it can no longer
        // be pressed.
        box.interactable = false;
        box.colors.disabledColor = kFadedGrey;
        box.DoStateTransition(SelectionState::Disabled, true);
    } else {
        box.node().setActive(false);
    }
    card->color = card->color.withAlpha(withheld ? 0.5f : 0.75f);
    // A withheld outlet was already greyed by the check box and only loses some alpha; a seen one
    // still has its full colour and is greyed here.
    outlet->color = withheld ? outlet->color.withAlpha(0.75f) : engine::Color{0.5f, 0.5f, 0.5f, 0.75f};
    headline->color = withheld ? kFadedGrey : headline->color.withAlpha(0.75f);
    views->color = withheld ? kFadedGrey : views->color.withAlpha(0.75f);
    viewsPanel->color = viewsPanel->color.withAlpha(0.5f);
    badge->TemplateText(withheld ? "$icon:lock02" : "$icon:unlock02");
    badgeNode->setActive(true);
    pulse.kill();
    if (seconds > 0) {
        // A pulse killed halfway leaves the row enlarged, and the new one would take that size as
        // its start.
        row->rect().scale = {1, 1};
        // Two yoyo loops take the row up to 1.1 and back to its normal size.
        pulse = engine::tween::scale(*row, {1.1f, 1.1f}, seconds).loops(2, engine::LoopType::Yoyo);
    }
}

// The tag switch must draw first: it sets the headline to its normal colour and lights the glow,
// and the check box then greys the headline and puts out the glow for a withheld message. In the
// other order a withheld headline would look like a seen one.
void MessageRowParts::Draw(bool tagged, bool seen) {
    tagSwitch->value = tagged;
    tagSwitch->UpdateGraphic();
    checkBox->value = seen;
    checkBox->UpdateGraphic();
}

} // namespace game
