#pragma once
// The overlay shown while a scene loads: it fades in (opacity up by 2 x the frame time each frame),
// then starts the load in the background and waits frame by frame until it is done, fades out the
// same way and removes itself. Meanwhile the loading icon's glyph strip scrolls from 0.32 to -0.64
// of its height over `loadingAnimationTime`, again and again.
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

#include <functional>
#include <string>

namespace engine {
class Group;
}

namespace game {

class TeskText;

class LoadScreen : public engine::Component {
public:
    // Starts loading `scene` in the background; the answer is polled each frame until it says done.
    using SceneLoader = std::function<std::function<bool()>(const std::string& scene)>;

    // The overlay over everything under `root` (which outlives any one screen), the screen history emptied.
    static LoadScreen& LoadScene(engine::Node& root, std::string path, SceneLoader loader);

    explicit LoadScreen(SceneLoader loader) : loader_(std::move(loader)) {}

    std::string scene;
    engine::Ref<TeskText> loadingIcon;
    float loadingAnimationTime = 2;
    bool loadingIconAnim = false;
    // The icon's glyph strip offset, in icon heights.
    float iconOffset = 0.32f;

    enum class Stage { FadingIn, Loading, FadingOut, Done };
    Stage stage() const { return stage_; }
    float opacity() const;

protected:
    void awake() override;
    void update(float dt) override;

private:
    SceneLoader loader_;
    std::function<bool()> done_;
    engine::Group* group_ = nullptr;
    Stage stage_ = Stage::FadingIn;
};

} // namespace game
