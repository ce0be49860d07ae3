#pragma once
// A rounded rectangle whose edge fades out smoothly: the body of glows, shadows and particles.
#include "engine/render/DrawList.hpp"

#include <vector>

namespace engine {

// `rect` (node space, mapped to window pixels by `world`) is solid in `color`, with corners of
// `radius` (clamped to half the shorter side); beyond it the colour fades to nothing over
// `softness`, along a smooth curve. A zero-sized rect with a softness is a soft dot.
// The outline of `rect` with corners of `radius`, grown by `grow`, counter-clockwise (y up): four
// arcs of `steps` + 1 points each, the first one at the right of the top-right corner.
void roundedOutline(const Rect& rect, float radius, float grow, int steps, std::vector<Vec2>& out);

void appendSoftRect(DrawList& list, const Affine& world, const Rect& rect, float radius, float softness,
                    const Color& color);

} // namespace engine
