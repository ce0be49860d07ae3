#include "engine/platform/Log.hpp"
#include "engine/rig/RigData.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
const char* kRig = R"({
  "slots": [{"name": "glow", "color": "#FFFFFF00"}],
  "parts": [
    {"name": "body", "image": "Images/rigs/test/body", "x": 0, "y": 10, "w": 100, "h": 80},
    {"name": "head", "parent": "body", "slot": "glow", "x": 0, "y": 50, "rotation": 5, "scale": [2, 2]}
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
        Log::setSink(previous);
        ASSERT_EQ(lines.size(), 1u) << json;
        EXPECT_NE(lines[0].find("broken"), std::string::npos);
        EXPECT_NE(lines[0].find(fault), std::string::npos) << lines[0];
    }
}
