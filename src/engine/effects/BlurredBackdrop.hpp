#pragma once
// The frosted backdrop of a modal: over the node's rect, a blurred copy of everything drawn
// before it in the drawing order (engine/scene/DrawOrder.hpp), live every frame.
//
//   auto& backdrop = modal.addChild("blur").addComponent<BlurredBackdrop>();   // stretch the node
//   backdrop.blur = settings["blur"] == "true";
//   backdrop.begin(2);        // opening: blur and opacity rise to 1 in 0.5 s
//   backdrop.end(2);          // closing: both fall to 0; at 0 nothing is drawn or captured
//   backdrop.intensity = backdrop.multiplier = 0; backdrop.refresh();   // closed at once
//
// How: when the list is submitted, the batches before the backdrop are drawn again into a small
// render target, one cell per `kCellUnits` reference units (480 x 270 for a full 1920 x 1080
// canvas, whatever the window's pixels), read back, blurred on the CPU (Blur.hpp), tinted and
// copied stretched, with linear filtering, over the rect. At full blur the radius spans several cells, so
// the copy holds no detail finer than a cell and the upscale shows no blocks. An opaque backdrop
// over the whole output also spares drawing what it hides at full size.
//
// Falls back to a flat `dim` rect when `blur` is off, when the renderer has no render targets
// (Renderer::renderTargets) or when one cannot be made (logged once).
#include "engine/render/Graphic.hpp"
#include "engine/render/RenderTarget.hpp"
#include "engine/effects/Blur.hpp"

#include <memory>
#include <vector>

namespace engine {

class BlurredBackdrop : public Graphic, private SubmitHook {
public:
    // Reference units per cell of the capture.
    static constexpr float kCellUnits = 4;

    BlurredBackdrop();

    // 0..1: the blur's radius as a fraction of `radius`.
    float intensity = 0;
    // 0..1: the backdrop's opacity, blurred copy or dim alike; at 0 it draws nothing.
    float multiplier = 0;
    // Node units at intensity 1: a sharp edge behind becomes a ramp about twice as wide.
    float radius = 24;
    // Blur or the plain dimmed backdrop: the game's "blur" setting.
    bool blur = true;
    // The plain backdrop; its alpha is scaled by `multiplier`.
    Color dim;
    // What lies under everything drawn (the renderer's clear colour), under the capture.
    Color background;
    // `color` (Graphic) multiplies the blurred copy: a light darkening tint by default.

    // Intensity and multiplier move to 1 (`begin`) or 0 (`end`) at `speed` per second, linearly,
    // from where they are; a speed that is not positive applies at once with a log line.
    void begin(float speed);
    void end(float speed);
    // Stops a running begin or end, so the values set by hand hold from this frame on.
    void refresh();
    bool animating() const { return animating_; }
    // Whether the last drawn frame showed the blurred copy (false: the dim, or nothing).
    bool blurredLastFrame() const { return blurred_; }

    void draw(DrawContext& ctx) override;

protected:
    void update(float dt) override;

private:
    void move(float target, float speed);
    // Sizes the capture for this frame; false when it cannot be made.
    bool prepare(DrawContext& ctx, const Rect& visible, float pixelsPerUnit, Vec2 output);
    void run(SDL_Renderer* renderer, const DrawList& list, size_t batch) override;
    void replay(SDL_Renderer* renderer, const Affine& map) override;

    float target_ = 0;
    float speed_ = 0;
    bool animating_ = false;
    bool blurred_ = false;
    bool targetsFailed_ = false;

    // This frame's capture: the map from output pixels into it, the cells around the visible
    // part, its blur radius in cells, the cells that lie inside the output.
    Affine captureMap_;
    int margin_ = 0;
    float cellRadius_ = 0;
    SDL_Rect inside_{};
    // Where the blurred copy goes in output pixels, and its colour and opacity.
    struct Composite {
        SDL_Color tint;
        SDL_FRect area;
    } composite_{};
    SDL_Renderer* owner_ = nullptr; // the renderer the textures belong to
    std::unique_ptr<RenderTarget> capture_;
    TexturePtr result_; // the blurred capture, drawn over the rect
    std::vector<SDL_Vertex> scratch_;
    std::vector<Uint32> pixels_;
    RgbImage image_;
};

} // namespace engine
