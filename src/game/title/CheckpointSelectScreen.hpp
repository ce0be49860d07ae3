#pragma once
// The checkpoints of the current older slot, one at a time: its picture, its description, and a
// restart from it. The pictures load one by one into a mask that takes their height; a new one
// fades in over the one shown.
#include "engine/motion/Routine.hpp"
#include "engine/render/SdlPtr.hpp"
#include "engine/scene/Event.hpp"
#include "engine/scene/Ref.hpp"
#include "game/core/Records.hpp"
#include "game/ui/SwitchableScreen.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Node;
} // namespace engine

namespace game {

class CreationInfoModal;
class TeskText;
class TextButton;
class TitleController;
struct GameContext;

class CheckpointSelectScreen : public SwitchableScreen {
public:
    static CheckpointSelectScreen& Create(engine::Node& screens, GameContext& game);
    CheckpointSelectScreen(UiContext ui, GameContext& game);

    static constexpr float kMaskWidth = 1040;
    // The tallest mask that leaves the header, the description and the buttons clear at 1080 lines.
    static constexpr float kMaskMaxHeight = 600;

    std::vector<CheckpointInfo> checkpoints;
    int currentCheckpoint = 0;
    engine::Ref<TextButton> startButton, backButton, nextSceneButton, prevSceneButton;
    engine::Ref<TeskText> sceneCounter, sceneDescription;
    engine::Ref<engine::Image> sceneImage, loadBufferImage;
    engine::Ref<engine::Node> maskRect;
    float fadeDuration = 0.5f;
    bool isFirstDraw = true;
    bool oldSaveExists = false, oldSaveTooOld = false, oldSaveCompatibility = true;
    std::string oldSaveVersion;
    engine::Ref<CreationInfoModal> creationInfoModal;
    // The text of the chosen checkpoint's save, when it may go on.
    engine::Event<const std::string&> onStart;

    // The current slot's list, its last checkpoint shown; false when the slot has none.
    bool LoadCheckpoints();
    void RefreshScreen();
    // Reads and shows a checkpoint's picture (a routine of the fade).
    engine::Routine LoadImageAsync(std::string path);
    void RestartHere();

    // A picture wider than the mask is drawn at the mask's width + 10 and the height in proportion
    // (rounded half to even); the mask then takes that height - 5, between 100 and kMaskMaxHeight.
    struct Fit {
        float width, height;
        std::optional<float> maskHeight;
    };
    static Fit FitPicture(int width, int height, float maskWidth);

protected:
    void awake() override;

private:
    void build();
    void move(int by);
    const std::string* currentFolder() const;

    GameContext& game_;
    TitleController& controller_;
    engine::RoutineHandle loading_;
    engine::TexturePtr shown_, buffer_;
};

} // namespace game
