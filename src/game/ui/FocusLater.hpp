#pragma once
// Focus for a control that a panel has just shown: a button becomes a focus stop at its first
// frame, and a stop takes focus only once it is drawn, so the routine tries on the next frames
// until it can.
//
//   startRoutine(FocusWhenAble(context.input, row.node()));
#include "engine/motion/Routine.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Input;
class Node;
} // namespace engine

namespace game {

// Gives the focus stop of `control` the keyboard focus within `frames` frames, or gives up
// silently (the panel closed meanwhile).
engine::Routine FocusWhenAble(engine::Input* input, engine::Ref<engine::Node> control, int frames = 6);

} // namespace game
