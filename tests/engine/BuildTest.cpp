/*
 * Builds small node trees through the chained calls of `build` and compares the outcome with what
 * each chain asked for. One test reads component values, node paths and laid-out rects of a nested
 * tree, the other what `bind` stores. Children are built in callbacks that receive their parent
 * node, so a path such as dialog/window/close follows the nesting of the lambdas.
 */
#include "engine/ui/Build.hpp"

#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

TEST(Build, ATreeReadsTopDownAndLaysOutWhereItsRectValuesSay) {
    Scene scene;
    Node* close = nullptr;
    Panel* windowPanel = nullptr;
    build(scene.root(), "dialog").stretch().with<Group>([](Group& g) { g.alpha = 0.5f; }).children([&](Node& dialog) {
        build(dialog, "window").anchor(Center).size(1200, 800).with<Panel>([](Panel& p) { p.cornerRadius = 40; })
            .bind(windowPanel)
            .children([&](Node& window) {
                build(window, "close").anchor(TopRight).at(-24, -24).size(96, 96).with<Image>("Images/ui/close").bind(close);
                build(window, "bar").anchors({0, 1}, {1, 1}).pivot(Top).size(-40, 100).with<Panel>().active(false);
            });
    });
    // Rects are worked out here, so this has to run before they are compared below.
    scene.layout();

    Node* dialog = scene.root().find("dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->getComponent<Group>()->alpha, 0.5f);
    EXPECT_EQ(scene.root().find("dialog/window/close"), close);
    ASSERT_NE(windowPanel, nullptr);
    EXPECT_FLOAT_EQ(windowPanel->cornerRadius, 40);
    // Constructor arguments reach the component.
    EXPECT_EQ(close->getComponent<Image>()->path, "Images/ui/close");

    struct Case {
        const char* path;
        Rect rect;         // in the node's own space
        Vec2 position;     // of the pivot, in the parent's space
    };
    // Positions are measured from the window's middle, with y growing upwards. The bar spans its
    // parent less 40, so it is 1200 - 40 = 1160 wide and starts at -580; its pivot is the middle
    // of its top edge, so its rect reaches from y -100 up to 0.
    const Case cases[] = {
        {"dialog/window", {-600, -400, 1200, 800}, {0, 0}},
        // The top-right corner sits 24 in from both edges of the window.
        {"dialog/window/close", {-96, -96, 96, 96}, {600 - 24, 400 - 24}},
        // Across the top, 20 in from each side.
        {"dialog/window/bar", {-580, -100, 1160, 100}, {0, 400}},
    };
    Node* bar = scene.root().find("dialog/window/bar");
    EXPECT_FALSE(bar->activeSelf());
    bar->setActive(true); // layout passes over hidden nodes; showing lays one out
    for (const Case& c : cases) {
        const RectTransform& r = scene.root().find(c.path)->rect();
        EXPECT_NEAR(r.rect.x, c.rect.x, 1e-3) << c.path;
        EXPECT_NEAR(r.rect.y, c.rect.y, 1e-3) << c.path;
        EXPECT_NEAR(r.rect.w, c.rect.w, 1e-3) << c.path;
        EXPECT_NEAR(r.rect.h, c.rect.h, 1e-3) << c.path;
        EXPECT_NEAR(r.localPosition.x, c.position.x, 1e-3) << c.path;
        EXPECT_NEAR(r.localPosition.y, c.position.y, 1e-3) << c.path;
    }
    EXPECT_NE(bar->getComponent<Panel>(), nullptr);
}

TEST(Build, BindFillsARefToTheNodeOrItsComponent) {
    Scene scene;
    Ref<Node> node;
    Ref<Panel> panel;
    Ref<Image> missing;
    // The box has no Image, so the last bind leaves its ref null while the two before it are
    // filled.
    build(scene.root(), "box").with<Panel>().bind(node).bind(panel).bind(missing);
    EXPECT_EQ(node.get(), scene.root().find("box"));
    EXPECT_EQ(panel.get(), node->getComponent<Panel>());
    EXPECT_EQ(missing.get(), nullptr);
}
