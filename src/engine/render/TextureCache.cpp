/*
 * Turns resource paths into renderer textures and keeps one entry per path, with whole and trimmed
 * pictures in separate maps. An ask goes through `find`, which loads a path on first sight, then
 * `fitted`, which rasterises an SVG again when the box needs more width than the entry has. PNG
 * and SVG surfaces both become textures in `adopt`; a failure ends in `fail`, which leaves the
 * shared placeholder in the entry. Replaced textures move to `retired_` instead of being
 * destroyed, since a draw list may still hold their raw pointers, so `releaseRetired` must wait
 * until that list is submitted.
 */
#include "engine/render/TextureCache.hpp"

#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

// Cells are two pixels wide because of the halved coordinates: (2, 0) gives 1 and is dark, (2, 2)
// gives 2 and is magenta again. Rows are stepped by `pitch`, as SDL may pad them.
SurfacePtr checker() {
    constexpr int kSize = 8;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return s;
    Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    Uint32 dark = SDL_MapRGBA(s->format, 32, 0, 32, 255);
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSize; ++x) row[x] = ((x / 2 + y / 2) % 2) ? dark : magenta;
    }
    return s;
}

// The width to rasterise at so that a picture of `aspect` covers (Stretch) or fills (Inside) the box.
float neededWidth(Vec2 pixels, float aspect, TextureCache::Fit fit) {
    // For a box of 200 by 300 and an aspect of 0.5, the height asks for 150. Stretch takes 200, so
    // neither side is short of pixels; Inside takes 150, the width actually covered.
    float fromHeight = pixels.y * aspect;
    return fit == TextureCache::Fit::Stretch ? std::max(pixels.x, fromHeight) : std::min(pixels.x, fromHeight);
}

// Ids start at 1, so a fresh `Slot`, whose id is 0, matches no cache.
std::atomic<uint64_t> caches{0};

// The number in attribute `name` of the SVG's opening tag `tag`, if there is one.
std::optional<float> attribute(std::string_view tag, std::string_view name) {
    // The leading space keeps `width` from matching inside `stroke-width`. The value is copied to
    // a string because `strtof` needs a terminator; it stops at the first character that is no
    // number, so "120px" reads as 120.
    std::string key = " " + std::string(name) + "=\"";
    size_t at = tag.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    return std::strtof(std::string(tag.substr(at + key.size())).c_str(), nullptr);
}

// The four numbers of the opening tag's viewBox.
std::optional<Rect> viewBox(std::string_view tag) {
    size_t at = tag.find(" viewBox=\"");
    if (at == std::string_view::npos) return std::nullopt;
    Rect box;
    // The starred sets swallow spaces and commas without being counted, so "0 0 200 100" and
    // "0,0,200,100" both give 4, while a list of three numbers is refused.
    if (std::sscanf(std::string(tag.substr(at + 10)).c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &box.x, &box.y, &box.w, &box.h) != 4) {
        return std::nullopt;
    }
    return box;
}

// The opening tag without its `name` attribute.
std::string withoutAttribute(std::string tag, std::string_view name) {
    std::string key = " " + std::string(name) + "=\"";
    size_t at = tag.find(key);
    if (at == std::string::npos) return tag;
    // The search starts behind the opening quote, so it finds the closing one. The erased range
    // runs from the leading space through that quote; an unterminated value leaves the tag as it
    // was.
    size_t end = tag.find('"', at + key.size());
    if (end == std::string::npos) return tag;
    return tag.erase(at, end + 1 - at);
}

// The bounds of the pixels with any coverage, in pixels, or an empty rect.
Rect opaqueBounds(SDL_Surface* raster) {
    // The conversion fixes the byte order, which is what makes byte 3 of each pixel its alpha
    // below.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    // The maxima are inclusive, hence the 1: columns 3 to 5 are 3 wide.
    return {float(x0), float(y0), float(x1 + 1 - x0), float(y1 + 1 - y0)};
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Resources resources)
    : id_(++caches), renderer_(renderer), resources_(std::move(resources)) {
    SDL_RendererInfo info;
    // A reported maximum of 0 means the driver states no limit, so the default stays.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
        maxSize_ = std::min({maxSize_, info.max_texture_width, info.max_texture_height});
    }
    SurfacePtr pattern = checker();
    placeholderOwned_.reset(SDL_CreateTextureFromSurface(renderer_, pattern.get()));
    // Nearest scaling keeps the checker's cells sharp when it is stretched over a large box.
    SDL_SetTextureScaleMode(placeholderOwned_.get(), SDL_ScaleModeNearest);
    placeholder_ = {placeholderOwned_.get(), pattern ? pattern->w : 0, pattern ? pattern->h : 0, true};
}

