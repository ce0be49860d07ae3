// Contact sheets of our pictures, rasterised exactly as the game does it (SDL2_image's SVG
// loader), so that what the artist looks at is what the player gets.
//
//   svgsheet OUT.png CELL COLUMNS [--bg RRGGBB] [--crop X,Y,W,H] ITEM...
//
// Each ITEM fills one square cell of CELL pixels; a picture keeps its aspect ratio and is
// centred. An ITEM may stack several pictures with '+' ("room/background.svg+room/6/0.svg"):
// they are drawn over each other at the size of the first, which previews layered art.
// --crop shows only that region (in the first picture's own units) of every item, enlarged.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        auto end = text.find(sep, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The natural size of an SVG, as the loader reports it.
bool naturalSize(const std::string& file, int& w, int& h) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return false;
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return true;
}

SDL_Surface* rasterise(const std::string& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// A cell's backdrop: a soft checker, so transparency and edges stay visible.
void fillChecker(SDL_Surface* sheet, SDL_Rect cell, Uint32 a, Uint32 b) {
    const int tile = 16;
    for (int y = 0; y < cell.h; y += tile)
        for (int x = 0; x < cell.w; x += tile) {
            SDL_Rect r{cell.x + x, cell.y + y, std::min(tile, cell.w - x), std::min(tile, cell.h - y)};
            SDL_FillRect(sheet, &r, ((x + y) / tile) % 2 ? a : b);
        }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s OUT.png CELL COLUMNS [--bg RRGGBB] ITEM...\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const int cell = std::atoi(argv[2]);
    const int columns = std::atoi(argv[3]);
    int first = 4;
    unsigned bg = 0x023738;
    SDL_Rect crop{0, 0, 0, 0};
    for (bool more = true; more && argc > first + 2;) {
        const std::string opt = argv[first];
        if (opt == "--bg") {
            bg = static_cast<unsigned>(std::strtoul(argv[first + 1], nullptr, 16));
        } else if (opt == "--crop") {
            std::sscanf(argv[first + 1], "%d,%d,%d,%d", &crop.x, &crop.y, &crop.w, &crop.h);
        } else {
            more = false;
            continue;
        }
        first += 2;
    }
    if (cell < 8 || columns < 1) {
        std::fprintf(stderr, "cell and columns must be positive\n");
        return 2;
    }
    const int count = argc - first;
    const int rows = (count + columns - 1) / columns;
    const int pad = 6;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * (cell + pad) + pad,
                                                        rows * (cell + pad) + pad, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        std::fprintf(stderr, "no sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 20, 20, 20));
    const Uint8 r = (bg >> 16) & 255, g = (bg >> 8) & 255, b = bg & 255;
    const Uint32 light = SDL_MapRGB(sheet->format, r, g, b);
    const Uint32 dark = SDL_MapRGB(sheet->format, r * 7 / 8, g * 7 / 8, b * 7 / 8);
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        SDL_Rect box{pad + (i % columns) * (cell + pad), pad + (i / columns) * (cell + pad), cell, cell};
        fillChecker(sheet, box, light, dark);
        const auto layers = split(argv[first + i], '+');
        int w = 0, h = 0;
        if (!naturalSize(layers.front(), w, h) || w <= 0 || h <= 0) {
            std::fprintf(stderr, "cannot load %s: %s\n", layers.front().c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        const bool cropped = crop.w > 0 && crop.h > 0;
        const double vw = cropped ? crop.w : w, vh = cropped ? crop.h : h;
        const double scale = std::min(cell / vw, cell / vh);
        const int tw = std::max(1, int(w * scale)), th = std::max(1, int(h * scale));
        SDL_Rect src{0, 0, tw, th};
        if (cropped) src = {int(crop.x * scale), int(crop.y * scale), int(crop.w * scale), int(crop.h * scale)};
        SDL_Rect dst{box.x + (cell - src.w) / 2, box.y + (cell - src.h) / 2, src.w, src.h};
        for (const auto& layer : layers) {
            SDL_Surface* pic = rasterise(layer, tw, th);
            if (!pic) {
                std::fprintf(stderr, "cannot rasterise %s: %s\n", layer.c_str(), IMG_GetError());
                ++failures;
                continue;
            }
            SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
            SDL_Rect from = src, to = dst;
            SDL_BlitSurface(pic, &from, sheet, &to);
            SDL_FreeSurface(pic);
        }
    }
    if (IMG_SavePNG(sheet, out.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(sheet);
    return failures == 0 ? 0 : 1;
}
