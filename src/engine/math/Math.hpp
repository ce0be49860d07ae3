/*
 * Plain values with arithmetic, passed and returned by copy; nothing here clamps its input or
 * reports an error. `Affine` carries points between spaces: `trs` builds one from position,
 * rotation and scale, `operator*` chains them and `inverse` leads back.
 */
#pragma once
// Small value types of the engine: vectors, colours, rectangles and 2D affine transforms.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3&) const = default;
};

// Not clamped: lerp(2, 6, 0.5) is 4, and t = 1.5 runs past the end to 8.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Scales alpha along with the colour channels; use `withAlpha` to change opacity alone.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // 0xRRGGBB, opaque.
    static constexpr Color rgb(uint32_t hex) {
        return {((hex >> 16) & 0xFF) / 255.f, ((hex >> 8) & 0xFF) / 255.f, (hex & 0xFF) / 255.f, 1.f};
    }
    // 0xRRGGBBAA.
    static constexpr Color rgba(uint32_t hex) {
        // Needs all eight digits: 0xFF8000 is read as 0x00FF8000, which gives r = 0, g = 1, b =
        // 0.502 and alpha 0, so the colour is invisible.
        return {((hex >> 24) & 0xFF) / 255.f, ((hex >> 16) & 0xFF) / 255.f, ((hex >> 8) & 0xFF) / 255.f,
                (hex & 0xFF) / 255.f};
    }
};
inline Color lerp(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// An axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const Rect&) const = default;
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + w, y + h}; }
    constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
    Rect intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        // Without overlap the size is clamped to 0 instead of going negative: {0, 0, 10, 10} with
        // {20, 0, 5, 5} gives {20, 0, 0, 5}.
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

// p' = (a*x + c*y + tx, b*x + d*y + ty)
struct Affine {
    // The defaults are the identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine rotateDegrees(float degrees) {
        float r = degrees * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        // A turn of 90 degrees takes (1, 0) to (0, 1), which looks clockwise where y points down.
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translation, then rotation, then scale applied to a point: T * R * S, multiplied out. Most
    // nodes are not rotated and need no sine or cosine.
    static Affine trs(Vec2 t, float degrees, Vec2 s) {
        if (degrees == 0) return {s.x, 0, 0, s.y, t.x, t.y};
        Affine r = rotateDegrees(degrees);
        // Scale comes first, so s.x multiplies the first column and s.y the second: trs({10, 0},
        // 90, {2, 1}) takes (1, 0) to (10, 2).
        return {r.a * s.x, r.b * s.x, r.c * s.y, r.d * s.y, t.x, t.y};
    }

    // The right operand acts first: translate({10, 0}) * scale({2, 2}) takes (1, 1) to (12, 2),
    // the reverse order to (22, 2).
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as fits directions and movements.
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float determinant() const { return a * d - b * c; }
    Affine inverse() const {
        float det = determinant();
        // A transform that flattens an axis, such as a scale of 0, has no inverse; the identity is
        // returned and the round trip does not hold.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone through the inverted matrix: for scale 2 and offset (10, 0)
        // the new tx is -5, so (12, 2) returns to (1, 1).
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

} // namespace engine
