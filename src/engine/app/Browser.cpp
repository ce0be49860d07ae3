/*
 * Hands web and mail addresses to the system through SDL. An address is checked by its scheme,
 * then recorded, then launched unless launching is off.
 */
#include "engine/app/Browser.hpp"

#include "engine/platform/Log.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

bool Browser::allowed(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") return !rest.empty();
    // A host must follow: "https://" alone, or "https:relative", is no address.
    return (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.substr(0, 2) == "//";
}

bool Browser::open(std::string_view url) {
    if (!allowed(url)) {
        Log::errorf("Browser: refused to open \"", url, "\": only http, https and mailto addresses are opened");
        return false;
    }
    // Recorded before the launch, so headless and failed openings are kept too. The stored copy
    // also gives SDL the null-terminated text that a string_view does not promise.
    opened_.emplace_back(url);
    if (!launch_) {
        Log::infof("Browser: headless, not opening ", url);
        return true;
    }
    if (SDL_OpenURL(opened_.back().c_str()) != 0) {
        Log::errorf("Browser: cannot open ", url, ": ", SDL_GetError());
        return false;
    }
    Log::infof("Browser: opened ", url);
    return true;
}

} // namespace engine
