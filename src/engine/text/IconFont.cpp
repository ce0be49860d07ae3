/*
 * Reads a JSON map of icon names to hexadecimal code points when constructed, then renders icons
 * from it on request. Each request looks up the code point, reads the SVG by name and renders it
 * at the wanted size; no picture is kept, so asking twice renders twice.
 */
#include "engine/text/IconFont.hpp"

#include "engine/platform/Log.hpp"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <set>

namespace engine {

IconFont::IconFont(const Resources& resources) : resources_(resources) {
    constexpr const char* kMap = "Images/icons/iconfont";
    auto text = resources_.readText(kMap, {".json"});
    if (!text) return;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Log::errorf("IconFont: ", kMap, " is not a JSON object");
        return;
    }
    for (const auto& [name, value] : json.items()) {
        std::string hex = value.is_string() ? value.get<std::string>() : "";
        uint32_t cp = 0;
        auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), cp, 16);
        // Parsing must consume the whole string: "E917" gives 0xE917, while "0xE917" stops at the
        // x and is rejected. A bad entry is skipped and the others still load.
        if (hex.empty() || ec != std::errc() || end != hex.data() + hex.size() || cp > 0x10FFFF) {
            Log::errorf("IconFont: bad code point for ", name, ": ", value.dump());
            continue;
        }
        names_[cp] = name;
    }
}

SDL_Surface* IconFont::rasterise(char32_t cp, int pixels) const {
    auto it = names_.find(cp);
    if (it == names_.end() || pixels <= 0) return nullptr;
    static std::set<std::string> reported;
    std::string path = "Images/icons/" + it->second;
    auto svg = resources_.readText(path, {".svg"});
    SDL_Surface* loaded = nullptr;
    if (svg) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), int(svg->size()));
        loaded = IMG_LoadSizedSVG_RW(rw, pixels, pixels);
        SDL_RWclose(rw);
    }
    SDL_Surface* converted = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // The conversion makes a separate surface, so the loaded one is freed here; SDL accepts null
    // when loading failed.
    SDL_FreeSurface(loaded);
    if (!converted && reported.insert(path).second) Log::errorf("IconFont: cannot draw icon ", path);
    return converted;
}

} // namespace engine
