/*
 * Checks which room pictures are visible after calls that switch variants and Hugo's stages, and
 * what follows from that: the friend count, the chick sound, the saved flags and the drawn view.
 * The helpers reduce the visible pictures to short paths such as "6/4/0", so an expected look is a
 * plain list of strings. Table rows start from a new RoomLayers, because calls build on the look
 * already there. The last test connects a room to a view and lets a scene step carry the change
 * over to the images.
 */
#include "game/room/RoomLayers.hpp"

#include "engine/render/Image.hpp"
#include "engine/scene/Scene.hpp"
#include "game/room/RoomLayersView.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace game;

namespace {

// The shown pictures, by path below the room folder ("3/2", "6/4/0").
std::vector<std::string> shown(const RoomLayers& room) {
    std::vector<std::string> paths;
    const std::string folder = "Images/little human/room/";
    // Paths come out in the order of pictures(), not in the order of the calls, and expected lists
    // have to follow it.
    for (const RoomLayer* layer : room.pictures()) {
        // Cuts the common folder off by length, so "Images/little human/room/3/2" becomes "3/2".
        if (layer->visible) paths.push_back(layer->picture.substr(folder.size()));
    }
    return paths;
}

std::vector<std::string> shownIn(const RoomLayers& room, const std::string& group) {
    std::vector<std::string> paths;
    for (const auto& path : shown(room)) {
        // rfind with position 0 tests for a prefix. The added slash ties the match to the whole
        // group name, and nested paths such as "6/4/0" count as group 6.
        if (path.rfind(group + "/", 0) == 0) paths.push_back(path);
    }
    return paths;
}

using Paths = std::vector<std::string>;

} // namespace

TEST(RoomLayers, AFreshRoomShowsTheResetLook) {
    RoomLayers room;
    // Group 2 has no picture in the reset look, while the other groups from 0 to 7 show their
    // variant 0.
    EXPECT_EQ(shown(room), (Paths{"0/0", "1/0", "3/0", "4/0", "5/0", "6/0", "7/0"}));
    // The saved list has one flag per picture, which is what lets it describe a complete look.
    EXPECT_EQ(room.pictures().size(), room.GetHugoRoomLayersVisbilityList().size());
    EXPECT_EQ(room.activeFriendCount(), 0);
    EXPECT_EQ(room.ambientChickClip(), std::nullopt);
}

TEST(RoomLayers, VariantsByGroupWithAndWithoutHidingSiblings) {
    struct Case {
        // Group, variant, and whether the group's other variants are hidden. With {3, 1, false}
        // then {3, 5, true}, the first call adds 3/1 beside 3/0 and the second clears both,
        // leaving 3/5.
        std::vector<std::tuple<int, int, bool>> calls;
        std::string group;
        Paths expected;
    };
    const Case cases[] = {
        {{{3, 2, true}}, "3", {"3/2"}},
        {{{3, 1, true}, {3, 2, false}}, "3", {"3/1", "3/2"}},
        {{{3, 1, false}, {3, 5, true}}, "3", {"3/5"}},
        {{{2, 1, false}, {2, 2, false}}, "2", {"2/1", "2/2"}},
        {{{7, 4, false}}, "7", {"7/0", "7/4"}},
        {{{7, 1, true}}, "7", {"7/1"}},
        {{{4, 9, true}}, "4", {"4/0"}}, // no such variant: logged, nothing changes
    };
    for (const auto& c : cases) {
        RoomLayers room;
        test::LogCapture log;
        for (auto [group, variant, hide] : c.calls) room.EnableRoomLayer(group, variant, hide);
        EXPECT_EQ(shownIn(room, c.group), c.expected) << c.group << " after " << c.calls.size() << " calls";
    }
}

TEST(RoomLayers, HugoStagesByValue) {
    struct Case {
        // Stage values count from 1 and picture indices from 0, so {4, 2} shows 6/4/1. Values
        // outside the range are clamped: 9 in group 5 gives the last picture, 6/5/3, and -5 in
        // group 3 gives 6/3/0. Group 0 stands for the plain Hugo, whatever the value.
        int group, value;
        Paths expected; // group 6 afterwards
    };
    const Case cases[] = {
        {4, 1, {"6/0", "6/4/0"}}, // leaves over the plain Hugo
        {4, 2, {"6/0", "6/4/1"}},
        {4, 3, {"6/4/2"}}, // Hugo turned into a plant replaces him
        {5, 9, {"6/5/3"}},
        {5, 4, {"6/5/3"}},
        {3, -5, {"6/3/0"}},
        {1, 3, {"6/1/2"}},
        {6, 0, {"6/6/0"}},
        {0, 7, {"6/0"}},
    };
    for (const auto& c : cases) {
        RoomLayers room;
        room.EnableHugoLayer(c.group, c.value);
        EXPECT_EQ(shownIn(room, "6"), c.expected) << c.group << ", " << c.value;
    }
}

