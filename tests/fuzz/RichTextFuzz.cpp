// Markup parsing and layout of arbitrary bytes: no crash, no sanitizer report, and the layout's
// lines always cover the characters in order.
#include "engine/text/RichText.hpp"
#include "engine/text/TextLayout.hpp"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>

namespace {

// Metrics that vary by character and size, so that wrapping and kerning paths all run.
class Face : public engine::FontFace {
public:
    explicit Face(int px) : px_(px) {}
    int pixelSize() const override { return px_; }
    int ascent() const override { return px_ * 4 / 5; }
    int descent() const override { return px_ / 5; }
    int lineSkip() const override { return px_; }
    // Widths run from 1/8 to 7/8 of the pixel size: at 16 px, from 2 to 14.
    float advance(char32_t cp) override { return float(px_) * float(1 + cp % 7) / 8.f; }
    // Pairs whose code points sum to a multiple of 5 move closer: "AA" is 65 + 65 = 130, so -2 at
    // 20 px.
    float kerning(char32_t l, char32_t r) override { return (l + r) % 5 == 0 ? -float(px_) / 10.f : 0.f; }

private:
    int px_;
};

class Fonts : public engine::FontSource {
public:
    engine::FontFace& face(engine::FontStyle style, int px) override {
        // The first request for a style and size inserts a null entry, filled on the next line.
        // Faces are held by pointer, so returned references stay valid as the map grows.
        auto& f = faces_[{style, px}];
        if (!f) f = std::make_unique<Face>(px);
        return *f;
    }
    bool isIcon(char32_t cp) const override { return cp >= 0xE900 && cp <= 0xE91F; }

private:
    std::map<std::pair<engine::FontStyle, int>, std::unique_ptr<Face>> faces_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fonts fonts;
    // Two bytes carry the settings; the text after them may be empty.
    if (size < 2) return 0;
    engine::TextLayoutSettings settings;
    settings.width = float(data[0]) * 4;
    // One byte drives four settings. For 0x2D: 45 % 3 = 0 for the alignment, wrap and bold on,
    // spacing 2.
    settings.align = engine::TextAlign(data[1] % 3);
    settings.wrap = data[1] & 4;
    settings.bold = data[1] & 8;
    settings.characterSpacing = float(data[1] >> 4);
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    engine::RichText rich = engine::parseRichText(text);
    if (rich.styleOf.size() != rich.chars.size()) std::abort();
    engine::TextLayout layout = engine::layoutText(rich, settings, fonts);
    // Each line must start where the previous one ended. Empty lines pass, gaps and overlaps do
    // not.
    uint32_t expected = 0;
    for (const auto& line : layout.lines) {
        if (line.firstChar != expected || line.endChar < line.firstChar) std::abort();
        expected = line.endChar;
    }
    if (expected != rich.chars.size() || layout.glyphs.size() != rich.chars.size()) std::abort();
    return 0;
}
