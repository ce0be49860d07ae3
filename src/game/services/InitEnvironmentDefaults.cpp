/*
 * Sets the classic locale for C and C++ on the first EnsureLoaded, and lowers the calling thread's
 * priority on request.
 */
#include "game/services/InitEnvironmentDefaults.hpp"

#include "engine/platform/Log.hpp"

#include <SDL.h>

#include <clocale>
#include <locale>

namespace game {

void InitEnvironmentDefaults::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    Apply();
}

void InitEnvironmentDefaults::Apply() {
    std::setlocale(LC_ALL, "C");
    // Streams that already exist keep their locale.
    std::locale::global(std::locale::classic());
}

void InitEnvironmentDefaults::LowerThreadPriority() { SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW); }

} // namespace game
