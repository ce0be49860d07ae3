// Renders the gallery's text sheet into build/text-sheet.png, for looking at, and checks that
// every text put ink where its first glyph was laid out.
#include "TextFixture.hpp"

#include "gallery/TextSheet.hpp"

#include <SDL_image.h>

using namespace engine;
using namespace engine::testing;

TEST(TextSheet, RendersEveryFeature) {
    TextStage stage(1920, 1080);
    gallery::buildTextSheet(stage.scene.root(), 20);
    stage.draw();
    float bottom = 0;
    for (const auto& child : stage.scene.root().children()) {
        Text* text = child->getComponent<Text>();
        SCOPED_TRACE(text->text());
        const TextLayout& l = text->layout();
        Vec2 topLeft = text->layoutToWindow().apply({l.glyphs[0].x, l.lines[0].top});
        EXPECT_GT(stage.inkIn(int(topLeft.x), int(topLeft.y), int(topLeft.x + l.glyphs[0].advance),
                              int(topLeft.y + l.lines[0].height)),
                  3);
        bottom = std::max(bottom, text->layoutToWindow().apply({0, l.height}).y);
    }
    EXPECT_LT(bottom, 1080); // the whole sheet fits a reference screen
    EXPECT_EQ(IMG_SavePNG(stage.surface.get(), HF_BUILD_DIR "/text-sheet.png"), 0) << IMG_GetError();
}