int TextureCache::bucket(float pixels) {
    // A degenerate transform can ask for anything, NaN included.
    if (!(pixels < kLargest)) return kLargest;
    // The ladder 16, 20, 23, 27, 32, 39, ... : each step a quarter octave up, rounded up.
    for (int step = 0;; ++step) {
        // A width of 100 passes 91 at step 10 and stops at 108 at step 11, so the picture can grow
        // to 108 before it needs another raster. The loop ends because step 40 reaches `kLargest`,
        // and larger values have returned already.
        int size = static_cast<int>(std::ceil(16.0 * std::exp2(step / 4.0)));
        if (size >= pixels) return size;
    }
}

const TextureCache::Texture& TextureCache::get(std::string_view path, Vec2 pixels, Fit fit) {
    return fitted(find(path, pixels.x).second, path, pixels, fit);
}

const TextureCache::Texture& TextureCache::get(Slot& slot, std::string_view path, Vec2 pixels, Fit fit) {
    // The id is compared first so that pointers into another cache are never followed. The trimmed
    // flag matters too, as the same path may have an entry in both maps.
    if (slot.cache_ != id_ || !slot.entry_ || slot.trimmed_ || *slot.path_ != path) {
        auto& [key, entry] = find(path, pixels.x);
        slot = {};
        slot.cache_ = id_;
        slot.path_ = &key;
        slot.entry_ = &entry;
    }
    return fitted(*slot.entry_, path, pixels, fit);
}

const TextureCache::Texture& TextureCache::getTrimmed(Slot& slot, std::string_view path, Vec2 pixels) {
    if (slot.cache_ != id_ || !slot.entry_ || !slot.trimmed_ || *slot.path_ != path) {
        auto& [key, entry] = find(path, pixels.x, true);
        slot.cache_ = id_;
        slot.path_ = &key;
        slot.entry_ = &entry;
        slot.trimmed_ = true;
    }
    return fitted(*slot.entry_, path, pixels, Fit::Stretch);
}

std::pair<const std::string, TextureCache::Entry>& TextureCache::find(std::string_view path, float width, bool trimmed) {
    auto& entries = trimmed ? trimmedEntries_ : entries_;
    auto it = entries.find(path);
    // `width` counts only on this first load. Slots may keep pointers to the key and entry because
    // an unordered_map does not move its nodes when it grows, and nothing here erases one.
    if (it == entries.end()) it = entries.emplace(std::string(path), load(path, width, trimmed)).first;
    return *it;
}

const TextureCache::Texture& TextureCache::fitted(Entry& entry, std::string_view path, Vec2 pixels, Fit fit) {
    // A new SVG's first raster reveals its aspect; it is redone only if the box needs more.
    if (!entry.svg.empty()) {
        // The box is meant for the whole picture, so it is cut to the part the raster covers. A
        // box of 1000 by 500 with a part of 0.3 by 0.2 leaves 300 by 100, and at an aspect of 3 a
        // bucket of 305.
        const Rect& part = entry.texture.content;
        float wanted = neededWidth({pixels.x * part.w, pixels.y * part.h}, entry.texture.aspect(), fit);
        // A released entry has no texture, so it is rasterised whatever the size. Its old width
        // and height were kept, which is why the aspect above still holds.
        if (entry.released) {
            entry.released = false;
            rasterise(entry, wanted > 0 ? bucket(wanted) : 0, path);
        } else if (wanted > entry.rasterWidth && entry.rasterWidth < maxSize_) {
            // The limit in the condition above stops a picture already at `maxSize_` from being
            // rasterised on every ask.
            rasterise(entry, bucket(wanted), path);
        }
    }
    return entry.texture;
}

TextureCache::Entry TextureCache::load(std::string_view path, float width, bool trimmed) {
    Entry entry;
    auto file = resources_.find(path, {".svg", ".png"});
    if (!file) {
        fail(entry, path, "no such picture");
        return entry;
    }
    // A PNG leaves `svg` empty, and that is how `fitted` and `release` know to leave it alone.
    if (file->extension() == ".png") {
        SurfacePtr surface(IMG_Load(file->string().c_str()));
        if (!surface) fail(entry, path, IMG_GetError());
        else if (!adopt(entry, std::move(surface))) fail(entry, path, SDL_GetError());
        return entry;
    }
    // An unreadable file becomes empty text and is refused by the check below.
    entry.svg = readFile(*file).value_or("");
    // SDL_image leaks what it parsed from a file without any vector content, so refuse that first.
    if (entry.svg.find("<svg") == std::string::npos) {
        fail(entry, path, "not an SVG picture");
        return entry;
    }
    // Trimming must come first: it rewrites the source that is rasterised and sets the `content`
    // that scales the width.
    if (trimmed) trim(entry);
    rasterise(entry, width > 0 ? bucket(width * entry.texture.content.w) : 0, path);
    return entry;
}

