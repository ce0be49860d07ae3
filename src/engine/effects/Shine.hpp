#pragma once
// A band of light sweeping once across the node, left to right, inside the node's rounded rect
// (the corners of the node's Panel, or `cornerRadius`). Add it after the picture it shines on.
//
//   auto& shine = icon.addComponent<Shine>();   // switching on starts a sweep: setEnabled(true)
//   shine.duration = 1;                          // seconds a sweep
//   shine.loop = true;                           // again and again, `pause` seconds apart
//   if (shine.finished()) shine.setEnabled(false);
#include "engine/render/Graphic.hpp"

#include <vector>

namespace engine {

class Shine : public Graphic {
public:
    Shine();

    // 0: the band wholly left of the rect; 1: wholly past its right edge. Advanced by the sweep;
    // may be set by hand while none plays.
    float progress = 0;
    float duration = 0.8f;   // seconds a sweep takes
    bool loop = false;       // sweep again after `pause`
    float pause = 1.6f;      // seconds between two sweeps of a loop
    float width = 0.4f;      // the band's width, a fraction of the rect's
    float slant = 20;        // degrees the band leans from upright
    float cornerRadius = -1; // node units; negative: the node's Panel's radius, else none

    // Starts a sweep from progress 0 (switching the component on does too).
    void play();
    bool playing() const { return playing_; }
    // A one-shot sweep that has run out (loops never finish).
    bool finished() const { return !playing_ && !loop; }

    void draw(DrawContext& ctx) override;

protected:
    void onEnable() override { play(); }
    void update(float dt) override;

private:
    bool playing_ = false;
    float waited_ = 0; // in a loop's pause
    std::vector<Vec2> outline_, strip_, work_;
};

} // namespace engine
