#pragma once
// A compact way to build a tree in code, so that a screen reads top-down in one place: each node
// with its name (what input scripts and tests find it by), its rect, its components and its
// children. Nodes are created at once under their parent; the builder only shortens the writing.
//
//   using namespace engine::ui;
//   build(root, "settings").stretch().with<Group>().children([&](Node& settings) {
//       build(settings, "backdrop").stretch().with<Panel>([](Panel& p) { p.color = Color::rgba(0x012728CC); });
//       build(settings, "window").anchor(Center).size(1200, 800)
//           .with<Panel>([](Panel& p) { p.color = Color::rgb(0x023738); p.cornerRadius = 40; })
//           .children([&](Node& window) {
//               build(window, "title").anchor(Top).at(0, -40).size(1000, 80).with<Text>([](Text& t) {
//                   t.setText("Settings");
//               });
//               build(window, "close").anchor(TopRight).at(-24, -24).size(96, 96).with<Image>("Images/ui/close");
//           });
//   });
//
// Coordinates are the rect transform's: canvas units, y up, `at` measured from the anchor to the
// pivot. `anchor(a)` puts both anchors and the pivot on the same point of the parent, which is what
// a box placed from a corner or an edge wants; `pivot` changes the pivot afterwards.
#include "engine/scene/Node.hpp"
#include "engine/scene/Ref.hpp"

#include <concepts>
#include <string>
#include <tuple>
#include <utility>

namespace engine::ui {

// Points of the parent's rect, for anchors and pivots.
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
inline constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};

class Builder {
public:
    explicit Builder(Node& node) : node_(&node) {}

    // Both anchors and the pivot at one point of the parent: a fixed-size box.
    Builder& anchor(Vec2 point) {
        node_->rect().anchorAt(point);
        node_->rect().pivot = point;
        return *this;
    }
    // Anchors spanning part of the parent (a bar across the top: {0, 1}, {1, 1}).
    Builder& anchors(Vec2 min, Vec2 max) {
        node_->rect().anchorMin = min;
        node_->rect().anchorMax = max;
        return *this;
    }
    // Fills the parent, `inset` in from every edge.
    Builder& stretch(float inset = 0) {
        node_->rect().stretch(inset);
        return *this;
    }
    Builder& pivot(Vec2 pivot) {
        node_->rect().pivot = pivot;
        return *this;
    }
    // The anchored position.
    Builder& at(float x, float y) {
        node_->rect().anchoredPosition = {x, y};
        return *this;
    }
    // The size delta: the size itself for coinciding anchors, the growth beyond their span otherwise.
    Builder& size(float width, float height) {
        node_->rect().sizeDelta = {width, height};
        return *this;
    }
    Builder& scale(float factor) {
        node_->rect().scale = {factor, factor};
        return *this;
    }
    Builder& rotation(float degrees) {
        node_->rect().rotation = degrees;
        return *this;
    }
    Builder& active(bool active) {
        node_->setActive(active);
        return *this;
    }

    // Adds a component. The arguments go to its constructor; when the last one can be called with
    // the component, it is not an argument but is called once the component is attached, to set it up.
    template <typename T, typename... Args> Builder& with(Args&&... args) {
        if constexpr (endsWithSetup<T, Args...>()) {
            auto all = std::forward_as_tuple(std::forward<Args>(args)...);
            constructThenConfigure<T>(all, std::make_index_sequence<sizeof...(Args) - 1>{});
        } else {
            node_->addComponent<T>(std::forward<Args>(args)...);
        }
        return *this;
    }

    // Builds the children: `make` gets this node and builds under it.
    template <typename F> Builder& children(F&& make) {
        std::forward<F>(make)(*node_);
        return *this;
    }

    // Hands out the node, or its first component of type T, to keep a reference.
    template <typename T> Builder& bind(T*& out) {
        if constexpr (std::same_as<T, Node>) out = node_;
        else out = node_->getComponent<T>();
        return *this;
    }

    // The same into a Ref, for references a component keeps as fields.
    template <typename T> Builder& bind(Ref<T>& out) {
        T* raw = nullptr;
        bind(raw);
        out = raw;
        return *this;
    }

    Node& node() const { return *node_; }
    operator Node&() const { return *node_; }

private:
    template <typename T, typename... Args> static constexpr bool endsWithSetup() {
        if constexpr (sizeof...(Args) == 0) return false;
        else return std::invocable<std::tuple_element_t<sizeof...(Args) - 1, std::tuple<Args...>>, T&>;
    }

    template <typename T, typename Tuple, size_t... I>
    void constructThenConfigure(Tuple& all, std::index_sequence<I...>) {
        T& component = node_->addComponent<T>(std::forward<std::tuple_element_t<I, Tuple>>(std::get<I>(all))...);
        std::get<sizeof...(I)>(all)(component);
    }

    Node* node_;
};

// A new child of `parent` named `name`.
inline Builder build(Node& parent, std::string name) { return Builder(parent.addChild(std::move(name))); }

} // namespace engine::ui
