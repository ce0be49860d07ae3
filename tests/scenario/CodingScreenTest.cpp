// The filter editor in the running game, played as a player plays it: nodes dragged and
// double-clicked into slots, values set, the filter named, saved, loaded and deleted, by pointer
// and by keyboard alone; the locks that keep drags, drops and swipes apart; what the player sees.
#include "engine/text/TextField.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/ui/ButtonShaderSwitch.hpp"
#include "game/ui/TeskText.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

namespace {

using game::CodingScreen;
using test::GameHarness;

const std::string kScreen = "game/screens/CodingScreen/";

struct Editor {
    explicit Editor(GameHarness::Options options) : game(std::move(options)) {
        coding().Activate(true, false);
        game.frame();
    }
    CodingScreen& coding() { return *game.controller().codingScreen; }
    game::MessageConfirmModal& modal() { return *game.controller().messageModal; }
    bool modalOpen() { return modal().Activated.value_or(false); }
    // The pool node in `slot`, or -1.
    int nodeIn(int slot) { return coding().pool.slotNodes()[static_cast<size_t>(slot)]; }
    std::string slotPath(int slot) { return kScreen + "sandbox/background/line" + std::to_string(slot / 2) + "/slot" + std::to_string(slot); }
    std::string entryPath(int group) { return kScreen + "nodeTab/palette/entry" + std::to_string(group); }
    GameHarness game;
};

} // namespace

TEST(CodingScreenTest, ShowsDrawersAndANodeInFlight) {
    for (const char* language : {"en", "hu"}) {
        for (int width : {1920, 2340}) {
            Editor editor(GameHarness::Options().language(language).level(5).size(width, 1080));
            ASSERT_TRUE(editor.game.ok());
            std::string suffix = std::string("-") + language + "-" + std::to_string(width);
            editor.game.screenshot("coding-neutral" + suffix);
            ASSERT_TRUE(editor.game.click(kScreen + "nodeTabOn"));
            editor.game.run(0.6f);
            editor.game.screenshot("coding-node-tab" + suffix);
            ASSERT_TRUE(editor.game.play("down " + std::string("200 250") + "\nmove 300 300\nmove 500 400\nmove 700 420"));
            editor.game.screenshot("coding-drag" + suffix);
        }
    }
}
