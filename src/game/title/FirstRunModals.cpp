/*
 * Runs the two questions of a first start and the hand-over between them. Accepting the consent
 * saves it, then either opens the language dialog or, when a language was chosen before, switches
 * the analytics on directly. The language dialog switches them on itself as it opens, so both
 * routes do so only after consent. Answers go into the controller's NewSettings as strings and are
 * written out at once. Neither dialog can be left without an answer.
 */
#include "game/title/FirstRunModals.hpp"

#include "engine/app/App.hpp"
#include "engine/platform/Log.hpp"
#include "game/audio/Music.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/i18n/I18n.hpp"
#include "game/title/SettingsModal.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

namespace game {

// Shared by both Create functions. The node is stretched over its parent before the component is
// added, so the size is in place when the dialog builds its frame.
template <typename T> static T& createModal(engine::Node& parent, const char* name, GameContext& game) {
    engine::Node& node = parent.addChild(name);
    node.rect().stretch();
    return node.addComponent<T>(game.ui(), game);
}

GDPRModal& GDPRModal::Create(engine::Node& parent, GameContext& game) { return createModal<GDPRModal>(parent, "gdprModal", game); }

GDPRModal::GDPRModal(UiContext ui, GameContext& game) : Modal(std::move(ui)), game_(game) {}

void GDPRModal::awake() {
    Modal::awake();
    frame_ = DialogFrame::Build(*this, DialogFrame::Style::Dark, {"termsButton", "privacyButton", "declineButton", "acceptButton"});
    // Without the corner's close, and with Cancel doing nothing, the answers are the only way out.
    frame_.exitButton->node().setActive(false);
    frame_.header->node().setActive(false);
    mainText = *frame_.message;
    termsButton = *frame_.answers[0];
    privacyButton = *frame_.answers[1];
    declineButton = *frame_.answers[2];
    acceptButton = *frame_.answers[3];
    termsButton->onClick.addListener([this] { game_.app.browser().open(kTermsPage); });
    privacyButton->onClick.addListener([this] { game_.app.browser().open(kPrivacyPage); });
    declineButton->onClick.addListener([this] { Decline(); });
    acceptButton->onClick.addListener([this] { Accept(); });
    engine::Ref<GDPRModal> self(this);
    // Enter presses the accept button of whichever page is up. On the page shown after declining
    // it only returns to the question, so consent takes another press.
    DialogFrame::BindEnter(*this, [self] {
        if (!self || !self->Activated.value_or(false)) return false;
        self->Accept();
        return true;
    });
    // Needs the refs taken above, since it labels all four buttons and the text.
    showPage(false);
}

// One set of buttons serves both pages. The answers are arranged again after each change because
// the labels differ from page to page.
void GDPRModal::showPage(bool sorry) {
    const I18n& table = game_.i18n;
    sorryScreen = sorry;
    mainText->SetAll(sorry ? "t(critical.gdpr_sorry)" : "t(critical.gdpr)", std::nullopt);
    showLabel(*termsButton, sorry ? "" : table.GetSafe("critical.terms"));
    showLabel(*privacyButton, sorry ? "" : table.GetSafe("critical.privacy"));
    showLabel(*declineButton, sorry ? "" : table.GetSafe("critical.decline"));
    showLabel(*acceptButton, table.GetSafe(sorry ? "info.laptopTutorial.ok" : "critical.accept"));
    frame_.arrangeAnswers();
}

void GDPRModal::Accept() {
    // On the page shown after declining this button only leads back: nothing is saved and the
    // dialog stays open.
    if (sorryScreen) {
        showPage(false);
        return;
    }
    TitleController& c = game_.controller;
    DialogFrame::ReleaseFocus(*this);
    Deactivate(false);
    c.NewSettings["gdpr_done"] = "true";
    c.WriteGameSettings();
    engine::Log::info("GDPR accepted");
    // Only the exact string "false" opens the language dialog; with any other value the start goes
    // on without it.
    if (c.NewSettings["language_done"] == "false") {
        if (LanguageModal* language = c.languageModal.get()) language->Activate(true);
    } else {
        c.EnableAnalyticsServices();
    }
}

// Declining saves nothing, and doing it again on the second page has no effect.
void GDPRModal::Decline() {
    if (!sorryScreen) showPage(true);
}

LanguageModal& LanguageModal::Create(engine::Node& parent, GameContext& game) {
    return createModal<LanguageModal>(parent, "languageModal", game);
}

LanguageModal::LanguageModal(UiContext ui, GameContext& game) : Modal(std::move(ui)), game_(game) {}

void LanguageModal::awake() {
    Modal::awake();
    frame_ = DialogFrame::Build(*this, DialogFrame::Style::Dark, {"enButton", "huButton", "czButton", "skButton"});
    frame_.exitButton->node().setActive(false);
    frame_.header->SetAll("t(title_screen.language)", std::nullopt);
    frame_.message->node().setActive(false);
    // The index ties four lists together: these refs, the names given to Build, kNames and kCodes.
    // A new language has to be added at the same position in each, and the loop's bound raised.
    engine::Ref<TextButton>* buttons[] = {&enButton, &huButton, &czButton, &skButton};
    for (size_t i = 0; i < 4; ++i) {
        TextButton& button = *frame_.answers[i];
        *buttons[i] = button;
        // A name in its own language, never looked up.
        if (TeskText* label = button.text.get()) label->ShowLiterally(kNames[i]);
        // Copied into the listener by value, as the click comes long after the loop has ended.
        const std::string code = kCodes[i];
        button.onClick.addListener([this, code] { Choose(code); });
    }
    frame_.arrangeAnswers();
}

void LanguageModal::Choose(const std::string& code) {
    // A second click while the dialog is closing must not load and save another language.
    if (!Activated.value_or(false)) return;
    TitleController& c = game_.controller;
    SettingsModal::ApplyLanguage(c, game_.i18n, code);
    // Takes the language the table really holds after the call above, not `code`, so the settings
    // dialog stays right when loading failed and the previous table was kept.
    if (SettingsModal* settings = c.settingsModal.get()) settings->lang = game_.i18n.Language;
    c.NewSettings["language_done"] = "true";
    c.WriteGameSettings();
    DialogFrame::ReleaseFocus(*this);
    Deactivate(false);
}

void LanguageModal::Activate(bool instant) {
    Modal::Activate(instant);
    // It opens only after consent.
    game_.controller.EnableAnalyticsServices();
}

void LanguageModal::Deactivate(bool instant) {
    // Read before the base call, which changes it. Closing a dialog that was not open therefore
    // starts no music.
    const bool wasOpen = Activated.value_or(false);
    Modal::Deactivate(instant);
    TitleController& c = game_.controller;
    if (wasOpen && c.NewSettings["music"] == "true") game_.music.MusicStart(0, -1);
}

} // namespace game
