#pragma once
// Easing curves: progress 0..1 in, eased progress out.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack, InOutSine };

float applyEase(Ease ease, float t);

} // namespace engine
