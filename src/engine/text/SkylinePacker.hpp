#pragma once
// Places rectangles in a fixed area, bottom-left first along a skyline of the columns used so far.
#include <optional>
#include <vector>

namespace engine {

class SkylinePacker {
public:
    struct Place {
        int x, y;
    };
    SkylinePacker(int width, int height);

    // The top-left corner for a `w` x `h` rectangle; none when it does not fit any more.
    std::optional<Place> insert(int w, int h);

private:
    struct Segment {
        int x, y, w; // a stretch of the skyline at height y
    };
    // The lowest y at which `w` fits starting at segment `i`; -1 when it does not.
    int fitAt(size_t i, int w, int h) const;

    int width_, height_;
    std::vector<Segment> skyline_;
};

} // namespace engine
