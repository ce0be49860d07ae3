#include "engine/text/FontLibrary.hpp"

#include "engine/platform/Log.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

namespace engine {
namespace {

constexpr const char* kFaceFiles[] = {"Fonts/Inter-Regular", "Fonts/Inter-Bold", "Fonts/Inter-Italic"};

std::optional<Resources>& sharedResources() {
    static std::optional<Resources> resources;
    return resources;
}

} // namespace

class FontLibrary::Face : public FontFace {
public:
    Face(TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {
        if (font_) {
            ascent_ = TTF_FontAscent(font_);
            descent_ = -TTF_FontDescent(font_);
            lineSkip_ = TTF_FontLineSkip(font_);
        } else {
            ascent_ = int(pixelSize * 0.97f + 0.5f);
            descent_ = int(pixelSize * 0.24f + 0.5f);
            lineSkip_ = ascent_ + descent_;
        }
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
        if (!font_ || TTF_GlyphMetrics32(font_, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
            advance = int(pixelSize_ * 0.55f);
        if (cp < advances_.size()) advances_[cp] = int16_t(advance);
        else moreAdvances_[cp] = advance;
        return float(advance);
    }

    float kerning(char32_t left, char32_t right) override {
        if (!font_) return 0;
        uint64_t key = (uint64_t(left) << 32) | right;
        auto it = kerning_.find(key);
        if (it == kerning_.end()) it = kerning_.emplace(key, TTF_GetFontKerningSizeGlyphs32(font_, left, right)).first;
        return float(it->second);
    }

private:
    TTF_Font* font_;
    int pixelSize_;
    int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    std::array<int16_t, 0x250> advances_; // Latin, the common case, without hashing
    std::unordered_map<char32_t, int> moreAdvances_;
    std::unordered_map<uint64_t, int> kerning_;
};

FontLibrary::FontLibrary(const Resources& resources) : icons_(resources) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::errorf("FontLibrary: TTF_Init failed: ", TTF_GetError());
    for (size_t i = 0; i < files_.size(); ++i) {
        auto path = resources.find(kFaceFiles[i], {".otf", ".ttf"});
        if (!path) {
            Log::errorf("FontLibrary: no font ", kFaceFiles[i], i ? ", using the regular face" : ", texts stay empty");
            continue;
        }
        std::ifstream in(*path, std::ios::binary);
        files_[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
}

FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::shared() {
    static FontLibrary library(sharedResources() ? *sharedResources() : Resources::packaged());
    return library;
}

void FontLibrary::configureShared(const Resources& resources) { sharedResources() = resources; }

FontLibrary::Face& FontLibrary::open(FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto& slot = faces_[{style, pixelSize}];
    if (slot) return *slot;
    const auto* file = &files_[size_t(style)];
    if (file->empty()) file = &files_[0];
    TTF_Font* font = nullptr;
    if (!file->empty()) {
        font = TTF_OpenFontRW(SDL_RWFromConstMem(file->data(), int(file->size())), 1, pixelSize);
        if (!font) Log::errorf("FontLibrary: cannot open ", kFaceFiles[size_t(style)], ": ", TTF_GetError());
        else TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    slot = std::make_unique<Face>(font, pixelSize);
    return *slot;
}

FontFace& FontLibrary::face(FontStyle style, int pixelSize) { return open(style, pixelSize); }

TTF_Font* FontLibrary::ttf(FontStyle style, int pixelSize) { return open(style, pixelSize).font(); }

} // namespace engine
