/*
 * Parses one small rig from JSON and checks it at two levels: sampling its animation curves
 * directly, then playing them through a RigPlayer on a scene node. Curves hold offsets for a
 * part's position and rotation, which the player adds to the setup pose, while slot colours tint
 * the part's image. Faulty rigs are parsed separately with the log redirected, to check both the
 * refusal and its message.
 */
#include "engine/platform/Log.hpp"
#include "engine/rig/RigData.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// The numbers expected below are worked out from these keys, so a change here must be carried into
// the tests. The body comes first because a part listed before its parent is refused.
const char* kRig = R"({
  "slots": [{"name": "glow", "color": "#FFFFFF00"}],
  "parts": [
    {"name": "body", "image": "Images/rigs/test/body", "x": 0, "y": 10, "w": 100, "h": 80},
    {"name": "head", "parent": "body", "slot": "glow", "image": "Images/rigs/test/head", "x": 0, "y": 50, "rotation": 5, "scale": [2, 2]}
  ],
  "animations": {
    "nod": {"duration": 2, "parts": {"head": {
        "rotation": [[0, 0], [1, 10, "inQuad"], [2, 0]],
        "position": [[0, 0, 0], [2, 4, -4]],
        "scale": [[0, 1, 1], [1, 2, 2, "stepped"]]}},
      "slots": {"glow": {"color": [[0, "#FFFFFF00"], [1, "#FFFFFFFF"]]}}}
  }
})";
} // namespace

TEST(RigData, ParsesHierarchySlotsAndSamplesEachEasing) {
    auto rig = RigData::parse(kRig, "test");
    ASSERT_TRUE(rig);
    ASSERT_EQ(rig->parts.size(), 2u);
    EXPECT_EQ(rig->parts[1].parent, 0);
    EXPECT_EQ(rig->parts[1].slot, 0);
    EXPECT_EQ(rig->parts[1].scale, (Vec2{2, 2}));
    const RigAnimation* nod = rig->animation("nod");
    ASSERT_NE(nod, nullptr);
    EXPECT_FLOAT_EQ(nod->duration, 2);
    const auto& head = nod->parts.at(1);

    struct Case { float time; float rotation; float scale; float x; float alpha; };
    // At 0.5 s the rotation is 10 * 0.5 * 0.5 = 2.5 through the in-quad easing, the position is a
    // quarter of the way to 4, and the stepped scale is still 1 until its key at 1 s. At 3 s, past
    // the duration, the curves hold their last keys instead of wrapping.
    const Case cases[] = {
        {0, 0, 1, 0, 0},
        {0.5f, 2.5f, 1, 1, 0.5f},   // in-quad shapes the stretch ending at the key; stepped holds
        {1, 10, 2, 2, 1},
        {1.5f, 5, 2, 3, 1},         // past the last colour key the value holds
        {3, 0, 2, 4, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(head.rotation.sample(c.time), c.rotation, 1e-4) << c.time;
        EXPECT_NEAR(head.scale.sample(c.time).x, c.scale, 1e-4) << c.time;
        EXPECT_NEAR(head.position.sample(c.time).x, c.x, 1e-4) << c.time;
        EXPECT_NEAR(nod->slots.at(0).sample(c.time).a, c.alpha, 1e-4) << c.time;
    }
}

TEST(RigData, InvalidRigsAreRefusedWithOneLogLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "parse error"},
        {R"({"parts": [{"name": "a", "parent": "b"}]})", "comes before its parent"},
        {R"({"parts": [{"name": "a"}, {"name": "a"}]})", "appears twice"},
        {R"({"parts": [{"name": "a", "slot": "x"}]})", "unknown slot"},
        {R"({"parts": [], "animations": {"x": {"duration": 1, "parts": {"zz": {}}}}})", "unknown part"},
        {R"({"parts": [{"name": "a"}], "animations": {"x": {"duration": 1, "parts": {"a": {"rotation": [[0, 1, "wobbly"]]}}}}})", "unknown easing"},
        {R"({"slots": [{"name": "s", "color": "#GG0000FF"}], "parts": []})", "#RRGGBBAA"},
        {R"({"parts": [{"name": "a"}], "animations": {"x": {"duration": 1, "parts": {"a": {"position": [[0, 1]]}}}}})", "wrong number"},
    };
    for (const auto& [json, fault] : cases) {
        std::vector<std::string> lines;
        auto previous = Log::setSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
        EXPECT_FALSE(RigData::parse(json, "broken"));
        // The sink refers to this iteration's lines, so it must be replaced before they go out of
        // scope. Restoring it ahead of the ASSERT matters too, since a failed ASSERT returns from
        // the test at once.
        Log::setSink(previous);
        ASSERT_EQ(lines.size(), 1u) << json;
        EXPECT_NE(lines[0].find("broken"), std::string::npos);
        EXPECT_NE(lines[0].find(fault), std::string::npos) << lines[0];
    }
}

