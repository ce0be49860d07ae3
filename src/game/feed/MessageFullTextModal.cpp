/*
 * Builds the dialog's nodes once in awake, fills them from the translation table in SetupMessage,
 * and opens and closes through overrides of the base modal that also drive the intro tutorial.
 * SetupMessage and Activate use references that awake sets, so awake has to run before either. The
 * variant decides the colours, the picture folder and which optional texts exist, and later code
 * tells the variants' texts apart by testing those references for null.
 */
#include "game/feed/MessageFullTextModal.hpp"


#include "engine/input/Focus.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/Build.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/VerticalLayout.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/feed/MessageCatalogue.hpp"
#include "game/i18n/Services.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"
#include "game/util/Util.hpp"

#include <cstdio>

namespace game {
namespace {

// Pads with zeros to at least two digits and cuts nothing off: 3 gives "03", 12 gives "12" and 100
// gives "100".
std::string twoDigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// Joins the parts into one table key, so "007" and "author" read "msgs2.007.author".
std::string lookup(const std::string& key, const char* suffix) {
    return Services::i18n().GetSafe("msgs2." + key + "." + suffix);
}

TeskText& bodyText(engine::Node& parent, const char* name, float size, engine::Color color) {
    using namespace engine::ui;
    TeskText* text = nullptr;
    build(parent, name).with<TeskText>([&](TeskText& t) {
        t.setFontSize(size);
        t.setCharacterSpacing(1);
        t.setWrapping(true);
        t.color = color;
    }).bind(text);
    return *text;
}

} // namespace

// awake picks its colours and frame picture from bgWhite, so a change to the flag after awake
// recolours nothing.
MessageFullTextModal::MessageFullTextModal(UiContext ui, Variant variant) : Modal(std::move(ui)), variant_(variant) {
    bgWhite = variant == Variant::Laptop;
}

MessageFullTextModal& MessageFullTextModal::Create(engine::Node& parent, std::string name, UiContext ui, Variant variant) {
    engine::Node& node = parent.addChild(std::move(name));
    node.rect().stretch();
    return node.addComponent<MessageFullTextModal>(std::move(ui), variant);
}

// Works on bytes, and three of them become one, so the result is never longer than the input and
// the reserve is enough. The bytes E2 80 9C 41 E2 80 9D come out as 22 41 22.
std::string MessageFullTextModal::StraightQuotes(std::string_view text) {
    // “ ” „ in UTF-8: E2 80 9C, E2 80 9D, E2 80 9E.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The length test keeps a sequence cut off at the end of the text from being read past its
        // end. The casts are needed because a plain char may be signed, and 0xE2 would then
        // compare as a negative number.
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xE2 && static_cast<unsigned char>(text[i + 1]) == 0x80) {
            const auto third = static_cast<unsigned char>(text[i + 2]);
            if (third == 0x9C || third == 0x9D || third == 0x9E) {
                out += '"';
                // Together with the loop's own step this passes all three bytes of the quote.
                i += 2;
                continue;
            }
        }
        // Other characters that begin with the same two bytes, such as the en dash E2 80 93, come
        // through here byte by byte and stay whole.
        out += text[i];
    }
    return out;
}

void MessageFullTextModal::awake() {
    using namespace engine::ui;
    Modal::awake();
    engine::BlurredBackdrop& backdrop = addBackdrop();
    if (bgWhite) backdrop.background = engine::Color{1, 1, 1, 0.75f};
    const engine::Color ink = bgWhite ? palette::teal : palette::cyan;
    const engine::Color quiet = bgWhite ? palette::teal.withAlpha(0.7f) : palette::grey;

    build(node(), "window").anchor(Center).size(1400, 860).with<engine::HitBlocker>().children([&](engine::Node& window) {
            build(window, "frame").stretch().with<engine::Image>(bgWhite ? "Images/ui/dialog-white" : "Images/ui/dialog");
            build(window, "banner").anchor(TopLeft).at(70, -70).size(576, 240).with<engine::Image>([&](engine::Image& i) {
                i.preserveAspect = true;
                articleImage = i;
            });
            build(window, "header").anchor(TopLeft).at(690, -70).size(520, 190).with<TeskText>([&](TeskText& t) {
                t.setFontSize(40);
                t.setWrapping(true);
                t.overflow = engine::TextOverflow::Truncate;
                t.color = ink;
                headerText = t;
            });
            build(window, "author").anchor(TopLeft).at(690, -264).size(620, 50).with<TeskText>([&](TeskText& t) {
                t.setFontSize(30);
                t.color = quiet;
                authorText = t;
            });
            // Stretched over the window with a negative size, the viewport measures 1400 - 140 =
            // 1260 by 860 - 410 = 450. The shift of 135 down leaves 340 free above it for the
            // banner, headline and author, and 70 below.
            engine::Node& viewport = build(window, "body").anchors({0, 0}, {1, 1}).pivot(Center).at(0, -135).size(-140, -410);
            contentScroll = engine::addScrollList(viewport);
            contentScroll->ends = engine::ScrollView::Ends::Clamped;
            engine::Node& content = *contentScroll->content;
            auto& list = *content.getComponent<engine::VerticalLayout>();
            list.spacing = 24;
            list.padding.bottom = 24;
            // The list stacks its children in the order they are added, so the reactions must be
            // created before the text. On the laptop this reference stays empty, which
            // SetupMessage tests.
            if (variant_ == Variant::Feed) ReactionsText = bodyText(content, "reactions", 28, quiet);
            messageText = bodyText(content, "text", 34, ink);
            if (variant_ == Variant::Laptop) {
                CommentsHeadlineText = bodyText(content, "commentsHeadline", 32, ink);
                CommentsHeadlineText->TemplateText("<b>t(critical.laptop_screen.comments)</b>");
                CommentsText = bodyText(content, "comments", 30, quiet);
            }
            TextButton& close = TextButton::CreatePicture(window, node().name() + "Close", "Images/ui/buttons/close", context, {120, 120});
            close.node().rect().anchorAt(TopRight);
            close.node().rect().pivot = TopRight;
            close.node().rect().anchoredPosition = {-30, -30};
            exitButton = close;
        });

    // The listeners hold this reference and test it before use, so an event that arrives after the
    // modal has gone does nothing.
    engine::Ref<MessageFullTextModal> self(this);
    exitButton->onClick.addListener([self] {
        if (self) self->Deactivate(false);
    });
    // The arrows and pages scroll the text; Escape closes (the modal's cancel).
    node().addComponent<engine::KeyHandler>().onKey = [self](const engine::KeyEvent& e) {
        // Unless the modal is open the handler answers false and leaves the scroll position alone.
        return self && self->Activated.value_or(false) && self->contentScroll->scrollByKey(e.key);
    };
}

