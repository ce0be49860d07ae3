// Renders a sheet of everything the text engine draws into build/text-sheet.png, for looking at,
// and checks that each block put ink where it was laid out.
#include "TextFixture.hpp"

#include "engine/text/TextLayout.hpp"
#include "engine/text/Utf8.hpp"

#include <SDL_image.h>

using namespace engine;
using namespace engine::testing;

namespace {

struct Block {
    std::string markup;
    float size;
    float width; // 0: no wrapping
    TextAlign align = TextAlign::Left;
};

std::string allIcons() {
    std::string s;
    for (const auto& [cp, name] : testFonts().icons().names()) utf8::append(s, cp);
    return s;
}

} // namespace

TEST(TextSheet, RendersEveryFeature) {
    Canvas canvas(1600, 1500);
    canvas.clear(Color::rgb(0x023738));
    const std::string icons = allIcons();
    const Block blocks[] = {
        {"</u>Plain text, then <b>bold</b>, <i>italic</i>, <u>underlined</u>, <s>struck</s> and <u><s>both</s></u>.", 30, 0},
        {"<color=#6BE9BE>mint</color> <color=#D5E26C>yellow-green</color> <color=#FF000080>half red</color> "
         "<size=133%>large</size> <size=75%>small</size> <size=24>24 units</size> x<voffset=0.5em>up</voffset>x",
         30, 0},
        {"Monospace: [<mspace=mspace=19>####\\....</mspace>] <uppercase>upper case: ěščřžýáíé</uppercase>", 30, 0},
        {"Icons: " + icons + " <size=133%><color=#D5E26C>" + icons + "</color></size>", 30, 0},
        {"English \u201Cquotes\u201D \u2018single\u2019 \u2013 en dash \u2014 em dash \u2026", 30, 0},
        {"\u010Ce\u0161tina: \u011B \u0161 \u010D \u0159 \u017E \u00FD \u00E1 \u00ED \u00E9 \u00FA \u016F \u0165 "
         "\u010F \u0148 \u011A \u0160 \u010C \u0158 \u017D \u00DD \u00C1 \u00CD \u00C9 \u00DA \u016E \u0164 \u010E \u0147",
         30, 0},
        {"Sloven\u010Dina: \u013E \u013A \u0155 \u00F4 \u00E4 \u013D \u0139 \u0154 \u00D4 \u00C4   Magyar: \u0151 \u0171 "
         "\u00F6 \u00FC \u00F3 \u0150 \u0170 \u00D6 \u00DC \u00D3",
         30, 0},
        {"Big 72", 72, 0},
        {"Small 14 units: the quick brown fox jumps over the lazy dog.", 14, 0},
        {"<align=center>A centred paragraph that wraps at the width of its box, with <nobr>a phrase that never "
         "splits</nobr> and <color=#D5E26C>coloured words</color> in it, line after line.</align>",
         28, 700},
        {"<align=\"right\">Right aligned, wrapped at 500.\nA second line after a break.", 28, 500},
        {"Unknown <tag> and broken <color=#zz> <size=> tags stay text; </b> does nothing; <b>unclosed bold", 26, 0},
    };
    float y = 20;
    for (const Block& block : blocks) {
        RichText rich = parseRichText(block.markup);
        TextLayoutSettings settings;
        settings.fontSize = block.size;
        settings.width = block.width;
        settings.align = block.align;
        TextLayout layout = layoutText(rich, settings, testFonts());
        TextMeshSettings mesh;
        mesh.toWindow = Affine::translate({20, y});
        mesh.color = Color::rgb(0xBAFBFF);
        std::vector<TextQuad> quads;
        buildTextMesh(rich, layout, *canvas.atlas, mesh, quads);
        canvas.draw(quads);
        // Ink on the first line, where the first glyph was laid out.
        const LaidGlyph& first = layout.glyphs[0];
        int inkX = int(20 + first.x + first.advance / 2), inkY0 = int(y + layout.lines[0].top);
        bool ink = false;
        for (int py = inkY0; py < int(y + layout.lines[0].baseline) + 2 && !ink; ++py)
            for (int px = int(20 + first.x); px <= inkX + 2 && !ink; ++px) ink = canvas.at(px, py).g > 0x90;
        EXPECT_TRUE(ink) << block.markup;
        y += layout.height + 18;
    }
    ASSERT_LT(y, 1500);
    EXPECT_EQ(IMG_SavePNG(canvas.surface, HF_BUILD_DIR "/text-sheet.png"), 0) << IMG_GetError();
}
