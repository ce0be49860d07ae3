#include "engine/ui/ContentSizeFitter.hpp"

namespace engine {

void ContentSizeFitter::fit() {
    Node& n = node();
    if (horizontalFit != FitMode::Unconstrained) {
        LayoutSizes s = layoutSizesOf(n, currentSize(n).x);
        n.setWidth(horizontalFit == FitMode::PreferredSize ? s.preferredWidth : s.minWidth);
    }
    if (verticalFit != FitMode::Unconstrained) {
        LayoutSizes s = layoutSizesOf(n, currentSize(n).x);
        n.setHeight(verticalFit == FitMode::PreferredSize ? s.preferredHeight : s.minHeight);
    }
}

} // namespace engine
