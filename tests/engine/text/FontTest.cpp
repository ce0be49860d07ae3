/*
 * Checks the fonts and icons the program ships with, and what happens when their files are missing
 * or broken. The wanted characters are collected from the translation files, so a new text with a
 * new letter is covered without touching the test. Each one must be provided by every text face
 * and also leave ink in a glyph atlas. The failure tests put their own sink into the global log
 * while they load from a poor directory and hand the previous sink back afterwards.
 */
#include "TextFixture.hpp"

#include "engine/platform/Log.hpp"
#include "engine/render/SdlPtr.hpp"
#include "engine/text/Utf8.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace engine;
using namespace engine::testing;

namespace {

// The letters of the four languages that plain ASCII lacks, and the typography the texts use.
constexpr const char* kSpecialLetters =
    "ěščřžýáíéúůťďňľĺŕôäőűöüó ĚŠČŘŽÝÁÍÉÚŮŤĎŇĽĹŔÔÄŐŰÖÜÓ “”„‘’‚«» –—…·•×";

// Reads each JSON file as plain text without parsing it, so keys, brackets and line breaks land in
// the set too. With the error code passed in, a directory that cannot be opened gives an empty set
// and no exception.
std::set<char32_t> charactersOfTranslations() {
    std::set<char32_t> chars;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(HF_SOURCE_DIR "/assets/I18n", ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        for (char32_t cp : utf8::toUtf32(content.str())) chars.insert(cp);
    }
    return chars;
}

} // namespace

TEST(Fonts, EveryFaceCoversTheTranslationsAndTheSpecialLetters) {
    std::set<char32_t> wanted = charactersOfTranslations();
    for (char32_t cp : utf8::toUtf32(kSpecialLetters)) wanted.insert(cp);
    // Printable ASCII, from the space up to the tilde; 0x7F is a control character and stays out.
    for (char32_t cp = 0x20; cp < 0x7F; ++cp) wanted.insert(cp);
    // The atlas needs a renderer to work with. Nothing is drawn on this surface, so its size does
    // not matter.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    GlyphAtlas atlas(renderer.get(), testFonts());
    for (FontStyle face : {FontStyle::Regular, FontStyle::Bold, FontStyle::Italic}) {
        TTF_Font* font = testFonts().ttf(face, 30);
        ASSERT_NE(font, nullptr);
        for (char32_t cp : wanted) {
            // Control characters such as the line breaks between JSON entries have no glyph to
            // look for.
            if (cp < 0x20 || testFonts().isIcon(cp)) continue; // icons come from the icon font
            std::string letter;
            utf8::append(letter, cp);
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << uint32_t(cp) << " " << letter
                                                         << " face " << int(face);
            // And it draws: everything but the spaces leaves ink in the atlas.
            bool blank = cp == ' ' || cp == 0xA0 || (cp >= 0x2000 && cp <= 0x200B);
            if (!blank) {
                // A page of -1 marks a glyph without ink, so a font that lists a letter but holds
                // an empty picture for it fails here.
                EXPECT_GE(atlas.glyph(face, 30, cp, false).page, 0) << letter;
            }
        }
    }
}

TEST(Fonts, FacesReportMetricsAndKerning) {
    FontFace& small = testFonts().face(FontStyle::Regular, 20);
    FontFace& big = testFonts().face(FontStyle::Regular, 40);
    EXPECT_EQ(&small, &testFonts().face(FontStyle::Regular, 20)); // opened once per size
    // Twice the size should give about twice the advance; 1.8 leaves room for rounding to whole
    // pixels.
    EXPECT_GT(big.advance('m'), small.advance('m') * 1.8f);
    EXPECT_GT(small.advance('m'), small.advance('i'));
    // Each metric is rounded to whole pixels by itself, so the sum may exceed the line skip by
    // one.
    EXPECT_GE(small.lineSkip(), small.ascent() + small.descent() - 1);
    EXPECT_GT(testFonts().face(FontStyle::Bold, 20).advance('m'), small.advance('m'));
    // Inter's kerning pulls A and V together, scaled with the size; plain pairs do not kern.
    EXPECT_LE(big.kerning('A', 'V'), -2);
    EXPECT_NEAR(big.kerning('A', 'V'), 2 * small.kerning('A', 'V'), 1);
    EXPECT_EQ(big.kerning('n', 'n'), 0);
}

