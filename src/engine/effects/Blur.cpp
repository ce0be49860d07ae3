#include "engine/effects/Blur.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One box of half-width `r` plus end weights `a`, along a line of `n` RGB pixels.
void boxLine(const float* in, float* out, int n, int r, float a) {
    const float scale = 1.f / (2.f * float(r) + 1.f + 2.f * a);
    auto px = [&](int i) { return in + 3 * std::clamp(i, 0, n - 1); };
    float sum[3] = {0, 0, 0};
    for (int k = -r; k <= r; ++k) {
        for (int c = 0; c < 3; ++c) sum[c] += px(k)[c];
    }
    for (int i = 0; i < n; ++i) {
        const float* before = px(i - r - 1);
        const float* after = px(i + r + 1);
        const float* leaving = px(i - r);
        for (int c = 0; c < 3; ++c) {
            out[3 * i + c] = (sum[c] + a * (before[c] + after[c])) * scale;
            sum[c] += after[c] - leaving[c];
        }
    }
}

// Three boxes over `line` (n pixels), ending in `line`.
void blurLine(std::vector<float>& line, std::vector<float>& work, int n, int r, float a) {
    boxLine(line.data(), work.data(), n, r, a);
    boxLine(work.data(), line.data(), n, r, a);
    boxLine(line.data(), work.data(), n, r, a);
    line.swap(work);
}

} // namespace

void blurImage(RgbImage& image, float radius) {
    if (!(radius > 0) || image.width <= 0 || image.height <= 0) return;
    // Three boxes of width L have the variance 3 (L² - 1) / 12 of a gaussian with sigma = radius / 2.
    const float width = std::sqrt(radius * radius + 1.f);
    const float half = (width - 1.f) / 2.f;
    const int r = int(half);
    const float a = half - float(r);
    const int w = image.width, h = image.height;
    std::vector<float> line(size_t(std::max(w, h)) * 3), work(line.size());
    for (int y = 0; y < h; ++y) {
        std::copy_n(image.at(0, y), size_t(w) * 3, line.begin());
        blurLine(line, work, w, r, a);
        std::copy_n(line.begin(), size_t(w) * 3, image.at(0, y));
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) std::copy_n(image.at(x, y), 3, line.begin() + 3 * y);
        blurLine(line, work, h, r, a);
        for (int y = 0; y < h; ++y) std::copy_n(line.begin() + 3 * y, 3, image.at(x, y));
    }
}

} // namespace engine
