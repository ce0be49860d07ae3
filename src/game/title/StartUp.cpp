// The controller's part of the start-up and the title's quit button.
#include "engine/platform/Log.hpp"
#include "game/audio/Music.hpp"
#include "game/core/TitleController.hpp"
#include "game/title/FirstRunModals.hpp"
#include "game/title/LogoModal.hpp"
#include "game/title/TitleScreen.hpp"

#include <algorithm>

namespace game {

void TitleController::LoadStartUpFiles() {
    LoadIronmanUnlock();
    LoadCreationInfo();
    LoadGameTutorial();
    ScanSaveSlots();
}

engine::Routine TitleController::LogoStart() {
    if (LogoModal* logo = logoModal.get()) {
        TitleScreen* title = titleScreen.get();
        if (title) title->HoldScenery();
        logo->Activate(false);
        // The title's scenery is rasterised under the logo's backdrop once the logo has come in
        // and stands still, so that neither the first frame nor the logo's motion waits for it.
        const float shown = logo->duration - 0.5f, still = std::min(1.f, shown);
        co_await engine::wait(still);
        if (TitleScreen* t = titleScreen.get()) t->startRoutine(t->RevealScenery());
        co_await engine::wait(shown - still);
        if (LogoModal* stillThere = logoModal.get()) stillThere->Deactivate(false);
    }
    if (NewSettings["gdpr_done"] == "false") {
        if (GDPRModal* gdpr = gdprModal.get()) gdpr->Activate(true);
    } else if (NewSettings["language_done"] == "false") {
        if (LanguageModal* language = languageModal.get()) language->Activate(true);
    } else {
        EnableAnalyticsServices();
        if (NewSettings["music"] == "true") {
            if (Music* m = music.get()) m->MusicStart(0, -1);
        }
    }
}

void TitleController::QuitGame() {
    if (Music* m = music.get()) m->PlayEffect(1, 1);
    WriteGameSettings();
    SaveGameTutorialReminders();
    analyticsQuitByButton = true;
    engine::Log::info("TitleController: quit by the title's button");
    if (quitApplication) quitApplication();
}

} // namespace game
