/*
 * Draws a blurred, tinted copy of what lies behind a node, or a flat dim quad where that is not
 * possible. Work is split in two: `draw` finds the visible rect in output pixels, has `prepare`
 * size the capture, and adds a hook to the draw list; on submission `run` captures, blurs and
 * tints into `result_`, and `replay` stretches that over the rect. The map, margin, inner cells
 * and composite set during `draw` are what the later steps work from, so they must stay unchanged
 * until the list is submitted. `update` moves the two animated values that set blur and opacity.
 */
#include "engine/effects/BlurredBackdrop.hpp"

#include "engine/platform/Log.hpp"
#include "engine/render/Renderer.hpp"

#include <cmath>

namespace engine {
namespace {

// A bound render target takes precedence over the window's output, so the rect is clipped to the
// surface being drawn on.
Vec2 outputSize(SDL_Renderer* sdl) {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(sdl)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(sdl, &w, &h);
    return {float(w), float(h)};
}

// The upright box around the four corners; for a rotated node it is larger than the node, and the
// blurred copy fills the whole box.
Rect bounds(const Vec2 (&p)[4]) {
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

BlurredBackdrop::BlurredBackdrop() {
    color = Color::rgb(0xA6C4C6);                // a teal-grey multiply: the copy recedes
    dim = Color::rgb(0x012728).withAlpha(0.82f);
    background = Color::rgb(0x012728);
}

void BlurredBackdrop::begin(float speed) { move(1, speed); }
void BlurredBackdrop::end(float speed) { move(0, speed); }

void BlurredBackdrop::move(float target, float speed) {
    // Written so that NaN fails too. Zero, negative and infinite speeds also jump both values
    // straight to the target.
    if (!(speed > 0) || !std::isfinite(speed)) {
        Log::errorf("BlurredBackdrop: speed ", speed, " is not a positive number; applied at once | ", node().path());
        intensity = multiplier = target;
        animating_ = false;
        return;
    }
    target_ = target;
    speed_ = speed;
    animating_ = true;
}

void BlurredBackdrop::refresh() { animating_ = false; }

void BlurredBackdrop::update(float dt) {
    if (!animating_) return;
    auto step = [&](float& value) {
        float delta = target_ - value;
        // At speed 2 and 1/60 s a step covers 0.033, so 0 to 1 takes half a second. The values
        // step separately and may arrive at different times.
        float reach = speed_ * dt;
        // Within a hair of the target counts as there: fixed steps add up with rounding error.
        value = std::abs(delta) <= reach + 1e-4f ? target_ : value + std::copysign(reach, delta);
    };
    step(intensity);
    step(multiplier);
    // Exact comparison works because a step that arrives assigns the target itself.
    animating_ = intensity != target_ || multiplier != target_;
}

void BlurredBackdrop::draw(DrawContext& ctx) {
    // Cleared first, so each early return below reports no blurred copy.
    blurred_ = false;
    const float opacity = std::clamp(multiplier, 0.f, 1.f);
    if (!(opacity > 0)) return;
    Vec2 corners[4];
    node().worldCorners(corners);
    const Affine& view = ctx.list.view();
    Vec2 mapped[4];
    for (int i = 0; i < 4; ++i) mapped[i] = view.apply(corners[i]);
    const Vec2 output = outputSize(ctx.renderer);
    const Rect visible = bounds(mapped).intersect({0, 0, output.x, output.y});
    if (visible.w < 1 || visible.h < 1) return;

    // The square root of the area scale gives one length scale: 2 by 2 yields 2, and so does 4 by
    // 1. The absolute value covers mirrored nodes.
    const float pixelsPerUnit = std::sqrt(std::abs((view * node().world()).determinant()));
    // `prepare` comes last so that no textures are made while blur is off or unavailable.
    if (!blur || !ctx.renderTargets || targetsFailed_ || !prepare(ctx, visible, pixelsPerUnit, output)) {
        Color c = dim;
        c.a *= opacity * ctx.alpha;
        ctx.list.addQuad(nullptr, corners, {0, 0, 1, 1}, c);
        return;
    }
    Color tint = ctx.tint;
    tint.a *= opacity;
    composite_ = {toSdlColor(tint), {visible.x, visible.y, visible.w, visible.h}};
    const bool coversOutput = visible.w >= output.x && visible.h >= output.y;
    // The flag says that the copy hides everything before it. That needs the full output covered,
    // full opacity and no clipping; otherwise something beneath would still show.
    ctx.list.addHook(*this, coversOutput && composite_.tint.a == 255 && !ctx.list.clipped());
    blurred_ = true;
}

bool BlurredBackdrop::prepare(DrawContext& ctx, const Rect& visible, float pixelsPerUnit, Vec2 output) {
    // Whole cells over the visible part, so the texture's margin is a whole number of cells too.
    const float cell = std::max(1.f, kCellUnits * pixelsPerUnit);
    // Rounding up makes cells slightly smaller than asked for, so that they fit the rect exactly:
    // 1001 pixels at 4 per cell give 251 cells.
    const int cellsX = int(std::ceil(visible.w / cell)), cellsY = int(std::ceil(visible.h / cell));
    const float sx = float(cellsX) / visible.w, sy = float(cellsY) / visible.h;
    const float fullRadius = std::max(0.f, radius) * pixelsPerUnit * sx; // in cells
    // Sized for the full radius and not the current intensity, so the textures keep their size
    // while the blur animates. For 1920 x 1080 at one pixel per unit and radius 24, that is 6
    // cells, a margin of 10 and a capture of 500 x 290.
    const int margin = int(std::ceil(1.5f * fullRadius)) + 1; // the blur's reach beyond the rect
    margin_ = margin;
    const int width = cellsX + 2 * margin, height = cellsY + 2 * margin;
    cellRadius_ = fullRadius * std::clamp(intensity, 0.f, 1.f);
    // Read from right to left: the visible corner moves to the origin, pixels shrink to cells,
    // then the margin is added, so the corner lands on cell (margin, margin).
    captureMap_ = Affine::translate({float(margin), float(margin)}) * Affine::scale({sx, sy}) *
                  Affine::translate({-visible.x, -visible.y});
    // Cells well inside the output; the others repeat the nearest of them. The outermost cell
    // is left out too: what touches the output's edge fades there (panels' smoothed edges).
    Vec2 lo = captureMap_.apply({0, 0}) + Vec2{1, 1}, hi = captureMap_.apply(output) - Vec2{1, 1};
    // Finds the first cell whose centre is at or past the edge, held within the capture. In the
    // example above the edges 11 and 489 leave columns 11 to 488.
    auto first = [](float edge, int n) { return std::clamp(int(std::ceil(edge - 0.5f)), 0, n); };
    inside_.x = first(lo.x, width);
    inside_.y = first(lo.y, height);
    inside_.w = first(hi.x, width) - inside_.x;
    inside_.h = first(hi.y, height) - inside_.y;
    // With no usable cell this frame is dimmed, but the failure is not remembered, so the next
    // frame tries again.
    if (inside_.w <= 0 || inside_.h <= 0) return false;

    if (owner_ != ctx.renderer || !capture_ || capture_->width() != width || capture_->height() != height) {
        owner_ = ctx.renderer;
        capture_ = std::make_unique<RenderTarget>(ctx.renderer, width, height);
        result_.reset(SDL_CreateTexture(ctx.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height));
        if (!capture_->valid() || !result_) {
            Log::errorf("BlurredBackdrop: no ", width, "x", height, " capture (", SDL_GetError(),
                        "); dimmed instead | ", node().path());
            // Remembered, so later frames go straight to the dim quad instead of retrying and
            // logging each time.
            targetsFailed_ = true;
            capture_.reset();
            result_.reset();
            return false;
        }
        // The few cells are stretched over many pixels, and linear filtering keeps their borders
        // from showing.
        SDL_SetTextureScaleMode(result_.get(), SDL_ScaleModeLinear);
    }
    return true;
}

void BlurredBackdrop::run(SDL_Renderer* sdl, const DrawList& list, size_t batch) {
    if (!capture_ || !result_) return;
    const int w = capture_->width(), h = capture_->height();
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, capture_->texture());
    Renderer::setDrawColor(sdl, background);
    SDL_RenderClear(sdl);
    list.submitMapped(sdl, batch, captureMap_, scratch_);
    pixels_.resize(size_t(w) * size_t(h));
    // Reads from the bound target, so it has to come before the previous one is restored.
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), w * 4);
    SDL_SetRenderTarget(sdl, previous);

