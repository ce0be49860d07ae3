#pragma once
// Stacks the active children top to bottom inside the node, with padding and spacing; it may set
// the children's widths and heights from their preferred sizes. It drives each child's anchors
// (top-left), size and position; its own preferred size is what the stack needs, so a
// `ContentSizeFitter` can make the node as tall as its list.
#include "engine/ui/Layout.hpp"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class VerticalLayout : public Component, public LayoutSource {
public:
    Padding padding;
    float spacing = 0;
    // Where the children sit when they are narrower, and where the stack sits when shorter.
    HorizontalAlignment alignX = HorizontalAlignment::Left;
    VerticalAlignment alignY = VerticalAlignment::Top;
    // Width: the child's preferred width, or the full inner width when `expandChildWidth`.
    bool controlChildWidth = true;
    bool expandChildWidth = true;
    // Height: the child's preferred height at its width.
    bool controlChildHeight = true;

    // Positions the children now (also done every frame after the updates).
    void arrange();

    LayoutSizes layoutSizes(float width) override;

protected:
    void lateUpdate(float) override { arrange(); }

private:
    // A child as the list places it: its width, and its sizes measured at that width.
    struct Slot {
        Node* child;
        float width;
        LayoutSizes sizes;
    };
    // The children at the node's `width`, each measured once, at the width it gets.
    const std::vector<Slot>& measure(float width);
    float stackHeight(bool preferred) const;

    std::vector<Slot> slots_; // kept between calls so that measuring allocates nothing
};

} // namespace engine
