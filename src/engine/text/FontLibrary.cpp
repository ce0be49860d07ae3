/*
 * Turns a style and a pixel size into an open font with cached measurements. A request is clamped,
 * looked up by style and size, and on a miss opened from font bytes that were read once at
 * construction. Kerning is measured per style at one large size, kept in ems and scaled by each
 * face to its own pixels. When no font can be opened the face still answers with estimated
 * metrics, so layout goes on while the font pointer is null. The shared library takes its
 * resources on first use, so they must be configured before that.
 */
#include "engine/text/FontLibrary.hpp"

#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/text/Utf8.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <optional>
#include <unordered_map>

namespace engine {
namespace {

// Indexed by FontStyle, so the order must match the enum.
constexpr const char* kFaceFiles[] = {"Fonts/Inter-Regular", "Fonts/Inter-Bold", "Fonts/Inter-Italic"};

std::optional<Resources>& sharedResources() {
    static std::optional<Resources> resources;
    return resources;
}
bool sharedCreated = false;

} // namespace

// Kerning of one face in ems, by pair. Fonts with a legacy kerning table answer through
// TTF_GetFontKerningSizeGlyphs32; for the others (Inter keeps its kerning in GPOS) a pair is
// measured once, shaped as two letters at a large size, so that advance rounding stays out of it.
class FontLibrary::PairKerning {
public:
    static constexpr int kReferenceSize = 512;
    explicit PairKerning(TTF_Font* reference) : reference_(reference) {}
    ~PairKerning() {
        if (reference_) TTF_CloseFont(reference_);
    }
    float em(char32_t left, char32_t right) {
        // Left in the high half, right in the low half, so AV and VA are separate pairs.
        uint64_t key = (uint64_t(left) << 32) | right;
        auto it = pairs_.find(key);
        if (it == pairs_.end()) it = pairs_.emplace(key, measure(left, right)).first;
        return it->second;
    }

private:
    float measure(char32_t left, char32_t right) {
        if (!reference_) return 0;
        // Zero means no table or no kerning in it for this pair, and the shaped measurement
        // decides then.
        if (int k = TTF_GetFontKerningSizeGlyphs32(reference_, left, right)) return float(k) / kReferenceSize;
        std::string pair;
        utf8::append(pair, left);
        utf8::append(pair, right);
        int a = 0, b = 0, both = 0;
        if (TTF_GlyphMetrics32(reference_, left, nullptr, nullptr, nullptr, nullptr, &a) != 0 ||
            TTF_GlyphMetrics32(reference_, right, nullptr, nullptr, nullptr, nullptr, &b) != 0 ||
            TTF_SizeUTF8(reference_, pair.c_str(), &both, nullptr) != 0)
            return 0;
        // What shaping changed: advances of 340 and 330 with a joint width of 640 give -30, or
        // about -0.059 em.
        int k = both - a - b;
        return std::abs(k) <= 1 ? 0.f : float(k) / kReferenceSize; // one pixel is rounding
    }

    TTF_Font* reference_;
    std::unordered_map<uint64_t, float> pairs_;
};

class FontLibrary::Face : public FontFace {
public:
    Face(TTF_Font* font, int pixelSize, PairKerning& kerning) : font_(font), pixelSize_(pixelSize), pairs_(kerning) {
        if (font_) {
            ascent_ = TTF_FontAscent(font_);
            descent_ = -TTF_FontDescent(font_);
            lineSkip_ = TTF_FontLineSkip(font_);
        } else {
            // Estimated metrics without a font: 20 pixels give an ascent of 19, a descent of 5 and
            // a line of 24.
            ascent_ = int(pixelSize * 0.97f + 0.5f);
            descent_ = int(pixelSize * 0.24f + 0.5f);
            lineSkip_ = ascent_ + descent_;
        }
        // Negative marks a width not measured yet, as 0 is a valid advance.
        advances_.fill(-1);
    }
    ~Face() override {
        if (font_) TTF_CloseFont(font_);
    }
    TTF_Font* font() const { return font_; }

    int pixelSize() const override { return pixelSize_; }
    int ascent() const override { return ascent_; }
    int descent() const override { return descent_; }
    int lineSkip() const override { return lineSkip_; }

