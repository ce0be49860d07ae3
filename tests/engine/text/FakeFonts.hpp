#pragma once
// Round-number metrics for layout tests: every character is half an em wide, ascent 0.8 em,
// descent 0.2 em, one em between baselines; "AV" kerns by -0.15 em; U+E900..U+E91F are icons.
#include "engine/text/FontFace.hpp"

#include <map>
#include <memory>

namespace engine::testing {

class FakeFace : public FontFace {
public:
    explicit FakeFace(int px) : px_(px) {}
    int pixelSize() const override { return px_; }
    int ascent() const override { return px_ * 4 / 5; }
    int descent() const override { return px_ / 5; }
    int lineSkip() const override { return px_; }
    float advance(char32_t) override { return px_ / 2.f; }
    float kerning(char32_t l, char32_t r) override { return l == 'A' && r == 'V' ? -0.15f * px_ : 0.f; }

private:
    int px_;
};

class FakeFonts : public FontSource {
public:
    FontFace& face(FontStyle style, int px) override {
        ++faceRequests;
        auto& f = faces_[{style, px}];
        if (!f) f = std::make_unique<FakeFace>(px);
        return *f;
    }
    bool isIcon(char32_t cp) const override { return cp >= 0xE900 && cp <= 0xE91F; }
    int faceRequests = 0;

private:
    std::map<std::pair<FontStyle, int>, std::unique_ptr<FakeFace>> faces_;
};

} // namespace engine::testing
