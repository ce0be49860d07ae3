#pragma once

namespace engine {

// Fixed steps add up to a duration with rounding error (120 steps of 1/120 s fall short of 1 s);
// waits, tweens and animations end within this margin, on the frame that reaches them exactly.
inline constexpr double kTimeEpsilon = 1e-6;

} // namespace engine
