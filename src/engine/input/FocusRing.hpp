#pragma once
// The focus ring: a rounded outline a little outside the focused control, drawn above everything
// while `Input::focusVisible` (a key was used since the last pointer press). It eases in from a
// wider, transparent ring and glides when focus moves. The app installs one ("focus-ring").
#include "engine/input/Input.hpp"
#include "engine/render/Graphic.hpp"

namespace engine {

class FocusRing : public Graphic {
public:
    explicit FocusRing(Input& input);

    // Canvas units: the gap between control and ring, and the line's width.
    float padding = 10;
    float width = 5;
    // Seconds to appear or fade.
    float easeTime = 0.15f;

    // A node on the scene's root whose canvas draws above all others, holding a ring.
    static FocusRing& install(Scene& scene, Input& input);

    // How far the ring has come in (0 hidden, 1 fully shown), and where it is and its corner
    // radius, in window pixels.
    float shown() const { return shown_; }
    const Rect& bounds() const { return bounds_; }
    float cornerRadius() const { return radius_; }

    void draw(DrawContext& ctx) override;

protected:
    void lateUpdate(float dt) override;

private:
    Input& input_;
    float shown_ = 0;
    Rect bounds_{};
    float radius_ = 0;
};

} // namespace engine
