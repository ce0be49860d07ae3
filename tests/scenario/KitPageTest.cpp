// The gallery's UI kit page played as a player would: pointer, keyboard and swipes through input
// scripts, at the reference size and at a phone's 19.5:9.
#include "engine/app/App.hpp"
#include "engine/input/InputScript.hpp"
#include "gallery/Gallery.hpp"
#include "game/ui/CheckBox.hpp"
#include "game/ui/HorizontalSpinner.hpp"
#include "game/ui/Modal.hpp"
#include "game/ui/RadioButton.hpp"
#include "game/ui/SwitchableScreen.hpp"
#include "game/ui/TeskButton.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/Tooltip.hpp"
#include "support/Pixels.hpp"
#include "support/TempFolder.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace engine;

namespace {

struct Size {
    int width, height;
};

class KitPage : public ::testing::TestWithParam<Size> {
protected:
    KitPage() {
        AppOptions options;
        options.headless = true;
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.screenshotDir = shots.path().string();
        app = std::make_unique<App>(options, Resources({HF_BUILD_DIR "/assets"}));
        gallery::build(*app);
    }

    // Plays `text` to its end, frame by frame as the app's loop does.
    void play(const std::string& text) {
        auto script = InputScript::parse(text, "kit");
        ASSERT_TRUE(script);
        script->screenshot = [this](const std::string& name) { return app->requestScreenshot(name + suffix()); };
        while (script->step(app->scene(), app->input(), kFixedStep) == InputScript::Status::Running) app->frame();
        ASSERT_EQ(script->status(), InputScript::Status::Finished);
        app->frame();
    }

    Node& node(const char* name) {
        Node* n = app->scene().root().findDeep(name);
        EXPECT_TRUE(n) << name;
        return n ? *n : app->scene().root();
    }
    template <typename T> T& part(const char* name) {
        T* found = node(name).getComponent<T>();
        if (!found) throw std::runtime_error(std::string("no such part on ") + name);
        return *found;
    }
    std::string focused() {
        FocusStop* stop = app->input().focusedStop();
        return stop ? stop->node().parent()->name() + "/" + stop->node().name() : "-";
    }
    // A node's centre in reference coordinates, for the commands that take no node.
    std::string at(const Node& n) {
        const float scale = app->scene().canvasScale();
        Vec2 p = n.world().apply(n.rect().rect.center()) / scale;
        Vec2 offset = (app->scene().viewport() / scale - kReferenceSize) / 2;
        return std::to_string(int(p.x - offset.x)) + " " + std::to_string(int(p.y - offset.y));
    }
    std::string suffix() const { return "-" + std::to_string(GetParam().width); }

