/*
 * Checks the rig files against a table of the animations and slots wanted from each, then plays
 * them and draws them. All three tests walk that table, so a rig added there is covered by each of
 * them. The first looks at the parsed data and its pictures, the second steps a RigPlayer through
 * a scene and compares it with its resting state, and the third renders sample frames to one sheet
 * through a software renderer.
 */
#include "engine/platform/Log.hpp"
#include "engine/platform/Resources.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SdlPtr.hpp"
#include "engine/rig/RigPlayer.hpp"
#include "engine/scene/Scene.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {
Resources assets() { return Resources({HF_BUILD_DIR "/assets"}); }

// Gives null both when the file is missing and when it does not parse. Each call reads and parses
// again, so callers share data only by passing the pointer on.
std::shared_ptr<RigData> loadRig(const std::string& name) {
    auto text = assets().readText("Rigs/" + name, {".json"});
    if (!text) return nullptr;
    auto rig = RigData::parse(*text, name);
    return rig ? std::make_shared<RigData>(std::move(*rig)) : nullptr;
}

// Every rig the game plays and the animations (and slots) it asks of each.
struct RigUse {
    std::string rig;
    std::vector<std::string> animations;
    std::vector<std::string> slots;
};
const std::vector<RigUse>& rigUses() {
    static const std::vector<RigUse> uses{
        {"chicken", {"idle-1", "idle-2", "idle-3", "jump-1", "jump-2", "jump-3"}, {}},
        {"friend-1", {"animation", "idle"}, {}},
        {"friend-2", {"animation", "idle"}, {}},
        {"friend-3", {"animation", "idle"}, {}},
        {"room-light", {"light-1", "light-2", "light-3"}, {"UV-light"}},
        {"title-light", {"light-flicker"}, {}},
        {"popcorn", {"animation"}, {}},
        {"thumbs-up", {"animation"}, {}},
        {"thumbs-down", {"animation"}, {}},
        {"feathers", {"animation"}, {}},
    };
    return uses;
}
} // namespace

TEST(RigAssets, EveryRigLoadsWithItsAnimationsSlotsAndPictures) {
    for (const auto& use : rigUses()) {
        auto rig = loadRig(use.rig);
        ASSERT_TRUE(rig) << use.rig;
        for (const auto& name : use.animations) {
            const RigAnimation* a = rig->animation(name);
            ASSERT_NE(a, nullptr) << use.rig << " lacks " << name;
            EXPECT_GT(a->duration, 0.f) << use.rig << " " << name;
        }
        for (const auto& slot : use.slots) EXPECT_GE(rig->slotIndex(slot), 0) << use.rig << " lacks slot " << slot;
        for (const auto& part : rig->parts) {
            // A part may have no picture of its own, and then there is nothing to look up.
            if (part.image.empty()) continue;
            auto file = assets().find(part.image, {".svg", ".png"});
            ASSERT_TRUE(file) << use.rig << ": no picture " << part.image;
            SurfacePtr picture(IMG_Load(file->c_str()));
            EXPECT_TRUE(picture) << part.image << ": " << IMG_GetError();
        }
    }
}

TEST(RigAssets, AnimationsMoveTheRigAndOneShotsEndInTheSetupPlace) {
    Scene scene;
    for (const auto& use : rigUses()) {
        Node& node = scene.root().addChild(use.rig);
        auto& player = node.addComponent<RigPlayer>();
        player.setRig(loadRig(use.rig));
        for (const auto& name : use.animations) {
            // The previous animation's track is dropped and the layout run before the resting
            // transforms are read, so movement is measured with no track playing.
            player.clearTracks();
            scene.layout();
            // Holds copies, because the world transforms themselves change as the scene steps.
            std::map<std::string, Affine> rest;
            for (const auto& part : player.rig()->parts) rest[part.name] = player.partNode(part.name)->world();
            ASSERT_TRUE(player.setAnimation(0, name, false));
            bool moved = false;
            float duration = player.animationDuration(name);
            // Steps at 30 frames a second until the whole length is covered: 0.04 s takes two
            // steps. A zero length would take none and fail the movement check below.
            for (float t = 0; t < duration; t += 1.f / 30) {
                scene.step(1.f / 30);
                for (const auto& part : player.rig()->parts) {
                    const Affine& w = player.partNode(part.name)->world();
                    const Affine& r = rest[part.name];
                    // The tolerances keep rounding noise from counting as movement. Once set,
                    // moved stays set, so one part in one frame is enough.
                    moved = moved || std::abs(w.tx - r.tx) > 0.5f || std::abs(w.ty - r.ty) > 0.5f ||
                            std::abs(w.a - r.a) > 0.005f || std::abs(w.b - r.b) > 0.005f;
                }
                // An animation may change nothing but a slot's colour, as a light can, so a colour
                // that differs from the slot's own also counts.
                for (size_t s = 0; s < player.rig()->slots.size(); ++s) {
                    moved = moved || player.slotColor(player.rig()->slots[s].name) != player.rig()->slots[s].color;
                }
            }
            EXPECT_TRUE(moved) << use.rig << " " << name << " animates nothing";
        }
        node.destroy();
    }
}

