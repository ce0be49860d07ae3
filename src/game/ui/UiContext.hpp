#pragma once
// What the kit's screens, dialogs and texts use of the game, handed to them when they are built
// instead of being looked up through the controller: the audio manager, the settings map and the
// game settings.
#include "engine/scene/Ref.hpp"
#include "game/audio/Music.hpp"
#include "game/core/GameSettings.hpp"
#include "game/persistence/SettingsFiles.hpp"

#include <string_view>

namespace engine {
class Input;
}

namespace game {

class TitleController;

struct UiContext {
    // Sounds go here; none: the view stays silent (a scene without the game, a test).
    engine::Ref<Music> music;
    // The controller's NewSettings, which outlives the scene's views; none: every switch is off.
    const SettingsMap* settings = nullptr;
    // The controller's game settings (tooltips, floating texts); none: the defaults.
    const GameSettings* gameSettings = nullptr;
    // The app's input, for views that move the keyboard focus; none: they leave it alone.
    engine::Input* input = nullptr;

    // Whether the setting `key` is "true".
    bool isOn(std::string_view key) const {
        if (!settings) return false;
        auto it = settings->find(std::string(key));
        return it != settings->end() && it->second == "true";
    }
    void playEffect(int effectNumber) const {
        if (Music* m = music.get()) m->PlayEffect(effectNumber, 1);
    }

    const GameSettings& game() const {
        static const GameSettings defaults;
        return gameSettings ? *gameSettings : defaults;
    }

    // The controller's audio manager and settings.
    static UiContext of(TitleController& controller);
};

} // namespace game
