#pragma once
// A node's rectangle in its parent, with anchors, pivot and an anchored position. Coordinates are
// in reference-canvas units with y pointing up, (0,0) anchors at the parent's bottom-left corner.
#include "engine/math/Math.hpp"

namespace engine {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    // Size minus the span of the anchors; equals the size when both anchors coincide.
    Vec2 sizeDelta{100, 100};
    Vec2 scale{1, 1};
    float rotation = 0; // degrees, counter-clockwise about the pivot

    // Both anchors at one point of the parent (a fixed size) or stretched over the parent.
    void anchorAt(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    void stretch(float inset = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {-2 * inset, -2 * inset};
        anchoredPosition = {};
    }

    // Results of the last layout pass, in the node's own space (origin at the pivot).
    Rect rect{};
    Vec2 localPosition{};
    Affine world{};

    Vec2 size() const { return {rect.w, rect.h}; }
    // Sets the size along the current anchors, keeping the anchors (like Unity's SetSizeWithCurrentAnchors).
    void setWidth(float width, float parentWidth) { sizeDelta.x = width - (anchorMax.x - anchorMin.x) * parentWidth; }
    void setHeight(float height, float parentHeight) { sizeDelta.y = height - (anchorMax.y - anchorMin.y) * parentHeight; }

    // Computes rect and localPosition inside a parent whose own rect is `parent`.
    void layout(const Rect& parent) {
        Vec2 aMin{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
        Vec2 aMax{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
        Vec2 span = aMax - aMin;
        Vec2 sz = span + sizeDelta;
        rect = {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
        localPosition = aMin + span * pivot + anchoredPosition;
    }
    Affine local() const { return Affine::trs(localPosition, rotation, scale); }
};

} // namespace engine
