/*
 * Keeps the filled height of each stretch of columns as segments running left to right without
 * gaps across the full width. Insertion tries the rectangle at the start of each segment, takes
 * the best spot, then raises the skyline there. Space left beneath a rectangle that spans uneven
 * segments is not reused.
 */
#include "engine/text/SkylinePacker.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace engine {

SkylinePacker::SkylinePacker(int width, int height) : width_(width), height_(height) {
    skyline_.push_back({0, 0, width});
}

int SkylinePacker::fitAt(size_t i, int w, int h) const {
    int x = skyline_[i].x;
    if (x + w > width_) return -1;
    int y = 0;
    for (int left = w; left > 0 && i < skyline_.size(); ++i) {
        // The rectangle rests on the tallest segment it covers: heights 0, 20 and 5 beneath it
        // give y 20.
        y = std::max(y, skyline_[i].y);
        if (y + h > height_) return -1;
        left -= skyline_[i].w;
    }
    return y;
}

std::optional<SkylinePacker::Place> SkylinePacker::insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    int bestY = INT_MAX, bestWidth = INT_MAX;
    size_t best = SIZE_MAX;
    for (size_t i = 0; i < skyline_.size(); ++i) {
        int y = fitAt(i, w, h);
        if (y < 0) continue;
        // On equal bottom edges the narrower starting segment wins.
        if (y + h < bestY || (y + h == bestY && skyline_[i].w < bestWidth)) {
            bestY = y + h;
            bestWidth = skyline_[i].w;
            best = i;
        }
    }
    if (best == SIZE_MAX) return std::nullopt;
    Place place{skyline_[best].x, bestY - h};
    // The new segment covers [x, x + w); segments under it shrink or go.
    skyline_.insert(skyline_.begin() + long(best), {place.x, bestY, w});
    for (size_t i = best + 1; i < skyline_.size();) {
        Segment& s = skyline_[i];
        // On an empty 1024-wide area a 10 x 20 rectangle gives covered = 10, so the old segment
        // becomes x 10, width 1014.
        int covered = place.x + w - s.x;
        if (covered <= 0) break;
        if (covered >= s.w) {
            skyline_.erase(skyline_.begin() + long(i));
            continue;
        }
        s.x += covered;
        s.w -= covered;
        break;
    }
    // Neighbours at the same height become one.
    for (size_t i = 0; i + 1 < skyline_.size();) {
        if (skyline_[i].y == skyline_[i + 1].y) {
            skyline_[i].w += skyline_[i + 1].w;
            skyline_.erase(skyline_.begin() + long(i) + 1);
        } else {
            ++i;
        }
    }
    return place;
}

} // namespace engine
