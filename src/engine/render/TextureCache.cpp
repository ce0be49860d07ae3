#include "engine/render/TextureCache.hpp"

#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"

#include <SDL_image.h>

#include <atomic>
#include <cmath>

namespace engine {
namespace {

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
    float fromHeight = pixels.y * aspect;
    return fit == TextureCache::Fit::Stretch ? std::max(pixels.x, fromHeight) : std::min(pixels.x, fromHeight);
}

std::atomic<uint64_t> caches{0};

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Resources resources)
    : id_(++caches), renderer_(renderer), resources_(std::move(resources)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
        maxSize_ = std::min({maxSize_, info.max_texture_width, info.max_texture_height});
    }
    SurfacePtr pattern = checker();
    placeholderOwned_.reset(SDL_CreateTextureFromSurface(renderer_, pattern.get()));
    SDL_SetTextureScaleMode(placeholderOwned_.get(), SDL_ScaleModeNearest);
    placeholder_ = {placeholderOwned_.get(), pattern ? pattern->w : 0, pattern ? pattern->h : 0, true};
}

int TextureCache::bucket(float pixels) {
    // A degenerate transform can ask for anything, NaN included.
    if (!(pixels < kLargest)) return kLargest;
    // The ladder 16, 20, 23, 27, 32, 39, ... : each step a quarter octave up, rounded up.
    for (int step = 0;; ++step) {
        int size = static_cast<int>(std::ceil(16.0 * std::exp2(step / 4.0)));
        if (size >= pixels) return size;
    }
}

const TextureCache::Texture& TextureCache::get(std::string_view path, Vec2 pixels, Fit fit) {
    return fitted(find(path, pixels.x).second, path, pixels, fit);
}

const TextureCache::Texture& TextureCache::get(Slot& slot, std::string_view path, Vec2 pixels, Fit fit) {
    if (slot.cache_ != id_ || !slot.entry_ || *slot.path_ != path) {
        auto& [key, entry] = find(path, pixels.x);
        slot.cache_ = id_;
        slot.path_ = &key;
        slot.entry_ = &entry;
    }
    return fitted(*slot.entry_, path, pixels, fit);
}

std::pair<const std::string, TextureCache::Entry>& TextureCache::find(std::string_view path, float width) {
    auto it = entries_.find(path);
    if (it == entries_.end()) it = entries_.emplace(std::string(path), load(path, width)).first;
    return *it;
}

const TextureCache::Texture& TextureCache::fitted(Entry& entry, std::string_view path, Vec2 pixels, Fit fit) {
    // A new SVG's first raster reveals its aspect; it is redone only if the box needs more.
    if (!entry.svg.empty()) {
        float wanted = neededWidth(pixels, entry.texture.aspect(), fit);
        if (wanted > entry.rasterWidth && entry.rasterWidth < maxSize_) rasterise(entry, bucket(wanted), path);
    }
    return entry.texture;
}

TextureCache::Entry TextureCache::load(std::string_view path, float width) {
    Entry entry;
    auto file = resources_.find(path, {".svg", ".png"});
    if (!file) {
        fail(entry, path, "no such picture");
        return entry;
    }
    if (file->extension() == ".png") {
        SurfacePtr surface(IMG_Load(file->string().c_str()));
        if (!surface) fail(entry, path, IMG_GetError());
        else if (!adopt(entry, std::move(surface))) fail(entry, path, SDL_GetError());
        return entry;
    }
    entry.svg = readFile(*file).value_or("");
    // SDL_image leaks what it parsed from a file without any vector content, so refuse that first.
    if (entry.svg.find("<svg") == std::string::npos) {
        fail(entry, path, "not an SVG picture");
        return entry;
    }
    rasterise(entry, width > 0 ? bucket(width) : 0, path);
    return entry;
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
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    entry.texture = {texture.get(), surface->w, surface->h, false};
    entry.rasterWidth = surface->w;
    if (entry.owned) retired_.push_back(std::move(entry.owned));
    entry.owned = std::move(texture);
    return true;
}

void TextureCache::fail(Entry& entry, std::string_view path, std::string_view reason) {
    Log::errorf("Image: cannot load \"", path, "\": ", reason);
    if (entry.owned) retired_.push_back(std::move(entry.owned));
    entry.svg.clear();
    entry.texture = placeholder_;
}

size_t TextureCache::textureBytes() const {
    auto bytes = [](const Texture& t) { return size_t(t.width) * size_t(t.height) * 4; };
    size_t total = bytes(placeholder_);
    for (const auto& [path, entry] : entries_) {
        if (entry.owned) total += bytes(entry.texture);
    }
    for (const TexturePtr& texture : retired_) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h);
        total += size_t(w) * size_t(h) * 4;
    }
    return total;
}

} // namespace engine
