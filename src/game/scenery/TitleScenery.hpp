#pragma once
// The title's dusk backdrop: sky, hills, the house with its flickering window light, a mist that
// rises once, the meadow and the grass, each a parallax layer of one rig under a camera that keeps
// the reference width in view.
//
//   scenery
//     sceneryCamera (SceneCamera, AutosizeOrthoCamera)
//     sceneryView: the 1920 x 1080 world the camera shows
//       parallaxRig (ParallaxerTitle): Parallax -0.9 sky, -0.6 hills, -0.35 house and window
//         light, -0.2 mist, -0.1 meadow with chickenSpot, +0.4 grass
#include "engine/scene/Ref.hpp"

namespace engine {
class Input;
class Node;
} // namespace engine

namespace game {

class ParallaxerTitle;

struct TitleScenery {
    engine::Ref<ParallaxerTitle> rig;
    // Where the title chicken stands on the meadow.
    engine::Ref<engine::Node> chickenSpot;

    // Builds the backdrop as the first child of `screen`; the rig leans with `input`'s pointer.
    static TitleScenery Build(engine::Node& screen, const engine::Input* input);
};

} // namespace game