    image_.width = w;
    image_.height = h;
    image_.values.resize(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        // Rows and columns outside the inner cells repeat the nearest inner one, so with columns
        // 11 to 488 column 3 reads column 11. The blur then does not pull in the cleared
        // background from beyond the output.
        const Uint32* row = pixels_.data() + size_t(std::clamp(y, inside_.y, inside_.y + inside_.h - 1)) * size_t(w);
        for (int x = 0; x < w; ++x) {
            Uint32 p = row[std::clamp(x, inside_.x, inside_.x + inside_.w - 1)];
            float* out = image_.at(x, y);
            out[0] = float((p >> 16) & 0xFF);
            out[1] = float((p >> 8) & 0xFF);
            out[2] = float(p & 0xFF);
        }
    }
    blurImage(image_, cellRadius_);
    // The tint is multiplied in here, so the copy below needs no colour mod: SDL's software
    // renderer then stretches straight into its surface (RGBA32, the result's format too).
    const SDL_Color& tint = composite_.tint;
    const float mod[3] = {float(tint.r) / 255.f, float(tint.g) / 255.f, float(tint.b) / 255.f};
    // The captured pixels are already in `image_`, so their buffer is reused for the result.
    // RGBA32 is defined by byte order, hence the writes byte by byte.
    auto* bytes = reinterpret_cast<Uint8*>(pixels_.data());
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const float* c = image_.values.data() + 3 * i;
        // Adding 0.5 before the cast rounds to nearest, and the clamp keeps the value within a
        // byte.
        for (int k = 0; k < 3; ++k) bytes[4 * i + size_t(k)] = Uint8(std::clamp(c[k] * mod[k] + 0.5f, 0.f, 255.f));
        // The texture itself is opaque; the backdrop's opacity is applied as alpha in `replay`.
        bytes[4 * i + 3] = 255;
    }
    SDL_UpdateTexture(result_.get(), nullptr, pixels_.data(), w * 4);
}

void BlurredBackdrop::replay(SDL_Renderer* sdl, const Affine& map) {
    if (!result_) return;
    // Copied, not drawn as geometry: SDL's software renderer filters copies linearly, but not
    // textured triangles, and it reads past the texture on large stretched ones.
    const Uint8 alpha = composite_.tint.a;
    // At full opacity the copy replaces what is there, so no blending is needed.
    SDL_SetTextureBlendMode(result_.get(), alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(result_.get(), alpha);
    // Leaves out the margin, which exists only to feed the blur: of 500 x 290 cells with a margin
    // of 10, the inner 480 x 270 are shown.
    const SDL_Rect source{margin_, margin_, capture_->width() - 2 * margin_, capture_->height() - 2 * margin_};
    const SDL_FRect& d = composite_.area;
    // Two opposite corners define the target area, so `map` is expected to scale and shift but not
    // to rotate.
    Vec2 lo = map.apply({d.x, d.y}), hi = map.apply({d.x + d.w, d.y + d.h});
    const SDL_FRect area{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    SDL_RenderCopyF(sdl, result_.get(), &source, &area);
}

} // namespace engine