TEST(RoomLayers, FriendsAndChickSoundFollowTheKindnessStage) {
    struct Case {
        // Calls run in order on one room. Moving from group 3 to group 2 ends the kindness stage,
        // so friends and sound go, whereas the leaves of {4, 1} are laid over it and change
        // neither.
        std::vector<std::pair<int, int>> hugo; // EnableHugoLayer calls
        int friends;
        std::optional<std::string> clip;
    };
    const Case cases[] = {
        {{{3, 1}}, 1, "chicsLow"},
        {{{3, 2}}, 2, "chicsLow"},
        {{{3, 3}}, 3, "chicsMid"},
        {{{3, 3}, {4, 1}}, 3, "chicsMid"}, // leaves keep the kind Hugo
        {{{3, 3}, {2, 1}}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        RoomLayers room;
        for (auto [group, value] : c.hugo) room.EnableHugoLayer(group, value);
        EXPECT_EQ(room.activeFriendCount(), c.friends);
        EXPECT_EQ(room.ambientChickClip(), c.clip);
    }
}

TEST(RoomLayers, TheSavedLookRestoresTheRoomExactly) {
    RoomLayers played;
    // The look mixes hidden siblings, added variants, a Hugo stage with leaves and one picture
    // switched on by itself, so restoring can't succeed by replaying a single kind of call.
    played.EnableRoomLayer(0, 5, true);
    played.EnableRoomLayer(2, 1, false);
    played.EnableRoomLayer(7, 4, false);
    played.EnableHugoLayer(3, 2);
    played.EnableHugoLayer(4, 1);
    // The result of find is dereferenced at once, so this picture has to exist.
    played.setVisible(*played.find({7, 6, 0}), true);
    std::vector<bool> saved = played.GetHugoRoomLayersVisbilityList();

    RoomLayers restored;
    // Read before the restore because the check is that the revision grows, not that it reaches a
    // given number.
    uint64_t before = restored.revision();
    restored.SetHugoRoomLayersVisbility(saved);
    EXPECT_EQ(shown(restored), shown(played));
    // The friend count isn't saved separately; it has to follow from the restored flags, here
    // kindness stage 2.
    EXPECT_EQ(restored.activeFriendCount(), 2);
    EXPECT_GT(restored.revision(), before);

    // A list of another length (an older room) applies what it has and says so.
    test::LogCapture log;
    RoomLayers shorter;
    shorter.SetHugoRoomLayersVisbility(std::vector<bool>(saved.begin(), saved.begin() + 3));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("3 flags for"), std::string::npos);
    EXPECT_EQ(shownIn(shorter, "0"), Paths{}); // 0/0 to 0/2 as saved: the window showed 0/5
    // Pictures beyond the three given flags keep the reset look of the new room, so group 6 shows
    // the plain Hugo and not the saved stage.
    EXPECT_EQ(shownIn(shorter, "1"), (Paths{"1/0"}));
    EXPECT_EQ(shownIn(shorter, "6"), (Paths{"6/0"}));
}

TEST(RoomLayersView, DrawsOnlyShownPicturesAndLeavesAMissingOneEmpty) {
    // Only the plain Hugo's picture exists in this resource folder.
    test::TempFolder assets;
    std::ifstream hugo(HF_SOURCE_DIR "/assets/Images/little human/room/6/0.svg");
    std::stringstream svg;
    svg << hugo.rdbuf();
    assets.write("Images/little human/room/6/0.svg", svg.str());
    engine::Resources resources({assets.path()});

    RoomLayers room;
    engine::Scene scene;
    // Must exist before the view is added, since the missing pictures are logged while the
    // component is being set up.
    test::LogCapture log;
    engine::Node& node = scene.root().addChild("roomLayers");
    node.addComponent<RoomLayersView>(room, resources);
    EXPECT_EQ(log.errors.size(), room.pictures().size() - 1);

    auto* plain = node.find("6/0")->getComponent<engine::Image>();
    auto* danger = node.find("6/1/2")->getComponent<engine::Image>();
    ASSERT_TRUE(plain && danger);
    EXPECT_EQ(plain->path, "Images/little human/room/6/0");
    // A missing picture still gets its Image, with an empty path, and its enabled state goes on
    // following the room's visibility.
    EXPECT_TRUE(danger->path.empty());
    EXPECT_TRUE(plain->enabled());
    EXPECT_FALSE(danger->enabled());

    room.EnableHugoLayer(1, 3);
    // The view takes over the room's change during a scene step. Value 3 of group 1 is picture
    // 6/1/2, which replaces the plain Hugo.
    scene.step(1.f / 120);
    EXPECT_FALSE(plain->enabled());
    EXPECT_TRUE(danger->enabled());
}
