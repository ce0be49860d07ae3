#include "engine/ui/ContentSizeFitter.hpp"

#include "engine/scene/Scene.hpp"

namespace engine {

void ContentSizeFitter::fit() {
    Node& n = node();
    // Its list, its scroll view and its own late update each ask for the fit; once a frame is enough.
    uint64_t stamp = n.scene() ? n.scene()->measureStamp() : 0;
    if (stamp && stamp == fittedAt_) return;
    float width = currentSize(n).x;
    if (horizontalFit != FitMode::Unconstrained) {
        LayoutSizes s = layoutSizesOf(n, width);
        width = horizontalFit == FitMode::PreferredSize ? s.preferredWidth : s.minWidth;
        n.setWidth(width);
    }
    if (verticalFit != FitMode::Unconstrained) {
        LayoutSizes s = layoutSizesOf(n, width);
        n.setHeight(verticalFit == FitMode::PreferredSize ? s.preferredHeight : s.minHeight);
    }
    fittedAt_ = stamp;
}

} // namespace engine
