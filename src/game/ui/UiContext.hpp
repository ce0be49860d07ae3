#pragma once
// What the kit's screens, dialogs and texts use of the game, handed to them when they are built
// instead of being looked up through the controller: the audio manager and the settings map.
#include "engine/scene/Ref.hpp"
#include "game/audio/Music.hpp"
#include "game/persistence/SettingsFiles.hpp"

#include <string_view>

namespace game {

class TitleController;

struct UiContext {
    // Sounds go here; none: the view stays silent (a scene without the game, a test).
    engine::Ref<Music> music;
    // The controller's NewSettings, which outlives the scene's views; none: every switch is off.
    const SettingsMap* settings = nullptr;

    // Whether the setting `key` is "true".
    bool isOn(std::string_view key) const {
        if (!settings) return false;
        auto it = settings->find(std::string(key));
        return it != settings->end() && it->second == "true";
    }
    void playEffect(int effectNumber) const {
        if (Music* m = music.get()) m->PlayEffect(effectNumber, 1);
    }

    // The controller's audio manager and settings.
    static UiContext of(TitleController& controller);
};

} // namespace game
