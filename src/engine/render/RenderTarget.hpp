#pragma once
// A texture that a subtree is drawn into and that is then drawn like any picture (an Image with
// `texture` set): the base of blurred backdrops and screen effects.
#include "engine/math/Math.hpp"
#include "engine/render/SdlPtr.hpp"

namespace engine {

class Node;
class Renderer;

class RenderTarget {
public:
    RenderTarget(SDL_Renderer* renderer, int width, int height);

    bool valid() const { return texture_ != nullptr; }
    SDL_Texture* texture() const { return texture_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws `root`'s subtree (see Renderer::build) so that the window-pixel rectangle `area` fills
    // the texture, over `clear`; the renderer's own output is restored afterwards. Blending is not
    // premultiplied: translucent pieces over a transparent clear come out darker when the texture
    // is drawn again, so capture opaque scenes (backdrops, screens) or clear to an opaque colour.
    void draw(Renderer& renderer, Node& root, const Rect& area, const Color& clear = {0, 0, 0, 0});

private:
    TexturePtr texture_;
    int width_, height_;
};

} // namespace engine
