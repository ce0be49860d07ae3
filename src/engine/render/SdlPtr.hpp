#pragma once
// Owning pointers for SDL objects, so every texture, surface, renderer and window is freed exactly once.
#include <SDL.h>

#include <memory>

namespace engine {

struct SdlDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

template <typename T> using SdlPtr = std::unique_ptr<T, SdlDeleter>;

using TexturePtr = SdlPtr<SDL_Texture>;
using SurfacePtr = SdlPtr<SDL_Surface>;

} // namespace engine
