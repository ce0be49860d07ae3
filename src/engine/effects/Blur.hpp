#pragma once
// A gaussian-like blur on the CPU, for small images (a downsampled capture): separable, three box
// filters along each row, then three down each column, so its cost does not grow with the radius.
#include <cstddef>
#include <vector>

namespace engine {

// Opaque RGB pixels as floats, three per pixel, row after row.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<float> values; // width * height * 3

    float* at(int x, int y) { return values.data() + (size_t(y) * size_t(width) + size_t(x)) * 3; }
    const float* at(int x, int y) const { return values.data() + (size_t(y) * size_t(width) + size_t(x)) * 3; }
};

// Blurs `image` in place. `radius` in pixels: a sharp edge becomes a ramp about twice as wide
// (standard deviation radius / 2); fractional radii weigh the boxes' end pixels, so a radius
// that grows frame by frame grows the blur smoothly. Pixels beyond the edges repeat the edge.
void blurImage(RgbImage& image, float radius);

} // namespace engine
