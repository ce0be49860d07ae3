// Every packaged picture drawn by the game's own renderer, one contact sheet per area
// (build/sheets/<area>.png, for people to look at), and none of them draws nothing.
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SdlPtr.hpp"
#include "engine/scene/Scene.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {
const fs::path kImages = fs::path(HF_BUILD_DIR) / "assets" / "Images";
// In pixels: the padding on both sides leaves a 176 pixel square for the picture in each cell.
constexpr int kCell = 200, kColumns = 8, kPad = 12;

// Resource paths of the SVG pictures under each area (a top folder of Images, "little human"
// split by its sub-folders), sorted.
std::map<std::string, std::vector<std::string>> picturesByArea() {
    std::map<std::string, std::vector<std::string>> areas;
    for (const auto& entry : fs::recursive_directory_iterator(kImages)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        fs::path rel = fs::relative(entry.path(), kImages);
        auto part = rel.begin();
        std::string area = part->string();
        // room/light.svg under "little human" goes to the area "little human room", with the
        // resource path "Images/little human/room/light".
        if (area == "little human" && std::next(part) != rel.end()) area += " " + std::next(part)->string();
        // replace_extension alters rel itself, so the area has to be read from its parts before
        // this.
        areas[area].push_back("Images/" + rel.replace_extension().generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps each picture's cell the same from run
    // to run.
    for (auto& [area, paths] : areas) std::sort(paths.begin(), paths.end());
    return areas;
}
} // namespace

TEST(PictureSheets, EveryPictureDrawsSomethingOnItsAreasSheet) {
    std::vector<std::string> errors;
    // The sink writes into the local list, so the previous one must be restored before the test
    // returns. An early return in between would leave a dangling reference.
    auto previous = Log::setSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    fs::create_directories(fs::path(HF_BUILD_DIR) / "sheets");
    for (const auto& [area, paths] : picturesByArea()) {
        // Rounds up, so 9 pictures take 2 rows.
        const int rows = static_cast<int>((paths.size() + kColumns - 1) / kColumns);
        const int width = kColumns * kCell, height = rows * kCell;
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        SdlPtr<SDL_Renderer> sdl(SDL_CreateSoftwareRenderer(surface.get()));
        Renderer renderer(sdl.get(), Resources({fs::path(HF_BUILD_DIR) / "assets"}));
        // A mid grey shows dark and light pictures alike.
        renderer.clearColor = Color::rgb(0x4A6668);
        Scene scene;
        scene.setViewport({static_cast<float>(width), static_cast<float>(height)});
        const float unit = 1 / scene.canvasScale();
        for (size_t i = 0; i < paths.size(); ++i) {
            int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
            Node& cell = scene.root().addChild(paths[i]);
            cell.rect().anchorAt({0, 1});
            cell.rect().pivot = {0, 1};
            // Cells hang from the top left corner with y pointing up, hence the minus. Picture 9
            // is in column 1, row 1, at 212 pixels right and 212 down, converted to canvas units.
            cell.rect().anchoredPosition = {(col * kCell + kPad) * unit, -(row * kCell + kPad) * unit};
            cell.rect().sizeDelta = {(kCell - 2 * kPad) * unit, (kCell - 2 * kPad) * unit};
            cell.addComponent<Image>(paths[i]).preserveAspect = true;
        }
        scene.layout();
        renderer.draw(scene);
        // SDL may still hold queued draw commands; they must reach the surface before its pixels
        // are read.
        SDL_RenderFlush(sdl.get());
        auto* pixels = static_cast<const Uint32*>(surface->pixels);
        // SDL gives the pitch in bytes, and a pixel here has four.
        const int pitch = surface->pitch / 4;
        // With a full last row the corner pixel lies in the padding; otherwise the last cell is
        // empty and the sample moves 12 pixels left inside it. Either way no picture covers it.
        const Uint32 background = pixels[(height - 1) * pitch + width - 1 - (kColumns * rows > static_cast<int>(paths.size()) ? kPad : 0)];
        for (size_t i = 0; i < paths.size(); ++i) {
            int x0 = (static_cast<int>(i) % kColumns) * kCell, y0 = (static_cast<int>(i) / kColumns) * kCell;
            int drawn = 0;
            // Samples every second pixel both ways, 88 by 88 per cell, and leaves out the padding.
            for (int y = y0 + kPad; y < y0 + kCell - kPad; y += 2)
                for (int x = x0 + kPad; x < x0 + kCell - kPad; x += 2) drawn += pixels[y * pitch + x] != background;
            EXPECT_GT(drawn, 0) << paths[i] << " draws nothing";
        }
        auto file = fs::path(HF_BUILD_DIR) / "sheets" / (area + ".png");
        EXPECT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0) << IMG_GetError();
    }
    Log::setSink(previous);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}
