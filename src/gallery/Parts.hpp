#pragma once
// The gallery pages' building blocks: the palette, placed boxes, panels, pictures, labels, cards.
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/text/Text.hpp"

#include <string>

namespace gallery {

using namespace engine;

constexpr uint32_t kTeal = 0x023738, kDeepTeal = 0x012728, kCyan = 0xBAFBFF, kGrey = 0x79A3A6, kMint = 0x6BE9BE,
                   kYellowGreen = 0xD5E26C;

// A child placed by its top-left corner, (x, y) down from the parent's top-left, in layout units.
inline Node& box(Node& parent, const char* name, float x, float y, float w, float h) {
    Node& n = parent.addChild(name);
    n.rect().anchorAt({0, 1});
    n.rect().pivot = {0, 1};
    n.rect().anchoredPosition = {x, -y};
    n.rect().sizeDelta = {w, h};
    return n;
}

// Same, pivoting about its centre (for rotation and scale).
inline Node& centred(Node& parent, const char* name, float cx, float cy, float w, float h) {
    Node& n = box(parent, name, cx, cy, w, h);
    n.rect().pivot = {0.5f, 0.5f};
    return n;
}

inline Panel& panel(Node& node, uint32_t rgb, float radius = 0) {
    auto& p = node.addComponent<Panel>();
    p.color = Color::rgb(rgb);
    p.cornerRadius = radius;
    return p;
}

inline Image& picture(Node& node, const char* name) {
    return node.addComponent<Image>(std::string("Images/gallery/") + name);
}

inline Text& label(Node& node, const std::string& markup, float size, uint32_t rgb) {
    auto& text = node.addComponent<Text>();
    text.setText(markup);
    text.setFontSize(size);
    text.verticalAlign = VerticalAlign::Middle;
    text.setWrapping(false);
    text.color = Color::rgb(rgb);
    return text;
}

// A rounded card at (x, y) of `parent`, its title just above it.
inline Node& cardAt(Node& parent, const char* name, const char* title, float x, float y, float w, float h) {
    Node& c = box(parent, name, x, y, w, h);
    auto& p = panel(c, kDeepTeal, 32);
    p.borderWidth = 3;
    p.borderColor = Color::rgb(kGrey).withAlpha(0.6f);
    label(box(c, "title", 16, -48, w - 32, 38), std::string("<b>") + title + "</b>", 26, kCyan);
    return c;
}

// A card of the grid, with its title above it.
inline Node& card(Node& parent, const char* name, const char* title, int column, int row) {
    return cardAt(parent, name, title, 60.f + 620.f * float(column), 175.f + 450.f * float(row), 560, 400);
}

} // namespace gallery
