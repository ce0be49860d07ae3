#pragma once
// A camera's post effect over a node's subtree (the title's glitch, the room's shake): the subtree
// is drawn into a render target and composited back with four parameters set by name.
//
//   auto& camera = scenery.addComponent<engine::effects::CameraEffect>();
//   camera.set("_ChromAberrAmount", 0.04f);  // red and blue channels moved aside, 0.04: 1 % of its width
//   camera.set("_GlitchAmount", 0.4f);       // horizontal slices shifted sideways, more and further with it
//   camera.set("_FlickerAlpha", 0.931f);     // the picture's opacity flickers down to this, 0 or 1: steady
//   camera.set("_ShakeUvSpeed", 10);         // the picture shakes, faster and wider with it up to 10
//
// At rest (the first three 0, _FlickerAlpha 0 or 1, _ShakeUvSpeed 0) nothing is captured: the
// subtree is drawn as if the effect were not there. A flicker alpha of 0 is the unset value, not
// a picture faded out: hide the node for that.
//
// With `reducedFlicker` (the player's "reduce flicker" setting) nothing flashes, shakes or splits:
// while any parameter is off rest the picture fades gently to `kGentleFade` darker and back.
//
// How: the effect opens a span of the draw list on its node and closes it after the subtree
// (DrawList::openSpan). When the list is submitted it draws what lies behind and the span, over
// `background`, into an output-sized target, so the capture is opaque and its copies blend
// without the darkening of translucent pixels over a cleared target; then it copies the capture
// over the output: shaken, at the flicker's opacity (or, with the channels apart, that much
// darker), and the slices on top.
// Copies only, no textured triangles: SDL's software renderer filters copies and blits them at
// the output's size. Canvases lifted out of the subtree (override sorting) are drawn after it,
// unaffected. Without render targets (Renderer::renderTargets, or one that cannot be made, logged
// once) the effect is skipped and the subtree drawn normally.
#include "engine/render/Graphic.hpp"
#include "engine/render/RenderTarget.hpp"

#include <memory>
#include <random>
#include <string_view>
#include <vector>

namespace engine::effects {

class CameraEffect : public Graphic, private SubmitHook {
public:
    static constexpr std::string_view kChromAberrAmount = "_ChromAberrAmount";
    static constexpr std::string_view kGlitchAmount = "_GlitchAmount";
    static constexpr std::string_view kFlickerAlpha = "_FlickerAlpha";
    static constexpr std::string_view kShakeUvSpeed = "_ShakeUvSpeed";

    CameraEffect();

    // An unknown name, or a value that is not a number, is logged and changes nothing.
    void set(std::string_view parameter, float value);
    // 0 for an unknown name, logged.
    float get(std::string_view parameter) const;
    // False once the effect found no render targets: it is skipped and the subtree drawn plainly.
    bool available() const { return available_; }
    // Whether the last frame drawn goes through the capture (false: at rest, or not available).
    bool capturedLastFrame() const { return captured_; }

    // What lies under everything drawn (the renderer's clear colour), under the capture.
    Color background;
    bool reducedFlicker = false;
    // How far the reduced effect darkens, and how long it takes to get there or back.
    static constexpr float kGentleFade = 0.15f;
    static constexpr float kGentleSeconds = 0.4f;

    void draw(DrawContext& ctx) override;
    void drawAfter(DrawContext& ctx) override;

protected:
    void update(float dt) override;

private:
    bool atRest() const;
    void run(SDL_Renderer* renderer, const DrawList& list, size_t batch) override;
    void replay(SDL_Renderer* renderer, const Affine& map) override;
    // Copies `source` of the capture moved by `offset` (output pixels), through `map`.
    void copy(SDL_Renderer* renderer, const Affine& map, SDL_Rect source, Vec2 offset, SDL_Color mod,
              SDL_BlendMode blend = SDL_BLENDMODE_BLEND) const;

    float chromAberr_ = 0, glitch_ = 0, flickerAlpha_ = 1, shakeSpeed_ = 0;
    bool available_ = true;
    bool targetFailed_ = false;
    bool captured_ = false;

    // Time, the shake's phase (advancing with its speed) and the random draws of the glitch's
    // slices and the flicker, redrawn a few times a second rather than every frame.
    float time_ = 0, shakePhase_ = 0, nextDraw_ = 0;
    float flickerLevel_ = 0; // 0..1 of the way down to the flicker alpha
    float fade_ = 0;         // the reduced effect's darkening, 0..kGentleFade
    struct Slice {
        float y, height, shift; // fractions of the output's height and width, shift signed
    };
    std::vector<Slice> slices_;
    std::minstd_rand random_{0x9E3779B9u};

    // This frame's span and composite, in output pixels.
    size_t span_ = SIZE_MAX;
    Vec2 shake_;
    Uint8 opacity_ = 255;
    bool gentle_ = false; // this frame shows the reduced effect: the opaque copy alone
    SDL_Renderer* owner_ = nullptr; // the renderer the target belongs to
    std::unique_ptr<RenderTarget> capture_;
    std::vector<SDL_Vertex> scratch_;
};

} // namespace engine::effects
