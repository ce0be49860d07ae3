#pragma once
// What layout needs of a font: one face at one pixel size, metrics in pixels. `FontLibrary` serves
// the real faces; tests and the fuzzer can lay out with their own.
#include <cstdint>

namespace engine {

enum class FontStyle : uint8_t { Regular, Bold, Italic };

class FontFace {
public:
    virtual ~FontFace() = default;
    virtual int pixelSize() const = 0;
    // Above and below the baseline (both positive), and the distance between baselines.
    virtual int ascent() const = 0;
    virtual int descent() const = 0;
    virtual int lineSkip() const = 0;
    virtual float advance(char32_t cp) = 0;
    virtual float kerning(char32_t left, char32_t right) = 0;
};

class FontSource {
public:
    virtual ~FontSource() = default;
    virtual FontFace& face(FontStyle style, int pixelSize) = 0;
    // Characters drawn as pictures from the icon font, one em wide.
    virtual bool isIcon(char32_t cp) const = 0;
};

} // namespace engine
