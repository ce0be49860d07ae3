#include "engine/scene/Group.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Probe : Component {
    int* enables;
    int* disables;
    int* destroys;
    int updates = 0;
    Probe(int* e, int* d, int* x) : enables(e), disables(d), destroys(x) {}
    void onEnable() override { ++*enables; }
    void onDisable() override { ++*disables; }
    void onDestroy() override { ++*destroys; }
    void update(float) override { ++updates; }
};
} // namespace

TEST(Scene, WeakReferencesReadEmptyAfterDeferredDestroy) {
    Scene scene;
    Node& a = scene.root().addChild("a");
    Node& b = a.addChild("b");
    int e = 0, d = 0, x = 0;
    auto& probe = b.addComponent<Probe>(&e, &d, &x);
    Ref<Node> refB(b);
    Ref<Probe> refProbe(probe);
    EXPECT_EQ(e, 1);

    a.destroy();
    // Gone for references at once, detached at the end of the frame.
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refProbe);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(scene.root().childCount(), 1u);
    scene.step(0.1f);
    EXPECT_EQ(scene.root().childCount(), 0u);
    EXPECT_FALSE(refB.weak().lock());
}

TEST(Scene, ComponentsFoundOnNodeAncestorsAndImmediateChildren) {
    Scene scene;
    Node& top = scene.root().addChild("top");
    auto& group = top.addComponent<Group>();
    Node& mid = top.addChild("mid");
    Node& c1 = mid.addChild("c1");
    mid.addChild("c2");
    Node& c3 = mid.addChild("c3");
    auto& g1 = c1.addComponent<Group>();
    auto& g3 = c3.addComponent<Group>();

    EXPECT_EQ(c1.getComponentInAncestors<Group>(), &g1);
    EXPECT_EQ(mid.getComponentInAncestors<Group>(), &group);
    EXPECT_EQ(mid.getComponent<Group>(), nullptr);
    EXPECT_EQ(mid.getComponentsInImmediateChildren<Group>(), (std::vector<Group*>{&g1, &g3}));
    EXPECT_EQ(scene.root().find("top/mid/c3"), &c3);
    EXPECT_EQ(scene.root().find("top/nope"), nullptr);
}

// getComponent remembers its answers per type: each change of the components must show at once.
TEST(Scene, ComponentLookupsFollowAddsAndDestroys) {
    Scene scene;
    Node& node = scene.root().addChild("node");
    EXPECT_EQ(node.getComponent<Group>(), nullptr);
    EXPECT_EQ(node.getComponent<Canvas>(), nullptr);

    auto& canvas = node.addComponent<Canvas>(); // a remembered "none" is forgotten
    EXPECT_EQ(node.getComponent<Canvas>(), &canvas);
    EXPECT_EQ(node.getComponent<Component>(), &canvas); // a base type is its own question
    EXPECT_EQ(node.getComponent<Group>(), nullptr);
    auto& first = node.addComponent<Group>();
    auto& second = node.addComponent<Group>();
    EXPECT_EQ(node.getComponent<Group>(), &first);

    first.destroy(); // gone for lookups before the end of the frame
    EXPECT_EQ(node.getComponent<Group>(), &second);
    scene.step(0.1f);
    EXPECT_EQ(node.getComponent<Group>(), &second);
    canvas.destroy();
    EXPECT_EQ(node.getComponent<Canvas>(), nullptr);
    EXPECT_EQ(node.getComponent<Component>(), &second);
    scene.step(0.1f);
    EXPECT_EQ(node.components().size(), 1u);
    EXPECT_EQ(node.getComponent<Component>(), &second);
}

// An update that clears its own parent's children: the walk goes on over the nodes it had already
// listed (kept until the frame's end, and skipped as destroyed) without touching freed memory.
TEST(Scene, UpdateMayDestroyTheNodesTheWalkHasListed) {
    struct Clearer : Component {
        void update(float) override { node().parent()->destroyChildren(); }
    };
    Scene scene;
    Node& row = scene.root().addChild("row");
    row.addChild("first").addComponent<Clearer>();
    int e = 0, d = 0, x = 0;
    auto& later = row.addChild("later").addComponent<Probe>(&e, &d, &x);
    Ref<Probe> ref(later);
    scene.step(0.1f);
    EXPECT_EQ(row.childCount(), 0u);
    EXPECT_FALSE(ref);
    EXPECT_EQ(x, 1);
    scene.step(0.1f);
}