// An empty Activated means that the modal has been neither opened nor closed yet. One that was
// opened before its start therefore stays open.
void MessageFullTextModal::start() {
    // Its screen's container hides only its own children: a pop-up of a screen closes itself.
    if (!Activated) Deactivate(true);
}

// Can be called again for another message, as it sets each text and picture anew. The level
// matters only for a blog post: level 3 takes its author from "critical.profile.name_03".
void MessageFullTextModal::SetupMessage(const std::string& key, bool isBlog, int level) {
    contextKey = key;
    if (isBlog) authorText->TemplateText("t(critical.profile.name_" + twoDigits(level) + ")");
    else authorText->TemplateText(lookup(key, "author"));
    const std::string picture = MessageCatalogue::MediumPicture(lookup(key, "medium"));
    articleImage->path = (variant_ == Variant::Laptop ? "Images/laptop/big/" : "Images/filtering/big/") + picture;
    headerText->TemplateText("<b>" + lookup(key, "headline") + "</b>");
    messageText->TemplateText(StraightQuotes(lookup(key, "text")));
    if (TeskText* reactions = ReactionsText.get()) {
        std::vector<std::string> values;
        // The values are handed over by position, so this order has to agree with the placeholders
        // of the msgs.reactions text.
        for (const char* suffix : {"comments", "shares", "likes", "reacts", "angry"}) {
            std::string count = lookup(key, suffix);
            values.push_back(count.empty() ? "-" : count);
        }
        reactions->SetAll("t(msgs.reactions)", values);
    }
    if (TeskText* comments = CommentsText.get()) {
        // A blog post has no comment key: what is missing is no comment, not the missing-key text.
        const std::string comment = Services::i18n().Get("msgs2." + key + ".comment01").value_or("");
        comments->node().setActive(!comment.empty());
        // The headline follows the comment, so no bare heading is left over. awake creates the two
        // together, which is why testing one of them is enough.
        CommentsHeadlineText->node().setActive(!comment.empty());
        comments->TemplateText(StraightQuotes(comment));
    }
}

void MessageFullTextModal::Activate(bool instant) {
    // Position 1 is the top of the text; without this the modal would open where the last message
    // was left.
    contentScroll->setNormalizedPosition(1);
    Modal::Activate(instant);
    TitleController* c = TitleController::Instance;
    if (!c || !c->IntroTutorialRuns() || (c->tutorialStep != 27 && c->tutorialStep != 32)) return;
    if (LevelView* level = c->levelView) level->closeTutorialInstruction();
}

void MessageFullTextModal::Deactivate(bool instant) {
    // Read before the base call, which may change Activated. The closing done by start thus finds
    // false here and does not move the tutorial on.
    const bool wasOpen = Activated.value_or(false);
    Modal::Deactivate(instant);
    TitleController* c = TitleController::Instance;
    if (!wasOpen || !c || !c->IntroTutorialRuns() || (c->tutorialStep != 27 && c->tutorialStep != 32)) return;
    // Step 27 leads to page 28 and step 32 to page 33. Since the new step no longer passes the
    // test above, a second closing cannot skip a page.
    c->tutorialStep = c->tutorialStep == 27 ? 28 : 33;
    if (LevelView* level = c->levelView) level->showTutorialMessage(std::to_string(c->tutorialStep));
}

} // namespace game
