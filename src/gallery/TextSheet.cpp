/*
 * Shows a column of text samples covering styles, sizes, accented letters, icons, alignment,
 * wrapping and broken markup. Each sample becomes its own node under the given parent, and its
 * measured height decides where the next one starts. Samples therefore have to be placed in order,
 * each laid out before it is measured.
 */
#include "gallery/TextSheet.hpp"

#include "engine/scene/Scene.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/Text.hpp"
#include "engine/text/Utf8.hpp"

#include <string>

namespace gallery {
namespace {

using namespace engine;

struct Block {
    std::string markup;
    float size;
    // Samples start at x 20, so the default width ends at 1900; those that show wrapping give a
    // narrower one.
    float width = 1880;
};

// Joins the code points of the shared icon font into one UTF-8 string, so an icon added to the
// font appears on the sheet without a change here.
std::string allIcons() {
    std::string s;
    for (const auto& [cp, name] : FontLibrary::shared().icons().names()) utf8::append(s, cp);
    return s;
}

} // namespace

void buildTextSheet(Node& parent, float top) {
    const std::string icons = allIcons();
    // Some samples hold stray, broken or unclosed tags as part of what they show. Each has its own
    // Text, so a tag left open cannot reach the next sample.
    const Block blocks[] = {
        {"</u>Plain text, then <b>bold</b>, <i>italic</i>, <u>underlined</u>, <s>struck</s> and <u><s>both</s></u>. "
         "Kerning: AVA To Wa.",
         30},
        {"<color=#6BE9BE>mint</color> <color=#D5E26C>yellow-green</color> <color=#FF000080>half red</color> "
         "<size=133%>large</size> <size=75%>small</size> <size=24>24 units</size> x<voffset=0.5em>up</voffset>x "
         "<size=133%><voffset=-0.08em>low</voffset></size>",
         30},
        {"Monospace: [<mspace=mspace=19>####\\.....</mspace>] <uppercase>upper case: \u011B\u0161\u010D\u0159"
         "\u017E\u00FD\u00E1\u00ED\u00E9 \u0151\u0171</uppercase>",
         30},
        {"Icons: " + icons + " <size=133%><color=#D5E26C>" + icons + "</color></size> <size=50%>" + icons + "</size>",
         30},
        {"<u>Underlined \uE917 icon</u> and <color=#6BE9BE>coloured \uE90E\uE912 icons</color>", 30},
        {"English \u201Cquotes\u201D \u2018single\u2019 \u201Elow\u201C \u2013 en dash \u2014 em dash \u2026", 30},
        {"\u010Ce\u0161tina: \u011B \u0161 \u010D \u0159 \u017E \u00FD \u00E1 \u00ED \u00E9 \u00FA \u016F \u0165 "
         "\u010F \u0148 \u011A \u0160 \u010C \u0158 \u017D \u00DD \u00C1 \u00CD \u00C9 \u00DA \u016E \u0164 \u010E \u0147",
         30},
        {"Sloven\u010Dina: \u013E \u013A \u0155 \u00F4 \u00E4 \u013D \u0139 \u0154 \u00D4 \u00C4   Magyar: \u0151 \u0171 "
         "\u00F6 \u00FC \u00F3 \u0150 \u0170 \u00D6 \u00DC \u00D3   <b>\u0158\u00ED\u0161e \u0151r \u013Eud\u00ED</b>",
         30},
        {"Big 72 \uE902", 72},
        {"Small 14 units: the quick brown fox jumps over the lazy dog. \uE917", 14},
        {"<align=center>A centred paragraph that wraps at the width of its box, with <nobr>a phrase that never "
         "splits</nobr> and <color=#D5E26C>coloured words</color> in it, line after line.</align>",
         28, 700},
        {"<align=\"right\">Right aligned, wrapped at 500.\nA second line after a break.", 28, 500},
        {"Unknown <tag> and broken <color=#zz> <size=> tags stay text; </b> does nothing; <b>unclosed bold", 26},
    };
    float y = top;
    for (const Block& block : blocks) {
        Node& n = parent.addChild("sheet-text");
        n.rect().anchorAt({0, 1});
        n.rect().pivot = {0, 1};
        n.rect().anchoredPosition = {20, -y};
        // The height of 10 only holds the place until the text is measured below.
        n.rect().sizeDelta = {block.width, 10};
        Text& text = n.addComponent<Text>();
        text.setText(block.markup);
        text.setFontSize(block.size);
        text.color = Color::rgb(0xBAFBFF);
        // The rect's width is what the text wraps at; it is known once laid out.
        if (Scene* scene = n.scene()) scene->layout();
        // Valid only after the markup, size and width are set, since all three change the line
        // breaks.
        float height = text.preferredHeight();
        n.rect().sizeDelta.y = height;
        // Leaves 18 units between samples: one at y 100 that is 36 high puts the next at 154.
        y += height + 18;
    }
}

} // namespace gallery
