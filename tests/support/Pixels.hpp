#pragma once
// Reading pixels of a screenshot or a captured frame, whatever its pixel format.
#include <SDL.h>

#include <cstring>
#include <set>

namespace test {

inline SDL_Color pixelAt(const SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    std::memcpy(&value, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_Color c;
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// How many colours a grid of every `step`-th pixel holds: a blank frame has one.
inline size_t distinctColours(const SDL_Surface* s, int step = 4) {
    std::set<Uint32> seen;
    for (int y = 0; y < s->h; y += step) {
        for (int x = 0; x < s->w; x += step) {
            SDL_Color c = pixelAt(s, x, y);
            seen.insert(Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b);
        }
    }
    return seen.size();
}

} // namespace test
