// The room picture as a player handles it: double taps, drags, pinches, the wheel and keys zoom and
// move it, swipes wait while it is zoomed, and a single tap shakes it (or sways it gently when the
// player asked for less flicker).
#include "engine/effects/CameraEffect.hpp"
#include "game/audio/Music.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/room/DragZoomBG.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/room/PinchZoom.hpp"
#include "game/room/RoomHugoFriendsAnimations.hpp"
#include "game/ui/TeskButton.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

struct Look {
    int width, height;
    const char* language;
    std::string suffix() const { return std::to_string(width) + "-" + language; }
};
const Look kLooks[] = {{1920, 1080, "en"}, {2340, 1080, "hu"}};

// The effect on the effect channel is effect `number` of the list.
bool hearing(GameHarness& game, int number) {
    game::Music& music = game.game().context().music;
    const size_t n = static_cast<size_t>(number);
    return music.trackEffect.isPlaying() && n < music.myEffects.size() && music.myEffects[n] &&
           music.trackEffect.clip() == music.myEffects[n];
}

// The level's first round over and its warning read: the room is the player's.
void settle(GameHarness& game) {
    game::TitleController& c = game.controller();
    for (int i = 0; i < 2000 && c.messagesFilteringScreen->roundLoading(); ++i) game.frame();
    c.warningModal->Deactivate(true);
    game.run(0.6f);
}

TEST(RoomViewTest, ZoomDragPinchAndKeys) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.suffix());
        GameHarness game(GameHarness::Options().size(look.width, look.height).language(look.language));
        ASSERT_TRUE(game.ok());
        settle(game);
        game::LittleHumanScreen& room = *game.controller().littleHumanScreen;
        game::DragZoomBG& view = *room.zoomBG;
        engine::Node& picture = view.node();
        auto at = [&] { return picture.rect().anchoredPosition; };

        ASSERT_TRUE(game.play("click 960 540\nwait 0.1\nclick 960 540\nwait 0.1"));
        EXPECT_TRUE(hearing(game, 6));
        ASSERT_TRUE(game.play("wait 0.4"));
        EXPECT_TRUE(view.zoomIn);
        EXPECT_FLOAT_EQ(picture.rect().scale.x, 1.5f);
        EXPECT_FALSE(room.laptopScreenButton->IsInteractable());
        EXPECT_FALSE(room.exitButton->node().activeSelf());
        EXPECT_FALSE(game.screenshot("room-zoomed-" + look.suffix()).empty());

        // One finger drags the zoomed room instead of changing the screen: 100 units right move it 150.
        ASSERT_TRUE(game.play("drag 960 540 1060 540 0.4\nwait 0.6"));
        EXPECT_TRUE(room.activatedInspectorInfo);
        EXPECT_NEAR(at().x, 512 + 150, 1);
        EXPECT_NEAR(at().y, 0, 1);
        ASSERT_TRUE(game.play("drag 960 540 1560 840 0.4\nwait 0.6"));
        EXPECT_TRUE(room.activatedInspectorInfo);
        EXPECT_NEAR(at().x, 768, 0.01) << "held at the right bound";
        EXPECT_NEAR(at().y, -270, 0.01) << "held at the lower bound";
        EXPECT_FALSE(game.screenshot("room-dragged-" + look.suffix()).empty());
        ASSERT_TRUE(game.play("key Left\nkey Left"));
        EXPECT_NEAR(at().x, 768, 0.01) << "the arrows move a zoomed room, here already at its bound";
        ASSERT_TRUE(game.play("key Right\nkey Up"));
        EXPECT_NEAR(at().x, 688, 0.01);
        EXPECT_NEAR(at().y, -270, 0.01);

        // Double tap back out: unzoomed, centred, and a swipe moves on again.
        ASSERT_TRUE(game.play("click 960 540\nwait 0.1\nclick 960 540\nwait 0.1"));
        EXPECT_TRUE(hearing(game, 7));
        ASSERT_TRUE(game.play("wait 0.4"));
        EXPECT_FALSE(view.zoomIn);
        EXPECT_FLOAT_EQ(picture.rect().scale.x, 1);
        EXPECT_NEAR(at().x, 512, 0.01);
        EXPECT_TRUE(room.laptopScreenButton->IsInteractable());
        EXPECT_TRUE(room.exitButton->node().activeSelf());

        // A pinch zooms by the fingers' spread; swipes wait while it runs.
        ASSERT_TRUE(game.play("pinch 1.3\nwait 1"));
        EXPECT_TRUE(view.zoomIn);
        EXPECT_NEAR(picture.rect().scale.x, 1.3f, 0.01);
        EXPECT_FALSE(game.screenshot("room-pinched-" + look.suffix()).empty());
        ASSERT_TRUE(game.play("pinch 3\nwait 1"));
        EXPECT_NEAR(picture.rect().scale.x, 1.5f, 0.01) << "no closer than the double tap's zoom";
        ASSERT_TRUE(game.play("pinch 0.2\nwait 1"));
        EXPECT_FALSE(view.zoomIn);
        EXPECT_FLOAT_EQ(picture.rect().scale.x, 1);

        // + and - step the zoom on a keyboard.
        ASSERT_TRUE(game.play("key +"));
        EXPECT_TRUE(hearing(game, 6));
        ASSERT_TRUE(game.play("wait 0.5"));
        EXPECT_NEAR(picture.rect().scale.x, 1.25f, 0.01);
        ASSERT_TRUE(game.play("key -\nwait 0.5"));
        EXPECT_FALSE(view.zoomIn);
        EXPECT_FLOAT_EQ(picture.rect().scale.x, 1);
        ASSERT_TRUE(game.play("swipe left\nwait 0.6"));
        EXPECT_FALSE(room.activatedInspectorInfo) << "unzoomed, the swipe moves on";
    }
}

