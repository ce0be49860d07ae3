#pragma once
// The text sheet: every markup tag, every icon, the special letters of the four languages, big and
// small sizes and wrapped paragraphs, as Text nodes stacked from the top of `parent` (a gallery
// page, and the text sheet screenshot test).
#include "engine/scene/Node.hpp"

namespace gallery {

// Builds the sheet's texts under `parent`, from `top` layout units below its top edge.
void buildTextSheet(engine::Node& parent, float top);

} // namespace gallery
