#pragma once
// Sizes the node to its own content: the preferred (or minimum) width and height that the node's
// layout sources give, e.g. a scroll view's content as tall as its list.
#include "engine/ui/Layout.hpp"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    // Sets the size now (also done every frame after the updates, once however often asked).
    void fit();

protected:
    void lateUpdate(float) override { fit(); }

private:
    uint64_t fittedAt_ = 0; // the measure stamp of the last fit (Scene::measureStamp)
};

} // namespace engine
