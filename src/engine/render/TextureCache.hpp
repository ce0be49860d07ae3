#pragma once
// Pictures by resource path ("Images/gallery/hen", no extension), as renderer textures. A PNG loads
// once at its own size. An SVG is rasterised at the size it is drawn, rounded up to a size bucket,
// and rasterised again only when it is drawn larger than that, never every frame and never smaller.
// A missing or broken picture logs one error line and yields a magenta checker instead. A picture
// asked for trimmed keeps only its opaque part: an SVG that draws a little on a large transparent
// canvas (the room's layers) is rasterised over that part alone.
#include "engine/math/Math.hpp"
#include "engine/platform/Resources.hpp"
#include "engine/render/SdlPtr.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool placeholder = false;
        // Where the texture sits in the whole picture, as fractions from its top-left corner: all of
        // it, unless the picture was trimmed to its opaque part.
        Rect content{0, 0, 1, 1};
        float aspect() const { return height > 0 ? float(width) / float(height) : 1.f; }
    };
    // How the picture will be drawn into the box it is asked for: stretched over it, or fitted
    // inside it keeping the aspect.
    enum class Fit { Stretch, Inside };

private:
    struct Entry;

public:
    // Where a path's picture sits in a cache, kept by whoever asks for the same path every frame, so
    // that asking again skips the lookup by path. It names the cache by an id, never by address: a
    // slot of a cache that is gone is not taken for one of a new cache made in its place.
    class Slot {
        friend class TextureCache;
        uint64_t cache_ = 0;
        const std::string* path_ = nullptr; // the key of `entry_`
        Entry* entry_ = nullptr;
        bool trimmed_ = false;
    };

    TextureCache(SDL_Renderer* renderer, Resources resources);

    // The picture for a box of `pixels` (window pixels; zero: its own size).
    const Texture& get(std::string_view path, Vec2 pixels = {}, Fit fit = Fit::Stretch);
    // The same, through `slot`, which is filled on the first ask and again whenever the path or the
    // cache is another. A texture re-rasterised meanwhile is still found: the slot names the entry.
    const Texture& get(Slot& slot, std::string_view path, Vec2 pixels = {}, Fit fit = Fit::Stretch);
    // The picture trimmed to its opaque part, for a box of `pixels` that the whole picture is
    // stretched over. The bounds come from a small probe raster (an eighth of the size, padded by
    // one probe pixel); the SVG is then rasterised with its view cut to them. A PNG, or a picture
    // with nothing opaque, is kept whole.
    const Texture& getTrimmed(Slot& slot, std::string_view path, Vec2 pixels);

    // The raster width an SVG gets when it must be at least `pixels` wide: steps of a quarter octave,
    // at most `kLargest`.
    static constexpr int kLargest = 16384;
    static int bucket(float pixels);

    const Resources& resources() const { return resources_; }
    const Texture& placeholder() const { return placeholder_; }
    // How many SVG rasterisations have run; a drawn picture that keeps its size adds none.
    int rasterisations() const { return rasterisations_; }
    // The pixel bytes of the cache's live textures (four a pixel), the placeholder's included.
    size_t textureBytes() const;
    // Lets go of an SVG's rasters, plain and trimmed, until it is asked for again, when it is
    // rasterised anew at the size then asked for: for a screen's large pictures while the screen is
    // left for long (the title's scenery during a level). A PNG is kept. The textures are retired,
    // as a draw list of this frame may still name them.
    void release(std::string_view path);
    // Frees the textures that re-rasterising replaced. A draw list built this frame may still name
    // them, so the renderer calls this only after submitting.
    void releaseRetired() { retired_.clear(); }

private:
    struct Entry {
        TexturePtr owned;
        Texture texture;
        std::string svg; // the source (cut to the content when trimmed), kept for re-rasterising; empty for PNG
        int rasterWidth = 0;
        bool released = false; // no raster until asked for again
    };
    // The entry for `path`, loaded on the first ask.
    std::pair<const std::string, Entry>& find(std::string_view path, float width, bool trimmed = false);
    // The entry's texture, an SVG rasterised again first if the box needs more of it.
    const Texture& fitted(Entry& entry, std::string_view path, Vec2 pixels, Fit fit);
    // A PNG, or an SVG rasterised `width` wide (zero: its own size).
    Entry load(std::string_view path, float width, bool trimmed);
    // Cuts the SVG's view to its opaque part, found on a probe raster, and notes the part in the
    // entry's `content`; a picture it cannot read or with nothing opaque is left whole.
    void trim(Entry& entry);
    // At `width` pixels (zero: its own size), keeping the aspect.
    bool rasterise(Entry& entry, int width, std::string_view path);
    bool adopt(Entry& entry, SurfacePtr surface);
    void fail(Entry& entry, std::string_view path, std::string_view reason);

    uint64_t id_; // unique among all caches of the run
    SDL_Renderer* renderer_;
    Resources resources_;
    TexturePtr placeholderOwned_;
    Texture placeholder_;
    int maxSize_ = 4096;
    int rasterisations_ = 0;
    std::vector<TexturePtr> retired_;
    // Looked up by string_view, so drawing a picture allocates nothing.
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_map<std::string, Entry, PathHash, std::equal_to<>> entries_, trimmedEntries_;
};

} // namespace engine