#include "engine/render/Image.hpp"
#include "engine/rig/RigPlayer.hpp"
#include "engine/scene/Scene.hpp"

namespace {
struct PlayerFixture : ::testing::Test {
    Scene scene;
    Node& node = scene.root().addChild("chicken");
    RigPlayer& player = node.addComponent<RigPlayer>();
    std::vector<std::string> completed;
    void SetUp() override {
        auto rig = RigData::parse(kRig, "test");
        ASSERT_TRUE(rig);
        player.setRig(std::make_shared<RigData>(std::move(*rig)));
        player.onComplete = [this](int track, const std::string& name) {
            completed.push_back(std::to_string(track) + ":" + name + "@" + std::to_string(scene.frame()));
        };
    }
    // At 120 steps a second, 60 frames are 0.5 s and the two-second animation ends on frame 240.
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.step(1.f / 120.f);
    }
};
} // namespace

TEST_F(PlayerFixture, BuildsPartNodesWithPicturesInTheSetupPose) {
    Node* head = player.partNode("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->parent(), player.partNode("body"));
    EXPECT_FLOAT_EQ(head->rect().rotation, 5);
    EXPECT_EQ(head->rect().anchoredPosition, (Vec2{0, 50}));
    ASSERT_NE(player.partNode("body")->getComponent<Image>(), nullptr);
    EXPECT_EQ(player.partNode("body")->getComponent<Image>()->path, "Images/rigs/test/body");
    EXPECT_FLOAT_EQ(player.slotColor("glow")->a, 0);
    EXPECT_FALSE(player.slotColor("nope"));
    EXPECT_FLOAT_EQ(player.animationDuration("nod"), 2);
    EXPECT_FLOAT_EQ(player.animationDuration("nope"), 0);
}

TEST_F(PlayerFixture, OnceHoldsTheLastPoseAndReportsCompletionLoopWraps) {
    EXPECT_FALSE(player.setAnimation(0, "missing", false));
    ASSERT_TRUE(player.setAnimation(0, "nod", false));
    frames(60);
    Node* head = player.partNode("head");
    EXPECT_NEAR(head->rect().rotation, 5 + 2.5f, 1e-3) << "setup rotation plus the keyed offset";
    EXPECT_NEAR(player.slotColor("glow")->a, 0.5f, 1e-3);
    EXPECT_NEAR(head->getComponent<Image>()->color.a, 0.5f, 1e-3) << "slot colour tints the part";
    frames(180);
    EXPECT_EQ(completed, (std::vector<std::string>{"0:nod@240"}));
    EXPECT_TRUE(player.isComplete(0));
    // The last keyed offset (4, -4) is added to the setup position (0, 50), and stays applied
    // after completion.
    EXPECT_EQ(head->rect().anchoredPosition, (Vec2{4, 46}));

    completed.clear();
    player.setAnimation(0, "nod", true);
    frames(300); // 2.5 s: half way through the second pass
    EXPECT_TRUE(completed.empty());
    // The wrapped time is 2.5 - 2 = 0.5 s, where x is 4 * 0.5 / 2 = 1. A looping track passes its
    // end without reporting completion.
    EXPECT_NEAR(head->rect().anchoredPosition.x, 1, 1e-3);

    // The pose is reset within this call; no frame is stepped before the check.
    player.clearTrack(0);
    EXPECT_EQ(head->rect().anchoredPosition, (Vec2{0, 50})) << "back to the setup pose";
    EXPECT_EQ(player.currentAnimation(0), "");
}
