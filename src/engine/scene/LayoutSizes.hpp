#pragma once
// The sizes a node's content asks of a list layout (engine/ui/Layout.hpp), and the node's memory of
// them: measuring a nested list asks every row again for each level above it, so each node keeps
// what it answered while the scene says nothing changed (`Scene::measureStamp`).
#include <array>
#include <cstdint>

namespace engine {

struct LayoutSizes {
    float minWidth = 0, preferredWidth = 0;
    float minHeight = 0, preferredHeight = 0;
};

class MeasuredSizes {
public:
    // The sizes stored for `width` under `stamp` (never 0); null when there are none.
    const LayoutSizes* find(uint64_t stamp, float width) const {
        for (const Entry& e : entries_)
            if (e.stamp == stamp && e.width == width) return &e.sizes;
        return nullptr;
    }
    // The last two widths are kept: a list that gives a child its preferred width asks at two.
    void store(uint64_t stamp, float width, const LayoutSizes& sizes) {
        entries_[1] = entries_[0];
        entries_[0] = {stamp, width, sizes};
    }

private:
    struct Entry {
        uint64_t stamp = 0;
        float width = 0;
        LayoutSizes sizes;
    };
    std::array<Entry, 2> entries_{};
};

} // namespace engine