    test::TempFolder shots;
    std::unique_ptr<App> app;
};

TEST_P(KitPage, PlaysThroughPointerKeysAndSwipes) {
    play("wait 0\nclick kit-tab\nwait 0.6\nscreenshot controls\n");
    auto& controls = part<game::SwitchableScreen>("kit-controls");
    auto& texts = part<game::SwitchableScreen>("kit-texts");
    ASSERT_TRUE(controls.activatedInspectorInfo);
    EXPECT_FALSE(texts.activatedInspectorInfo);

    // Hover: the button lights up and its tooltip shows after its delay.
    play("move kit-hover-me\nwait 0.8\nscreenshot hover\n");
    EXPECT_EQ(part<game::TeskButton>("kit-hover-me").currentSelectionState(), game::SelectionState::Highlighted);
    EXPECT_TRUE(part<game::Tooltip>("kit-tooltip").visible());

    // Press and release the music box: pressed while held, then switched on.
    auto& music = part<game::CheckBox>("kit-music");
    auto& musicBox = *music.button;
    const std::string boxAt = at(musicBox.node());
    EXPECT_FALSE(music.Value());
    play("move " + boxAt + "\ndown " + boxAt + "\nwait 0.2\nscreenshot pressed\n");
    EXPECT_EQ(musicBox.currentSelectionState(), game::SelectionState::Pressed);
    play("up " + boxAt + "\nwait 0.2\n");
    EXPECT_TRUE(music.Value());

    // Toggle a radio button and spin the language, both ways round the end.
    play("click kit-hard\nwait 0.2\nclick previous\nwait 0.2\n");
    EXPECT_TRUE(part<game::RadioButton>("kit-hard").Activated());
    EXPECT_FALSE(part<game::RadioButton>("kit-normal").Activated());
    EXPECT_EQ(part<game::HorizontalSpinner>("kit-language").SelectedValue(), "hu");

    // Tab from the pressed spinner arrow on through the screen's controls, the disabled box
    // skipped; the ring shows only now.
    EXPECT_FALSE(app->input().focusVisible());
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        play("key Tab\n");
        order.push_back(focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"kit-language/next", "spot/kit-hover-me", "spot/kit-open-dialog",
                                               "kit-sound/box", "kit-music/box"}));
    play("key Tab\nwait 0\nkey Tab\nwait 0\nkey shift+Tab\nwait 0\nkey Tab\nwait 0\nkey Tab\nwait 0.4\n"
         "screenshot focused\nwait 0\n");
    EXPECT_EQ(focused(), "kit-level/kit-hard");
    EXPECT_TRUE(app->input().focusVisible());
    play("key Left\nkey space\nwait 0.2\n"); // arrows within the radio group, Space presses
    EXPECT_EQ(focused(), "kit-level/kit-normal");
    EXPECT_TRUE(part<game::RadioButton>("kit-normal").Activated());

    // The dialog over the blurred screen; Escape answers cancel and closes it, focus comes back.
    auto& dialog = part<game::Modal>("kit-dialog");
    play("click kit-open-dialog\nwait 0.9\nscreenshot dialog\nwait 0\n");
    EXPECT_EQ(dialog.Activated, true);
    play("key Escape\nwait 0.9\n");
    EXPECT_EQ(dialog.Activated, false);
    EXPECT_EQ(node("kit-answer").child(0)->getComponent<game::TeskText>()->GetTemplateValue(0), "cancel");
    EXPECT_EQ(focused(), "spot/kit-open-dialog");

    // Swipe to the texts, and back.
    play("swipe left\nwait 1\nscreenshot texts\nwait 0\n");
    EXPECT_TRUE(texts.activatedInspectorInfo);
    EXPECT_FALSE(controls.activatedInspectorInfo);
    play("swipe right\nwait 1\n");
    EXPECT_TRUE(controls.activatedInspectorInfo);
    // By keys: an arrow no control takes moves on, Escape goes back.
    play("key Right\nwait 1\n");
    EXPECT_TRUE(texts.activatedInspectorInfo);
    play("key Escape\nwait 1\n");
    EXPECT_TRUE(controls.activatedInspectorInfo);
    EXPECT_FALSE(texts.activatedInspectorInfo);

    for (const char* name : {"controls", "hover", "pressed", "focused", "dialog", "texts"}) {
        SurfacePtr shot(IMG_Load((shots.path() / (name + suffix() + ".png")).string().c_str()));
        ASSERT_TRUE(shot) << name;
        EXPECT_EQ(shot->w, GetParam().width);
        EXPECT_GT(test::distinctColours(shot.get()), 40u) << name;
    }
    // Below the dialog the frosted screen is dark and soft: no bright streaks (the software
    // renderer once filled half of a stretched backdrop with garbage).
    SurfacePtr frosted(IMG_Load((shots.path() / ("dialog" + suffix() + ".png")).string().c_str()));
    ASSERT_TRUE(frosted);
    int bright = 0;
    for (int y = frosted->h * 4 / 5; y < frosted->h; y += 3) {
        for (int x = frosted->w * 3 / 5; x < frosted->w; x += 3) bright += test::pixelAt(frosted.get(), x, y).r > 0xA0;
    }
    EXPECT_EQ(bright, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, KitPage, ::testing::Values(Size{1920, 1080}, Size{2340, 1080}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

} // namespace