TEST(Scene, ActiveFlagDrivesEnableDisableAndUpdates) {
    Scene scene;
    Node& parent = scene.root().addChild("p");
    Node& child = parent.addChild("c");
    int e = 0, d = 0, x = 0;
    auto& probe = child.addComponent<Probe>(&e, &d, &x);
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(d, 1);
    scene.step(0.1f);
    EXPECT_EQ(probe.updates, 0);
    parent.setActive(true);
    EXPECT_EQ(e, 2);
    scene.step(0.1f);
    EXPECT_EQ(probe.updates, 1);
}

TEST(Scene, AnchorsPivotAndCanvasScale) {
    Scene scene;
    scene.setViewport({2340, 1080}); // 19.5:9: wider than the reference, height matches
    EXPECT_FLOAT_EQ(scene.canvasScale(), 1.f);
    EXPECT_FLOAT_EQ(scene.root().rect().rect.w, 2340.f);

    Node& panel = scene.root().addChild("panel");
    panel.rect().anchorAt({1, 1}); // top-right corner
    panel.rect().pivot = {1, 1};
    panel.rect().sizeDelta = {200, 100};
    panel.rect().anchoredPosition = {-10, -20};
    scene.layout();
    Vec2 corners[4];
    panel.worldCorners(corners);
    // Top-right corner of the panel sits 10 px left of and 20 px below the window's top-right.
    EXPECT_FLOAT_EQ(corners[2].x, 2330.f);
    EXPECT_FLOAT_EQ(corners[2].y, 20.f);
    EXPECT_FLOAT_EQ(corners[0].x, 2130.f);
    EXPECT_FLOAT_EQ(corners[0].y, 120.f);

    scene.setViewport({1024, 768}); // 4:3: width matches
    EXPECT_FLOAT_EQ(scene.canvasScale(), 1024.f / 1920.f);
    EXPECT_NEAR(scene.root().rect().rect.h, 1440.f, 1e-3);
}

TEST(Scene, LayoutPassesOverHiddenSubtreesAndCatchesUpOnShowing) {
    Scene scene;
    Node& panel = scene.root().addChild("panel");
    panel.rect().stretch();
    Node& edge = panel.addChild("edge");
    edge.rect().stretch(10);
    panel.setActive(false);
    scene.setViewport({2340, 1080});
    EXPECT_NE(edge.rect().rect.w, 2320.f) << "hidden: not laid out";
    panel.setActive(true);
    EXPECT_FLOAT_EQ(edge.rect().rect.w, 2320.f) << "laid out as it shows, before the next frame";
    Vec2 corners[4];
    edge.worldCorners(corners);
    EXPECT_FLOAT_EQ(corners[2].x, 2330.f);
}

TEST(Scene, GroupsCombineDownTheTree) {
    Scene scene;
    Node& outer = scene.root().addChild("outer");
    auto& g = outer.addComponent<Group>();
    g.alpha = 0.5f;
    Node& inner = outer.addChild("inner");
    auto& h = inner.addComponent<Group>();
    h.alpha = 0.5f;
    EXPECT_FLOAT_EQ(Group::effectiveAlpha(inner), 0.25f);
    g.interactable = false;
    EXPECT_FALSE(Group::effectiveInteractable(inner));
    h.ignoreParentGroups = true;
    EXPECT_TRUE(Group::effectiveInteractable(inner));
    EXPECT_FLOAT_EQ(Group::effectiveAlpha(inner), 0.5f);
}

namespace {
struct Counter : Component {
    int updates = 0;
    void update(float) override { ++updates; }
};
struct InheritedCounter : Counter {};
struct LateCounter : Component {
    int lates = 0;
    void lateUpdate(float) override { ++lates; }
};
struct StartOnly : Component {
    int starts = 0;
    void start() override { ++starts; }
};
// On its first update, gives its node a new child with a component that has only a start.
struct Spawner : Component {
    StartOnly* spawned = nullptr;
    int lateStartsSeen = -1;
    void update(float) override {
        if (!spawned) spawned = &node().addChild("spawned").addComponent<StartOnly>();
    }
    void lateUpdate(float) override {
        if (lateStartsSeen < 0) lateStartsSeen = spawned->starts;
    }
};
} // namespace

