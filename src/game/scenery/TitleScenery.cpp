#include "game/scenery/TitleScenery.hpp"

#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/ui/Build.hpp"
#include "game/scenery/AutosizeOrthoCamera.hpp"
#include "game/scenery/ColorFlickeringAnim.hpp"
#include "game/scenery/MistRise.hpp"
#include "game/scenery/ParallaxLayer.hpp"
#include "game/scenery/ParallaxerTitle.hpp"
#include "game/scenery/SceneCamera.hpp"

#include <string>

namespace game {

using namespace engine::ui;
using engine::Node;

TitleScenery TitleScenery::Build(Node& screen, const engine::Input* input) {
    TitleScenery made;
    Node& scenery = build(screen, "scenery").stretch().with<engine::Panel>([](engine::Panel& p) {
        // Beyond 2.4 : 1 the view is wider than the pictures: the sky's own colour fills the sides.
        p.color = engine::Color::rgba(0x012728FF);
    });
    scenery.setSiblingIndex(0);
    Node& view = build(scenery, "sceneryView").anchor(Center).size(1920, 1080);
    SceneCamera* camera = nullptr;
    build(scenery, "sceneryCamera").with<SceneCamera>([&](SceneCamera& c) { c.view = view; }).with<AutosizeOrthoCamera>().bind(camera);

    Node& rig = build(view, "parallaxRig").stretch().with<ParallaxerTitle>(input);
    made.rig = rig.getComponent<ParallaxerTitle>();
    made.rig->camera = camera;
    // The pictures are drawn 60 units wider and 30 taller on each side than the reference
    // picture, so that a layer moved or shrunk by the parallax never shows its edge.
    auto layer = [&](float strength) -> Node& {
        return build(rig, "layer").anchor(Center).size(2040, 1140).with<ParallaxLayer>(strength);
    };
    auto picture = [](Node& parent, const char* name) -> Node& {
        return build(parent, name).stretch().with<engine::Image>(std::string("Images/title/") + name);
    };
    picture(layer(-0.9f), "layer-0-sky");
    picture(layer(-0.6f), "layer-1-hills");
    Node& house = layer(-0.35f);
    picture(house, "layer-2-house");
    picture(house, "layer-2-window-glow").addComponent<ColorFlickeringAnim>();
    // Starts low, behind the meadow, and rises over the foot of the house's hill.
    Node& mist = picture(layer(-0.2f), "layer-2-mist");
    mist.addComponent<MistRise>();
    mist.rect().anchoredPosition.y = -90;
    Node& meadow = layer(-0.1f);
    picture(meadow, "layer-3-meadow");
    made.chickenSpot = build(meadow, "chickenSpot").anchor(BottomRight).at(-520, 200).size(0, 0).node();
    picture(layer(0.4f), "layer-4-grass");
    return made;
}

} // namespace game
