#include "game/ui/TeskClipper.hpp"

#include "game/util/Util.hpp"

namespace game {

void TeskClipper::awake() {
    auto* mask = node().getComponent<engine::RectMask>();
    mask_ = mask ? mask : &node().addComponent<engine::RectMask>();
    Progress(progress_);
}

void TeskClipper::Progress(float value) {
    progress_ = Util::Clamp(value, 0.f, 1.f);
    // The mask follows the node's rect as laid out, so a moved or resized node stays clipped alike.
    if (auto* mask = mask_.get()) mask->area = {0, 0, 1, progress_};
}

} // namespace game