void TextureCache::trim(Entry& entry) {
    size_t open = entry.svg.find("<svg");
    size_t close = entry.svg.find('>', open);
    if (close == std::string::npos) return;
    std::string tag = entry.svg.substr(open, close - open);
    std::optional<float> width = attribute(tag, "width"), height = attribute(tag, "height");
    std::optional<Rect> view = viewBox(tag);
    // Each missing size is filled from the other: a lone viewBox of "0 0 200 100" gives 200 by
    // 100. With neither present everything is 0 and the picture stays whole.
    if (!view) view = Rect{0, 0, width.value_or(0), height.value_or(0)};
    if (!width) width = view->w;
    if (!height) height = view->h;
    if (!(*width > 0 && *height > 0 && view->w > 0 && view->h > 0)) return;

    constexpr float kProbeScale = 8;
    ++rasterisations_;
    // The stream reads the string's own buffer, so `entry.svg` must not change before the close.
    SDL_RWops* source = SDL_RWFromConstMem(entry.svg.data(), static_cast<int>(entry.svg.size()));
    SurfacePtr probe(IMG_LoadSizedSVG_RW(source, std::max(16, int(std::ceil(*width / kProbeScale))), 0));
    SDL_RWclose(source);
    if (!probe || probe->w <= 0 || probe->h <= 0) return;
    Rect bounds = opaqueBounds(probe.get());
    if (bounds.w <= 0) return;
    // One probe pixel more on every side covers the edges the coarse raster only grazed.
    float pw = float(probe->w), ph = float(probe->h);
    // On a probe 100 wide, bounds from 20 with a width of 30 become 0.19 to 0.51, a part 0.32
    // wide.
    float x0 = std::max(0.f, bounds.x - 1) / pw, y0 = std::max(0.f, bounds.y - 1) / ph;
    float x1 = std::min(pw, bounds.x + bounds.w + 1) / pw, y1 = std::min(ph, bounds.y + bounds.h + 1) / ph;
    Rect part{x0, y0, x1 - x0, y1 - y0};

    // The old attributes go first, since a repeated attribute is not valid XML. Size and view
    // shrink by the same factor, so the drawing keeps its scale: 800 wide with a part of 0.32
    // becomes 256 for both. The insertion point 4 is just behind `<svg`.
    tag = withoutAttribute(withoutAttribute(withoutAttribute(tag, "width"), "height"), "viewBox");
    char cut[160];
    std::snprintf(cut, sizeof cut, " width=\"%g\" height=\"%g\" viewBox=\"%g %g %g %g\"", *width * part.w,
                  *height * part.h, view->x + view->w * part.x, view->y + view->h * part.y, view->w * part.w,
                  view->h * part.h);
    tag.insert(4, cut);
    entry.svg.replace(open, close - open, tag);
    entry.texture.content = part;
}

bool TextureCache::rasterise(Entry& entry, int width, std::string_view path) {
    ++rasterisations_;
    width = std::min(width, maxSize_);
    SDL_RWops* source = SDL_RWFromConstMem(entry.svg.data(), static_cast<int>(entry.svg.size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(source, width, 0));
    SDL_RWclose(source);
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        fail(entry, path, surface ? "empty picture" : IMG_GetError());
        return false;
    }
    if (!adopt(entry, std::move(surface))) {
        fail(entry, path, SDL_GetError());
        return false;
    }
    // The rasteriser may round the width either way; what was asked for decides the next bucket.
    entry.rasterWidth = std::max(width, entry.rasterWidth);
    return true;
}

bool TextureCache::adopt(Entry& entry, SurfacePtr surface) {
    // On failure the entry is still untouched, and the caller passes it to `fail`.
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // `content` is carried over, as a new raster of a trimmed picture still covers the same part.
    entry.texture = {texture.get(), surface->w, surface->h, false, entry.texture.content};
    entry.rasterWidth = surface->w;
    if (entry.owned) retired_.push_back(std::move(entry.owned));
    entry.owned = std::move(texture);
    return true;
}

void TextureCache::fail(Entry& entry, std::string_view path, std::string_view reason) {
    Log::errorf("Image: cannot load \"", path, "\": ", reason);
    if (entry.owned) retired_.push_back(std::move(entry.owned));
    // Without a source the entry is not rasterised again, so a broken picture does not log on
    // every frame.
    entry.svg.clear();
    entry.texture = placeholder_;
}

void TextureCache::release(std::string_view path) {
    for (auto* entries : {&entries_, &trimmedEntries_}) {
        auto it = entries->find(path);
        // Skips PNGs, failed pictures and entries released before.
        if (it == entries->end() || it->second.svg.empty() || !it->second.owned) continue;
        Entry& entry = it->second;
        retired_.push_back(std::move(entry.owned));
        entry.texture.texture = nullptr;
        entry.rasterWidth = 0;
        entry.released = true;
    }
}

size_t TextureCache::textureBytes() const {
    auto bytes = [](const Texture& t) { return size_t(t.width) * size_t(t.height) * 4; };
    size_t total = bytes(placeholder_);
    for (const auto* entries : {&entries_, &trimmedEntries_}) {
        for (const auto& [path, entry] : *entries) {
            // Failed entries only borrow the placeholder, which is counted once above.
            if (entry.owned) total += bytes(entry.texture);
        }
    }
    for (const TexturePtr& texture : retired_) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h);
        total += size_t(w) * size_t(h) * 4;
    }
    return total;
}

} // namespace engine
