/*
 * Turns four parameters into one composite per frame of a captured subtree. `update` advances the
 * clocks and the reduced effect's fade. `draw` then settles the slices, opacity and shake and
 * opens a span in the draw list, which `drawAfter` closes. When the list is submitted, `run` fills
 * the capture and `replay` copies it to the output from the values `draw` left in the members.
 */
#include "engine/effects/CameraEffect.hpp"

#include "engine/platform/Log.hpp"
#include "engine/render/Renderer.hpp"

#include <cmath>

namespace engine::effects {
namespace {

// How far the red and the blue channel move per unit of _ChromAberrAmount, as a fraction of the width.
constexpr float kChromaSpread = 0.25f;
// The farthest a slice moves per unit of _GlitchAmount (fraction of the width), and how many there are.
constexpr float kSliceShift = 0.1f;
// An amount of 0.25 gives 2.5, rounded up to 3 slices; amounts above 1.5 all give the full 16.
constexpr float kSlicesPerAmount = 10;
constexpr int kMostSlices = 16;
// The shake's reach in fractions of the width, reached at this speed.
constexpr float kShakeReach = 0.006f;
constexpr float kFullShakeSpeed = 10;
// Slices and the flicker change this often (seconds): a frame-by-frame change reads as noise.
constexpr float kRedrawEvery = 1.f / 20;

// A bound render target takes precedence over the window, because the capture has to match the
// surface being drawn to. If the size query fails both sides stay 0, which `draw` treats as
// nothing to capture.
Vec2 outputSize(SDL_Renderer* sdl) {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(sdl)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(sdl, &w, &h);
    return {float(w), float(h)};
}

} // namespace

CameraEffect::CameraEffect() : Graphic(Wrapper{}) { background = Color::rgb(0x012728); }

void CameraEffect::set(std::string_view parameter, float value) {
    // Infinities are refused along with NaN, so the stored parameters are finite and the
    // arithmetic in `draw` and `replay` can rely on it. For an unknown name `get` logs as well and
    // the message shows 0.
    if (!std::isfinite(value)) {
        Log::errorf("CameraEffect: ", parameter, " = ", value, " is not a number; kept at ", get(parameter), " | ",
                    node().path());
        return;
    }
    if (parameter == kChromAberrAmount) chromAberr_ = value;
    else if (parameter == kGlitchAmount) glitch_ = value;
    else if (parameter == kFlickerAlpha) flickerAlpha_ = value;
    else if (parameter == kShakeUvSpeed) shakeSpeed_ = value;
    else Log::errorf("CameraEffect: no parameter ", parameter, "; ignored | ", node().path());
}

float CameraEffect::get(std::string_view parameter) const {
    if (parameter == kChromAberrAmount) return chromAberr_;
    if (parameter == kGlitchAmount) return glitch_;
    if (parameter == kFlickerAlpha) return flickerAlpha_;
    if (parameter == kShakeUvSpeed) return shakeSpeed_;
    Log::errorf("CameraEffect: no parameter ", parameter, "; read as 0 | ", node().path());
    return 0;
}

// Negative amounts count as rest, and so does a flicker alpha outside the open range 0 to 1.
// `draw` tests the flicker the same way, so the two conditions have to change together.
bool CameraEffect::atRest() const {
    return !(chromAberr_ > 0) && !(glitch_ > 0) && !(shakeSpeed_ > 0) && !(flickerAlpha_ > 0 && flickerAlpha_ < 1);
}

void CameraEffect::update(float dt) {
    time_ += dt;
    // The phase sums up speed over time instead of multiplying the clock by the speed, so changing
    // the speed does not make the picture jump.
    if (shakeSpeed_ > 0) shakePhase_ += dt * shakeSpeed_;
    if (!reducedFlicker) {
        fade_ = 0;
        return;
    }
    // A full fade takes kGentleSeconds: 0.15 / 0.4 is 0.375 a second, or 0.0375 for a dt of 0.1.
    // The last step lands on the target exactly, so the fade cannot swing around it and does
    // return to 0, which `draw` waits for.
    const float target = atRest() ? 0 : kGentleFade, step = dt * kGentleFade / kGentleSeconds;
    fade_ = std::abs(target - fade_) <= step ? target : fade_ + std::copysign(step, target - fade_);
}

void CameraEffect::draw(DrawContext& ctx) {
    captured_ = false;
    span_ = SIZE_MAX;
    available_ = ctx.renderTargets && !targetFailed_;
    // Held for the whole frame, so `replay` composites in the mode these values were worked out
    // for even if `reducedFlicker` changes in between.
    gentle_ = reducedFlicker;
    // The reduced effect goes by the fade, not by the parameters: once they are back at rest it
    // must still be captured until the picture has brightened again.
    if (!available_ || (gentle_ ? !(fade_ > 0) : atRest())) return;
    const Vec2 output = outputSize(ctx.renderer);
    const int width = int(output.x), height = int(output.y);
    if (width <= 0 || height <= 0) return;
    // A target belongs to one renderer and has a fixed size, so a change of either means a new
    // one.
    if (owner_ != ctx.renderer || !capture_ || capture_->width() != width || capture_->height() != height) {
        owner_ = ctx.renderer;
        capture_ = std::make_unique<RenderTarget>(ctx.renderer, width, height);
        if (!capture_->valid()) {
            Log::errorf("CameraEffect: no ", width, "x", height, " capture (", SDL_GetError(), "); drawn without | ",
                        node().path());
            capture_.reset();
            // Nothing clears this flag, so a failure is logged once and not retried every frame.
            targetFailed_ = true;
            available_ = false;
            return;
        }
    }

    // `replay` draws whatever is in the list, so old slices must go at once and not wait for the
    // next redraw.
    if (!(glitch_ > 0) || gentle_) slices_.clear();
    // A glitch that has just been switched on has no slices yet and gets them now, without waiting
    // out the interval.
    if (!gentle_ && (time_ >= nextDraw_ || (glitch_ > 0 && slices_.empty()))) {
        nextDraw_ = time_ + kRedrawEvery;
        std::uniform_real_distribution<float> unit(0, 1);
        flickerLevel_ = unit(random_);
        slices_.clear();
        const int count = glitch_ > 0 ? std::min(kMostSlices, int(std::ceil(glitch_ * kSlicesPerAmount))) : 0;
        for (int i = 0; i < count; ++i) {
            const float y = unit(random_), height = lerp(0.01f, 0.06f, unit(random_));
            // The size is at least 0.3 so that each slice visibly moves; the second draw picks
            // left or right with equal chance.
            const float shift = lerp(0.3f, 1.f, unit(random_)) * (unit(random_) < 0.5f ? -1.f : 1.f);
            slices_.push_back({y, height, shift});
        }
    }
    // With a flicker alpha of 0.8 and a level of 0.5 the opacity is 1 - 0.2 * 0.5 = 0.9.
    const float flicker = flickerAlpha_ > 0 && flickerAlpha_ < 1 ? 1 - (1 - flickerAlpha_) * flickerLevel_ : 1;
    opacity_ = toByte(gentle_ ? 1 - fade_ : flicker);
    // On an output 1920 wide, speed 5 reaches 0.006 * 1920 * 0.5 = 5.76 pixels, and any speed from
    // 10 up reaches 11.52. The offsets are rounded to whole pixels.
    const float reach = kShakeReach * output.x * std::min(1.f, std::max(0.f, shakeSpeed_) / kFullShakeSpeed);
    // Slow across, fast up and down: a hand-held jolt rather than a circle.
    shake_ = {std::round(reach * std::sin(2.5f * shakePhase_)), std::round(0.8f * reach * std::cos(50 * shakePhase_))};
    // The phase runs on under the reduced effect, so the offset has to be cleared for the picture
    // to stay still.
    if (!(shakeSpeed_ > 0) || gentle_) shake_ = {};

    span_ = ctx.list.openSpan(*this);
    captured_ = span_ != SIZE_MAX;
}

void CameraEffect::drawAfter(DrawContext& ctx) {
    // `draw` leaves SIZE_MAX when it opened no span, and then there is nothing to close.
    if (span_ != SIZE_MAX) ctx.list.closeSpan(span_);
    span_ = SIZE_MAX;
}

void CameraEffect::run(SDL_Renderer* sdl, const DrawList& list, size_t batch) {
    // A close index of 0 means the span has no end recorded, so there is no range to submit.
    const size_t close = list.batches()[batch].spanClose;
    if (!capture_ || close == 0) return;
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, capture_->texture());
    // Alpha is forced to 1 because `copy` relies on the capture being opaque when it turns
    // blending off.
    Renderer::setDrawColor(sdl, background.withAlpha(1));
    SDL_RenderClear(sdl);
    list.submitMapped(sdl, close, {}, scratch_);
    // The earlier target has to be bound again, or the copies in `replay` would go into the
    // capture itself.
    SDL_SetRenderTarget(sdl, previous);
}