// The walk leaves out components without hooks of their own: those with some still get each one.
TEST(Scene, EachHookRunsWhereTheTypeHasIt) {
    Scene scene;
    Node& node = scene.root().addChild("node");
    auto& starter = node.addComponent<StartOnly>();
    auto& late = node.addComponent<LateCounter>();
    auto& inherited = node.addComponent<InheritedCounter>();
    auto& spawner = scene.root().addChild("spawner").addComponent<Spawner>();
    for (int i = 0; i < 3; ++i) scene.step(0.1f);
    EXPECT_EQ(starter.starts, 1);
    EXPECT_EQ(late.lates, 3);
    EXPECT_EQ(inherited.updates, 3);
    // Added during the updates, started before the late updates of the same frame, and only once.
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(spawner.lateStartsSeen, 1);
    EXPECT_EQ(spawner.spawned->starts, 1);
}

// Subtrees with nothing to update are skipped: after each kind of tree edit, a component that
// should update still does, every frame.
TEST(Scene, UpdatesReachComponentsAfterTreeEdits) {
    struct Tree {
        Scene scene;
        Node& a = scene.root().addChild("a");
        Node& b = a.addChild("b");
        Node& quiet = scene.root().addChild("quiet");
        Counter& counter = b.addComponent<Counter>();
    };
    struct Case {
        const char* name;
        // Edits the tree (over frames if it likes) and names the component to watch.
        Counter& (*edit)(Tree&);
    };
    const Case cases[] = {
        {"moved under a quiet branch",
         [](Tree& t) -> Counter& {
             t.b.setParent(&t.quiet);
             return t.counter;
         }},
        {"moved away, then its old branch gets a new one",
         [](Tree& t) -> Counter& {
             t.b.setParent(&t.quiet);
             t.scene.step(0.1f);
             return t.a.addChild("new").addComponent<Counter>();
         }},
        {"children destroyed, then a new child",
         [](Tree& t) -> Counter& {
             t.a.destroyChildren();
             t.scene.step(0.1f);
             return t.a.addChild("new").addComponent<Counter>();
         }},
        {"node destroyed, then a new one beside it",
         [](Tree& t) -> Counter& {
             t.b.destroy();
             t.scene.step(0.1f);
             return t.a.addChild("new").addComponent<Counter>();
         }},
        {"component destroyed before its first frame",
         [](Tree& t) -> Counter& {
             t.quiet.addComponent<Counter>().destroy();
             t.scene.step(0.1f);
             return t.quiet.addComponent<Counter>();
         }},
        {"started component destroyed",
         [](Tree& t) -> Counter& {
             t.counter.destroy();
             t.scene.step(0.1f);
             return t.b.addComponent<Counter>();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        t.scene.step(0.1f);
        Counter& watched = c.edit(t);
        int before = watched.updates;
        t.scene.step(0.1f);
        t.scene.step(0.1f);
        EXPECT_EQ(watched.updates, before + 2);
    }
}

// Rotation and scale turn about the pivot; the top-right corner of a 40 x 20 box at the centre.
TEST(Scene, RotationAndScaleTurnAboutThePivot) {
    struct Case {
        float rotation;
        Vec2 scale;
        Vec2 topRight; // window pixels
    };
    const Case cases[] = {
        {0, {1, 1}, {980, 530}},    {0, {2, 0.5f}, {1000, 535}}, {90, {2, 1}, {950, 500}},
        {180, {1, 3}, {940, 570}},  {-90, {1, 2}, {980, 560}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        Scene scene;
        Node& box = scene.root().addChild("box");
        box.rect().sizeDelta = {40, 20};
        box.rect().rotation = c.rotation;
        box.rect().scale = c.scale;
        scene.layout();
        Vec2 corners[4];
        box.worldCorners(corners);
        EXPECT_NEAR(corners[2].x, c.topRight.x, 1e-3);
        EXPECT_NEAR(corners[2].y, c.topRight.y, 1e-3);
    }
}

// References, also those converted to a base type, read empty once the target is freed.
TEST(Scene, ReferencesReadEmptyOnceTheTargetIsFreed) {
    Scene scene;
    Node& node = scene.root().addChild("node");
    Ref<Counter> counter(node.addComponent<Counter>());
    Ref<Component> base(counter);
    EXPECT_EQ(base.get(), counter.get());
    node.destroy();
    Ref<Component> late(counter);
    scene.step(0.1f);
    EXPECT_FALSE(counter.weak().lock());
    EXPECT_FALSE(counter);
    EXPECT_FALSE(base);
    EXPECT_FALSE(late);
}
