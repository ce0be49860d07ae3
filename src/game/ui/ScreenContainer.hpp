#pragma once
// The parent of a group of screens and modals: at its first frame it hides every one of them at
// once and shows the default screen, when it has one. It also keeps the window values of the display settings.
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class SwitchableScreen;

class ScreenContainer : public engine::Component {
public:
    engine::Ref<SwitchableScreen> defaultScreen;

    // The last windowed resolution and full-screen state (display settings).
    int lastWindowedWidth = 1280, lastWindowedHeight = 720;
    bool oldFullScreen = false;
    // Layout adjustments that keep their defaults.
    float ultraWideWidthMultiplier = 1, ultraWideScaleMultiplier = 1;
    float oldWidth = 1920, oldHeight = 1080;
    bool statsUISliderWidthChange = false, charScreenSliderWidthChange = false, charSpriteScaleChange = false;

protected:
    void start() override;
};

} // namespace game