void CameraEffect::copy(SDL_Renderer* sdl, const Affine& map, SDL_Rect source, Vec2 offset, SDL_Color mod,
                        SDL_BlendMode blend) const {
    SDL_Texture* texture = capture_->texture();
    // The capture is opaque: a copy at full opacity replaces what is under it, which is faster.
    if (blend == SDL_BLENDMODE_BLEND && mod.a == 255) blend = SDL_BLENDMODE_NONE;
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture, mod.a);
    // Only two opposite corners go through `map`, so it may scale and move the picture but not
    // rotate it.
    const Vec2 lo = map.apply({float(source.x) + offset.x, float(source.y) + offset.y});
    const Vec2 hi = map.apply({float(source.x + source.w) + offset.x, float(source.y + source.h) + offset.y});
    const SDL_FRect area{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    SDL_RenderCopyF(sdl, texture, &source, &area);
}

void CameraEffect::replay(SDL_Renderer* sdl, const Affine& map) {
    if (!capture_) return;
    const int w = capture_->width(), h = capture_->height();
    const SDL_Rect whole{0, 0, w, h};
    if (chromAberr_ > 0 && !gentle_) {
        // Each channel from its own copy: green in place, red moved right, blue left, added up, so
        // that where they overlap the colours are the picture's own. Channels cannot blend with
        // what is behind, so the flicker darkens them instead.
        const float spread = std::max(1.f, std::round(chromAberr_ * kChromaSpread * float(w)));
        // Green goes first and replaces what is there; the other two add to it. Drawn later, it
        // would wipe them out. At 1920 wide, an amount of 0.04 moves red and blue by 19.2, rounded
        // to 19 pixels.
        copy(sdl, map, whole, shake_, {0, opacity_, 0, 255}, SDL_BLENDMODE_NONE);
        copy(sdl, map, whole, shake_ + Vec2{spread, 0}, {opacity_, 0, 0, 255}, SDL_BLENDMODE_ADD);
        copy(sdl, map, whole, shake_ - Vec2{spread, 0}, {0, 0, opacity_, 255}, SDL_BLENDMODE_ADD);
    } else {
        copy(sdl, map, whole, shake_, {255, 255, 255, opacity_});
    }
    for (const Slice& slice : slices_) {
        // A slice is at least one pixel high and is cut at the bottom edge: one starting at row
        // 980 of 1000 with a height of 60 keeps 20 rows.
        const int y = int(slice.y * float(h)), height = std::max(1, int(slice.height * float(h)));
        const float shift = std::round(slice.shift * kSliceShift * glitch_ * float(w));
        copy(sdl, map, {0, y, w, std::min(height, h - y)}, shake_ + Vec2{shift, 0}, {255, 255, 255, opacity_});
    }
    // Colour and alpha modulation stay set on an SDL texture, so they are returned to neutral
    // after the last copy.
    SDL_SetTextureColorMod(capture_->texture(), 255, 255, 255);
    SDL_SetTextureAlphaMod(capture_->texture(), 255);
}

} // namespace engine::effects