TEST(Fonts, MissingFontFilesFallBackWithALogLine) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one must be back before that vector is
    // gone. It is set before the library is built because the missing files are reported during
    // construction.
    auto previous = Log::setSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    FontLibrary empty(Resources({"/nonexistent"}));
    Log::setSink(previous);
    // Layout still gets a face with usable metrics, while the raw TTF font is null; whoever calls
    // ttf has to check for that.
    FontFace& face = empty.face(FontStyle::Bold, 20);
    EXPECT_GT(face.advance('a'), 0);
    EXPECT_GT(face.lineSkip(), 0);
    EXPECT_EQ(empty.ttf(FontStyle::Regular, 20), nullptr);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Fonts/Inter-Regular") != std::string::npos; }));
}

TEST(Icons, EveryIconOfTheTableIsAWhitePicture) {
    const std::pair<const char*, char32_t> table[] = {
        {"profile", 0xE902}, {"help", 0xE90A},         {"menu", 0xE90B},          {"delete", 0xE900},
        {"save", 0xE917},    {"continue", 0xE90F},     {"arrowL", 0xE910},        {"arrowR", 0xE911},
        {"lock02", 0xE91B},  {"unlock02", 0xE901},     {"checkbox_on", 0xE90E},   {"checkbox_off", 0xE912},
        {"exit", 0xE913},    {"new", 0xE914},
    };
    const IconFont& icons = testFonts().icons();
    // The equal count, together with the lookup of each entry below, shows that the font has no
    // icon beyond the table.
    EXPECT_EQ(icons.names().size(), std::size(table));
    for (const auto& [name, cp] : table) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(icons.contains(cp));
        EXPECT_EQ(icons.names().at(cp), name);
        SDL_Surface* picture = icons.rasterise(cp, 48);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, 48);
        int inked = 0;
        bool white = true;
        for (int y = 0; y < picture->h; ++y) {
            // Rows are pitch bytes apart, which can be more than four bytes a pixel, so the row is
            // found in bytes before it is read as pixels.
            auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch);
            for (int x = 0; x < picture->w; ++x) {
                // The top byte is the alpha. Soft edge pixels are passed over, and only nearly
                // opaque ones are counted and tested for white.
                if ((row[x] >> 24) < 0xF0) continue;
                ++inked;
                white = white && (row[x] & 0xFFFFFF) == 0xFFFFFF;
            }
        }
        // The caller owns the rasterised surface and has to free it.
        SDL_FreeSurface(picture);
        // A tenth of the picture, 230 of its 2304 pixels.
        EXPECT_GT(inked, 48 * 48 / 10); // a real shape, not a speck
        EXPECT_TRUE(white);             // so that it takes the colour of its run
    }
    EXPECT_EQ(icons.rasterise(0xE903, 48), nullptr); // not in the font
}

TEST(Icons, ABrokenMapOrPictureIsLoggedAndSkipped) {
    auto dir = std::filesystem::temp_directory_path() / "hf-icons-test";
    std::filesystem::create_directories(dir / "Images/icons");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before IconFont reads it. "E900" is a good code point with no picture beside it, "xyz" is
    // not hexadecimal, and "FFFFFFF" is far above U+10FFFF, the last code point there is.
    std::ofstream(dir / "Images/icons/iconfont.json") << R"({"lost": "E900", "bad": "xyz", "big": "FFFFFFF"})";
    std::vector<std::string> lines;
    auto previous = Log::setSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    IconFont icons(Resources({dir}));
    SDL_Surface* picture = icons.rasterise(0xE900, 32);
    Log::setSink(previous);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(icons.names().size(), 1u);
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(lines.size(), 4u); // two bad code points; the missing picture, and that it is not drawn
}