TEST(RoomViewTest, ATapShakesTheRoomAndReduceFlickerOnlySwaysIt) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.suffix());
        GameHarness game(GameHarness::Options().size(look.width, look.height).language(look.language));
        ASSERT_TRUE(game.ok());
        settle(game);
        game::TitleController& c = game.controller();
        game::DragZoomBG& view = *c.littleHumanScreen->zoomBG;
        engine::effects::CameraEffect& camera = *view.cameraEffect;
        const engine::Vec2 rest = view.node().rect().anchoredPosition;

        ASSERT_TRUE(game.play("click 960 540\nwait 0.6"));
        EXPECT_TRUE(hearing(game, 9));
        ASSERT_TRUE(game.play("wait 0.2"));
        EXPECT_TRUE(view.cameraShakeOn);
        EXPECT_TRUE(c.roomFriendsAnimations->shaking());
        EXPECT_EQ(view.lightAnimation->currentAnimation(0), "light-1");
        EXPECT_FALSE(game.screenshot("room-shake-" + look.suffix()).empty());
        EXPECT_TRUE(camera.capturedLastFrame()) << "the room is drawn through the camera effect";
        ASSERT_TRUE(game.play("wait 2"));
        EXPECT_FALSE(view.cameraShakeOn);
        EXPECT_FALSE(camera.capturedLastFrame()) << "at rest the room is drawn plainly";

        // The player asks for less flicker in the settings (the screen tab) and is back in the room.
        ASSERT_TRUE(game.play("click roomSettingsButton\nwait 0.6\n"
                              "click game/screens/settingsModal/window/canvasAV/reduceFlicker/box\nwait 0.2\n"
                              "key Escape\nwait 0.6"));
        ASSERT_EQ(c.NewSettings["reduce_flicker"], "true");
        ASSERT_TRUE(game.play("click 960 540\nwait 0.7"));
        EXPECT_TRUE(view.cameraShakeOn);
        EXPECT_NE(view.node().rect().anchoredPosition, rest) << "the picture sways";
        EXPECT_EQ(view.lightAnimation->currentAnimation(0), "") << "the light stays steady";
        EXPECT_FALSE(game.screenshot("room-sway-" + look.suffix()).empty());
        EXPECT_FALSE(camera.capturedLastFrame()) << "no colour copies, slices or flicker";
        ASSERT_TRUE(game.play("wait 1"));
        EXPECT_EQ(view.node().rect().anchoredPosition, rest);
        EXPECT_EQ(view.lightAnimIndex, 1) << "the reduced shake leaves the light's turn as it was";
    }
}

} // namespace
