// Every picture the game addresses exists, loads through SDL2_image as the game loads it, has a
// sane size, and uses only what the SVG rasteriser draws.
#include "engine/platform/Resources.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const std::string kRoom = "Images/little human/room/";

// The room's layer groups: every variant the game switches, as (group, number of variants).
std::vector<std::string> roomLayers() {
    // The background has to stay first: the shared-canvas test takes the front path as the size
    // that the other layers are compared with. The other three are single pictures that fit none
    // of the loops below.
    std::vector<std::string> paths{kRoom + "background", kRoom + "5/0", kRoom + "6/0", kRoom + "7/6/0"};
    // A pair such as {2, 3} expands to 2/0, 2/1 and 2/2. The count is the number of files, not the
    // highest index, so a new variant raises it by one.
    const std::vector<std::pair<int, int>> groups{{0, 6}, {1, 7}, {2, 3}, {3, 6}, {4, 7}, {7, 5}};
    for (auto [group, count] : groups)
        for (int v = 0; v < count; ++v) paths.push_back(kRoom + std::to_string(group) + "/" + std::to_string(v));
    for (int stage = 0; stage < 3; ++stage) paths.push_back(kRoom + "7/5/" + std::to_string(stage));
    // Numbering starts at 1 because 6/0 is itself a picture, already listed above. Number 5 has
    // one stage more than the rest, so it runs from 6/5/0 to 6/5/3 and the loop adds 19 paths in
    // all.
    for (int hugo = 1; hugo <= 6; ++hugo)
        for (int stage = 0; stage < (hugo == 5 ? 4 : 3); ++stage)
            paths.push_back(kRoom + "6/" + std::to_string(hugo) + "/" + std::to_string(stage));
    return paths;
}

// Pictures that skeletal animations move: lights, friends, the chicken pet.
std::vector<std::string> rigPictures() {
    std::vector<std::string> paths{kRoom + "light", kRoom + "uv-carrier", kRoom + "uv-light"};
    // The empty part gives the undivided picture: for 1 the paths are friends/1, friends/1-body
    // and friends/1-wing.
    for (int n = 1; n <= 3; ++n)
        for (const char* part : {"", "-body", "-wing"}) paths.push_back(kRoom + "friends/" + std::to_string(n) + part);
    for (const char* part : {"whole", "body", "head", "wing", "leg", "shadow"})
        paths.push_back(std::string("Images/little human/chicken/") + part);
    return paths;
}

// Pads to match the file names: 7 gives "07" and 10 gives "10".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The outlet pictures by number, the laptop's reaction emoji and the frames of both screens.
std::vector<std::string> feedPictures() {
    std::vector<std::string> paths;
    // Each number must exist in all four folders, so these loops add 40 paths, from 01 to 10.
    for (int n = 1; n <= 10; ++n)
        for (const char* folder : {"filtering/", "filtering/big/", "laptop/", "laptop/big/"})
            paths.push_back("Images/" + std::string(folder) + twoDigits(n));
    for (const char* kind : {"angry", "smile", "heart", "balanced"})
        paths.push_back(std::string("Images/laptop/emoji-") + kind);
    for (const char* frame : {"filtering/row", "filtering/row-glow", "filtering/shine", "filtering/views",
                              "filtering/separator", "filtering/load-line", "laptop/entry", "laptop/entry-blog",
                              "laptop/frame"})
        paths.push_back(std::string("Images/") + frame);
    return paths;
}

// Coding screen, codex and profile, room buttons and the shared controls.
std::vector<std::string> screenPictures() {
    std::vector<std::string> paths{"Images/little human/codex/medal-locked", "Images/little human/codex/medal-unlocked",
                                   "Images/little human/codex/glitter"};
    // Only the bias pictures have padded numbers; the profile and palette files below use the bare
    // digit.
    for (int n = 1; n <= 10; ++n) paths.push_back("Images/little human/codex/bias-" + twoDigits(n));
    for (int level = 1; level <= 5; ++level) paths.push_back("Images/little human/profile/" + std::to_string(level));
    for (int group = 1; group <= 7; ++group) paths.push_back("Images/coding/palette/" + std::to_string(group));
    for (const char* name : {"node", "node-red", "node-value", "slot", "slot-line", "arrow-double", "arrow-single",
                             "drawer", "handle", "sandbox", "swatch-frame", "swatch", "filter-colour",
                             "tutorial/node-highlight-on", "tutorial/node-highlight-off",
                             "tutorial/slot-highlight-on", "tutorial/slot-highlight-off"})
        paths.push_back(std::string("Images/coding/") + name);
    for (const char* name : {"exit", "tutorial", "settings", "codex", "coding", "messages", "laptop", "profile", "close"})
        paths.push_back(std::string("Images/ui/buttons/") + name);
    for (const char* name : {"glow-round", "glow-wide", "days-counter", "dialog", "dialog-white", "dialog-small",
                             "button", "button-highlight", "button-quiet", "button-loss", "slider-track", "slider-fill",
                             "slider-handle", "hex-bg", "hex-fill", "hex-outline", "text-field", "spinner-previous",
                             "spinner-next", "filter-entry"})
        paths.push_back(std::string("Images/ui/") + name);
    return paths;
}

