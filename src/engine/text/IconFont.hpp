#pragma once
// The icon font: private-use characters drawn as SVG pictures, white so that they tint like text.
// Its map is data: "Images/icons/iconfont" is a JSON object of icon names to code points
// ({"save": "E917"}), and each icon is the picture "Images/icons/<name>".
#include "engine/platform/Resources.hpp"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

namespace engine {

class IconFont {
public:
    IconFont() = default;
    // Reads the map; a missing or broken one logs and leaves the font empty.
    explicit IconFont(const Resources& resources);

    bool contains(char32_t cp) const { return names_.count(cp) != 0; }
    const std::map<char32_t, std::string>& names() const { return names_; }

    // The icon as a white picture `pixels` square (owned by the caller); null when it has no
    // picture or the picture is broken (logged once per icon).
    SDL_Surface* rasterise(char32_t cp, int pixels) const;

private:
    Resources resources_{{}};
    std::map<char32_t, std::string> names_;
};

} // namespace engine
