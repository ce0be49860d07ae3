#pragma once
// Shows the lower part of its node, `Progress` of the height (a bar or a fill growing upwards):
// the node's drawing is clipped to its rect keeping the lower edge, the left edge and the width.
#include "engine/scene/RectMask.hpp"

namespace game {

class TeskClipper : public engine::Component {
public:
    float Progress() const { return progress_; }
    // Clamped to 0..1.
    void Progress(float value);

protected:
    void awake() override;

private:
    float progress_ = 1;
    engine::Ref<engine::RectMask> mask_;
};

} // namespace game
