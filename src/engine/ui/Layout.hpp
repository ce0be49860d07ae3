#pragma once
// Sizes for list layouts. A node's sizes come from the components on it that know their content
// (`LayoutSource`: texts, nested lists), overridden by a `LayoutElement` where that sets a value.
#include "engine/scene/Node.hpp"

namespace engine {

class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    // The sizes when the node is `width` wide (a wrapped text grows taller as it gets narrower);
    // the widths do not depend on `width`.
    virtual LayoutSizes layoutSizes(float width) = 0;
};

// Explicit sizes for one node in a list; a negative value leaves that size to the node's content.
class LayoutElement : public Component {
public:
    float minWidth = -1, preferredWidth = -1;
    float minHeight = -1, preferredHeight = -1;
    // The list skips this node entirely (an overlay or a decoration).
    bool ignoreLayout = false;
};

// The node's combined sizes at `width`: the largest of its enabled sources, then its layout element.
// During the scene's late updates each node is measured once per width (see Scene::measureStamp).
LayoutSizes layoutSizesOf(const Node& node, float width);

// Whether a list places this child: active and not marked to be ignored.
bool takesPartInLayout(const Node& node);

// The node's size as the next layout pass will compute it from its current rect values.
Vec2 currentSize(const Node& node);

} // namespace engine