    float advance(char32_t cp) override {
        if (cp < advances_.size() && advances_[cp] >= 0) return advances_[cp];
        if (cp >= advances_.size()) {
            if (auto it = moreAdvances_.find(cp); it != moreAdvances_.end()) return it->second;
        }
        int advance = 0;
        // A glyph that cannot be measured gets 0.55 em, cut to whole pixels, and that answer is
        // cached like a measured one.
        if (!font_ || TTF_GlyphMetrics32(font_, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
            advance = int(pixelSize_ * 0.55f);
        if (cp < advances_.size()) advances_[cp] = int16_t(advance);
        else moreAdvances_[cp] = advance;
        return float(advance);
    }

    float kerning(char32_t left, char32_t right) override {
        uint64_t key = (uint64_t(left) << 32) | right;
        auto it = kerning_.find(key);
        // Rounded to whole pixels at this size: -30/512 em is -0.94 at 16 pixels, kept as -1, and
        // -0.47 at 8 pixels, which rounds to 0.
        if (it == kerning_.end()) it = kerning_.emplace(key, std::round(pairs_.em(left, right) * float(pixelSize_))).first;
        return it->second;
    }

private:
    TTF_Font* font_;
    int pixelSize_;
    int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    std::array<int16_t, 0x250> advances_; // Latin, the common case, without hashing
    std::unordered_map<char32_t, int> moreAdvances_;
    PairKerning& pairs_;
    std::unordered_map<uint64_t, float> kerning_;
};

FontLibrary::FontLibrary(const Resources& resources) : icons_(resources) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::errorf("FontLibrary: TTF_Init failed: ", TTF_GetError());
    // A style that fails here keeps an empty entry, which openTtf reads as missing.
    for (size_t i = 0; i < files_.size(); ++i) {
        auto path = resources.find(kFaceFiles[i], {".otf", ".ttf"});
        if (!path) {
            Log::errorf("FontLibrary: no font ", kFaceFiles[i], i ? ", using the regular face" : ", texts stay empty");
            continue;
        }
        auto bytes = readFile(*path);
        if (!bytes) {
            Log::errorf("FontLibrary: cannot read ", path->string());
            continue;
        }
        files_[i] = std::move(*bytes);
    }
}

FontLibrary::~FontLibrary() {
    faces_.clear(); // before the kerning tables they refer to
}

FontLibrary& FontLibrary::shared() {
    static FontLibrary library(sharedResources() ? *sharedResources() : Resources::packaged());
    sharedCreated = true;
    return library;
}

void FontLibrary::configureShared(const Resources& resources) {
    if (sharedCreated) {
        // Configuring the same roots again is accepted quietly, since the library was built from
        // them.
        if (sharedResources() && sharedResources()->roots() == resources.roots()) return;
        Log::error("FontLibrary: the shared fonts are loaded already; new resources are ignored");
        return;
    }
    sharedResources() = resources;
}

FontLibrary::Face& FontLibrary::open(FontStyle style, int pixelSize) {
    // Clamped before the lookup, so sizes 600 and 512 share one face.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto& slot = faces_[{style, pixelSize}];
    if (slot) return *slot;
    auto& kerning = kerning_[size_t(style)];
    // One table serves all sizes of the style and holds its own font at the reference size.
    if (!kerning) kerning = std::make_unique<PairKerning>(openTtf(style, PairKerning::kReferenceSize));
    slot = std::make_unique<Face>(openTtf(style, pixelSize), pixelSize, *kerning);
    return *slot;
}

TTF_Font* FontLibrary::openTtf(FontStyle style, int pixelSize) {
    const auto* file = &files_[size_t(style)];
    if (file->empty()) file = &files_[0];
    if (file->empty()) return nullptr;
    // SDL reads the bytes in place, so files_ must stay unchanged while a font is open; the 1 has
    // SDL_ttf close the stream, which does not free the bytes.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(file->data(), int(file->size())), 1, pixelSize);
    if (!font) Log::errorf("FontLibrary: cannot open ", kFaceFiles[size_t(style)], ": ", TTF_GetError());
    else TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

FontFace& FontLibrary::face(FontStyle style, int pixelSize) { return open(style, pixelSize); }

TTF_Font* FontLibrary::ttf(FontStyle style, int pixelSize) { return open(style, pixelSize).font(); }

} // namespace engine
