#pragma once
// The two dialogs of the first start, before the title: the data consent, which the game cannot be
// entered without (declining shows why and leads back to it), and the language choice. Each saves
// the settings at once, so neither shows again once answered.
#include "game/dialogs/DialogFrame.hpp"
#include "game/ui/Modal.hpp"

#include <string>

namespace game {

class TitleController;
struct GameContext;

class GDPRModal : public Modal {
public:
    static GDPRModal& Create(engine::Node& parent, GameContext& game);
    GDPRModal(UiContext ui, GameContext& game);

    // The documents the terms and privacy buttons open.
    static constexpr const char* kTermsPage = "https://hugosfeed.example/terms";
    static constexpr const char* kPrivacyPage = "https://hugosfeed.example/privacy";

    engine::Ref<TextButton> acceptButton, declineButton, termsButton, privacyButton;
    engine::Ref<TeskText> mainText;
    bool sorryScreen = false;

    void Accept();
    void Decline();
    // Consent cannot be skipped: Escape does nothing.
    void Cancel() override {}

protected:
    void awake() override;

private:
    void showPage(bool sorry);

    GameContext& game_;
    DialogFrame frame_;
};

class LanguageModal : public Modal {
public:
    static LanguageModal& Create(engine::Node& parent, GameContext& game);
    LanguageModal(UiContext ui, GameContext& game);

    // The buttons' order and their names in their own language.
    static constexpr const char* kCodes[] = {"en", "hu", "cz", "sk"};
    static constexpr const char* kNames[] = {"English", "Magyar", "Čeština", "Slovenčina"};

    engine::Ref<TextButton> enButton, huButton, czButton, skButton;

    // The table of `code` (the previous one kept when it fails to load), every shown text in it,
    // "language" and "language_done" saved; then the dialog closes.
    void Choose(const std::string& code);
    // The choice cannot be skipped: Escape does nothing.
    void Cancel() override {}
    // Opening switches the analytics services on (the dialog follows consent).
    void Activate(bool instant) override;
    // Closing starts the title music when music is on.
    void Deactivate(bool instant) override;

protected:
    void awake() override;

private:
    GameContext& game_;
    DialogFrame frame_;
};

} // namespace game
