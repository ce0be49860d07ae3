#pragma once
// The game's fonts through SDL2_ttf: the faces "Fonts/Inter-Regular", "-Bold" and "-Italic" opened
// once per pixel size, with advances and kerning cached, and the icon font. One library serves all
// texts (`shared`); a missing face falls back to the regular one, a missing regular face to rough
// metrics with nothing drawn, each logged once.
#include "engine/platform/Resources.hpp"
#include "engine/text/FontFace.hpp"
#include "engine/text/IconFont.hpp"

#include <SDL_ttf.h>

#include <array>
#include <string>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class FontLibrary : public FontSource {
public:
    static constexpr int kMaxPixelSize = 512;

    explicit FontLibrary(const Resources& resources);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The library of the packaged assets, or of the resources given to `configureShared` first.
    static FontLibrary& shared();
    static void configureShared(const Resources& resources);

    FontFace& face(FontStyle style, int pixelSize) override;
    bool isIcon(char32_t cp) const override { return icons_.contains(cp); }
    const IconFont& icons() const { return icons_; }

    // The SDL2_ttf font behind a face, for rasterising; null when no font file could be read.
    TTF_Font* ttf(FontStyle style, int pixelSize);

private:
    class Face;
    class PairKerning;
    Face& open(FontStyle style, int pixelSize);
    TTF_Font* openTtf(FontStyle style, int pixelSize);

    std::array<std::string, 3> files_; // font file bytes by style, kept for SDL2_ttf
    std::array<std::unique_ptr<PairKerning>, 3> kerning_;
    std::map<std::pair<FontStyle, int>, std::unique_ptr<Face>> faces_;
    IconFont icons_;
};

} // namespace engine
