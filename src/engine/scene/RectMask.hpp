#pragma once
// Clips the drawing of the node's subtree to the node's rect, and pointer hits alike (scroll views,
// masks). Nested masks intersect.
#include "engine/scene/Node.hpp"

namespace engine {

class RectMask : public Component {};

} // namespace engine