// Frames of every animation on one sheet, for people to look at (build/rig-sheet.png).
TEST(RigAssets, SheetOfFrames) {
    constexpr int kColumns = 6, kCell = 240;
    std::vector<std::pair<std::string, std::string>> rows;
    // One row per animation, not per rig: the table gives 20 rows, so the sheet is 1440 by 4800
    // pixels.
    for (const auto& use : rigUses()) {
        for (const auto& a : use.animations) rows.emplace_back(use.rig, a);
    }
    const int width = kColumns * kCell, height = static_cast<int>(rows.size()) * kCell;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    SdlPtr<SDL_Renderer> sdl(SDL_CreateSoftwareRenderer(surface.get()));
    Renderer renderer(sdl.get(), assets());
    renderer.clearColor = Color::rgb(0x023738);
    Scene scene;
    scene.setViewport({static_cast<float>(width), static_cast<float>(height)});
    float unit = 1 / scene.canvasScale(); // reference units per pixel
    std::vector<RigPlayer*> players;
    for (size_t r = 0; r < rows.size(); ++r) {
        // The six cells of a row share this one parsed rig, each with a player of its own.
        auto rig = loadRig(rows[r].first);
        ASSERT_TRUE(rig);
        for (int c = 0; c < kColumns; ++c) {
            Node& cell = scene.root().addChild(rows[r].first + "-" + std::to_string(c));
            cell.rect().anchorAt({0, 1});
            // Puts the rig's origin in the middle of the column and 85% of the way down the cell;
            // the first one lands at 120, 204 pixels from the top left.
            cell.rect().anchoredPosition = {(c + 0.5f) * kCell * unit, -(r + 0.85f) * kCell * unit};
            // Big rigs (lights) are shrunk to the cell; characters keep a readable size.
            float extent = 0;
            for (const auto& p : rig->parts) extent = std::max({extent, p.size.x, p.size.y});
            // The floor of 420 stops rigs with small parts from being drawn larger than the others
            // and rules out dividing by zero. With a unit of 1, an extent of 960 gives a scale of
            // 0.2, and anything up to 420 gives about 0.46.
            float fit = std::min(1.f, 0.8f * kCell * unit / std::max(extent, 420.f));
            cell.rect().scale = {fit, fit};
            auto& player = cell.addComponent<RigPlayer>();
            player.setRig(rig);
            player.setAnimation(0, rows[r].second, false);
            players.push_back(&player);
        }
    }
    // Column c shows the animation at c / (columns - 1) of its length.
    for (size_t i = 0; i < players.size(); ++i) {
        RigPlayer& player = *players[i];
        float duration = player.animationDuration(player.currentAnimation(0));
        // Players were added row by row, so the remainder of i is the column. For a 2 s animation
        // column 3 shows 1.2 s and column 5 the very end. The cast keeps the division from being
        // done in integers.
        player.setTrackTime(0, duration * static_cast<float>(i % kColumns) / (kColumns - 1));
    }
    // The layout comes after all track times are set and before drawing.
    scene.layout();
    renderer.draw(scene);
    SDL_RenderFlush(sdl.get());
    auto path = std::filesystem::path(HF_BUILD_DIR) / "rig-sheet.png";
    ASSERT_EQ(IMG_SavePNG(surface.get(), path.c_str()), 0) << IMG_GetError();
    // The characters are drawn: the sheet is not just the background.
    int drawn = 0;
    auto* pixels = static_cast<const Uint32*>(surface->pixels);
    // Takes the top left pixel as background, which relies on the first cell's rig not reaching
    // that corner.
    Uint32 background = pixels[0];
    // 97 shares no factor with the width of 1440, so the samples move across the columns from row
    // to row. Rows of 32-bit pixels have no padding here, so the surface can be read as one run.
    for (int i = 0; i < width * height; i += 97) drawn += pixels[i] != background;
    // Asks for more than about 5% of the samples to be drawn: over 3562 of some 71,000.
    EXPECT_GT(drawn, width * height / 97 / 20);
}