// Level flow, title, tutorial and the game-over props.
std::vector<std::string> storyPictures() {
    std::vector<std::string> paths;
    for (int level = 1; level <= 5; ++level) paths.push_back("Images/levels/card-" + std::to_string(level));
    for (const char* name :
         {"ui/logo", "levels/lock", "levels/focus", "levels/next", "dialogs/mother-of-hens", "dialogs/warning", "title/layer-0-sky",
          "title/layer-1-hills", "title/layer-2-house", "title/layer-2-window-glow", "title/layer-3-meadow",
          "title/layer-4-grass", "tutorial/pointer", "tutorial/pointer-en", "tutorial/pointer-hu", "tutorial/pointer-sk",
          "tutorial/callout", "tutorial/paw", "tutorial/arrow-left", "tutorial/arrow-right", "tutorial/fingerprint",
          "tutorial/page-03", "tutorial/page-04", "tutorial/page-05", "little human/gameover/popcorn",
          "little human/gameover/popcorn-kernel", "little human/gameover/thumbs-up",
          "little human/gameover/thumbs-down", "little human/gameover/feather"})
        paths.push_back(std::string("Images/") + name);
    return paths;
}

// Joins the five lists for the loading test. A new picture belongs in one of those lists, since
// nothing here scans the folder; a path listed twice would merely be loaded twice.
std::vector<std::string> everyPicture() {
    std::vector<std::string> all = roomLayers();
    for (auto& p : feedPictures()) all.push_back(p);
    for (auto& p : screenPictures()) all.push_back(p);
    for (auto& p : storyPictures()) all.push_back(p);
    for (auto& p : rigPictures()) all.push_back(p);
    return all;
}

// Points at the assets in the build directory, whereas the SVG subset test further down walks the
// source tree.
engine::Resources assets() { return engine::Resources({fs::path(HF_BUILD_DIR) / "assets"}); }

// The zero defaults stand for a picture that did not load, which then fails the minimum size
// check.
struct Size {
    int w = 0, h = 0;
};

// Loads a picture the way the game does and reports its size (0 x 0 when it does not load).
Size load(const fs::path& file) {
    // The size is copied out before the surface is freed. On failure SDL's error text stays set,
    // so the caller can still print it.
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) return {};
    Size size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// A missing picture ends the test at once, because there is no file to load; a wrong size is
// recorded and the loop goes on to the next path.
TEST(AssetPictures, EveryAddressedPictureLoadsWithASaneSize) {
    const auto resources = assets();
    for (const auto& path : everyPicture()) {
        SCOPED_TRACE(path);
        auto file = resources.find(path, {".svg", ".png"});
        ASSERT_TRUE(file) << "missing picture";
        Size size = load(*file);
        // The loader's message hangs on this check because a failed load arrives here as width 0.
        EXPECT_GE(size.w, 16) << IMG_GetError();
        EXPECT_GE(size.h, 16);
        EXPECT_LE(size.w, 4096);
        EXPECT_LE(size.h, 4096);
    }
}

// Layers stack only when they share one canvas: a layer of another size would be misplaced.
TEST(AssetPictures, RoomLayersShareOneCanvas) {
    const auto resources = assets();
    const auto paths = roomLayers();
    // Only .svg is accepted for room layers, while the loading test above also takes .png.
    auto first = resources.find(paths.front(), {".svg"});
    ASSERT_TRUE(first);
    const Size canvas = load(*first);
    // Without this guard, layers that all failed to load would compare as 0 = 0 and pass.
    ASSERT_GT(canvas.w, 0);
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        auto file = resources.find(path, {".svg"});
        ASSERT_TRUE(file);
        Size size = load(*file);
        EXPECT_EQ(size.w, canvas.w);
        EXPECT_EQ(size.h, canvas.h);
    }
}

// The rasteriser silently drops what it does not know (text, filters, masks, clipping, styles,
// linked files) and misreads gradient geometry given as plain fractions; either would leave a
// picture quietly wrong, so every packaged SVG is held to the subset it draws.
TEST(AssetPictures, SvgFilesUseOnlyWhatTheRasteriserDraws) {
    const std::set<std::string> allowed{"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line",
                                        "polyline", "polygon", "linearGradient", "radialGradient", "stop"};
    // A letter must follow the bracket, so closing tags, the XML declaration and comment openers
    // are not matched. The colon is part of the name, so a prefixed element is captured whole and
    // fails the lookup.
    const std::regex tag(R"(<([A-Za-z][\w:-]*))");
    // The word boundary also falls after a hyphen, so font-style= is caught along with style=.
    const std::regex forbidden(R"(\b(style|class|href|xlink:href|filter|mask|clip-path)\s*=)");
    // The backslash before the last quote keeps a bracket and a quote from meeting there, which
    // would end the raw string early. Group 2 is the attribute's value.
    const std::regex gradientGeometry(R"(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="([^"]*)\")");
    // Matches just the opening tag, so the percentage rule applies to gradients while a circle may
    // still give cx or r in plain units.
    const std::regex gradientTag(R"(<(linear|radial)Gradient[^>]*>)");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(HF_SOURCE_DIR) / "assets" / "Images")) {
        if (entry.path().extension() != ".svg") continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        const std::string text = readFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it)
            EXPECT_TRUE(allowed.count((*it)[1].str())) << "element <" << (*it)[1] << ">";
        EXPECT_FALSE(std::regex_search(text, forbidden)) << "unsupported attribute";
        for (std::sregex_iterator it(text.begin(), text.end(), gradientTag), end; it != end; ++it) {
            // The inner iterators point into this string, so it needs a name that outlives them;
            // iterating over the temporary from str() would leave them dangling.
            const std::string head = it->str();
            // x2="100%" passes and x2="1" fails, since the last character of the value must be a
            // percent sign.
            for (std::sregex_iterator a(head.begin(), head.end(), gradientGeometry), e; a != e; ++a)
                EXPECT_EQ((*a)[2].str().back(), '%') << head;
        }
    }
    // An empty folder would otherwise pass without a single file having been checked.
    EXPECT_GT(files, 0);
}
