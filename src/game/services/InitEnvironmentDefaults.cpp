#include "game/services/InitEnvironmentDefaults.hpp"

#include "engine/platform/Log.hpp"

#include <SDL.h>
#include <curl/curl.h>

#include <clocale>
#include <locale>

namespace game {

void InitEnvironmentDefaults::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    Apply();
    // Not thread-safe, so here, before any worker can start a transfer.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) engine::Log::error("InitEnvironmentDefaults: libcurl did not initialise");
}

void InitEnvironmentDefaults::Apply() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

void InitEnvironmentDefaults::LowerThreadPriority() { SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW); }

} // namespace game
