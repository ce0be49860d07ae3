/*
 * Turns the game's records into JSON and back, and pins down the exact text, the member order and
 * the defaults. Ordered JSON is used throughout because the order of members is part of what is
 * tested. Writing is compared with literal strings or key positions, and reading is tried with
 * absent, null and wrongly typed members. The larger records are also sent through JSON and
 * compared with the object they came from.
 */
#include "game/core/GameSettings.hpp"
#include "game/core/PersistentData.hpp"
#include "game/core/Records.hpp"

#include <gtest/gtest.h>

using namespace game;
using nlohmann::ordered_json;

TEST(Records, WrittenMemberByMemberInFileOrder) {
    scoreData score;
    score.good = 2;
    score.danger = 1;
    EXPECT_EQ(ordered_json(score).dump(), R"({"paranoia":0,"good":2,"food":0,"danger":1,"veg":0,"nut":0})");

    filterData filter;
    filter.name = "Mine";
    // The second slot is empty and is still written with two empty strings, so later slots would
    // keep their positions.
    filter.slots = {{"0001", "0002"}, {}};
    filter.tags = {"sub_nature"};
    EXPECT_EQ(ordered_json(filter).dump(),
              R"({"onOffInScreen":false,"name":"Mine","slots":[{"dragNodeType":"0001","dragNodeValue":"0002"},)"
              R"({"dragNodeType":"","dragNodeValue":""}],"tags":["sub_nature"],"filterImageColorHexString":"#5EA585"})");

    // The never-set view references are left out; empty lists and strings stay.
    messageData message;
    message.id = 7;
    message.tags = {"sub_chick", ""};
    EXPECT_EQ(ordered_json(message).dump(),
              R"({"id":7,"pastVisibleLine":false,"tags":["sub_chick",""],"score":[],"hidden":false})");

    CheckpointInfo checkpoint{2, 3, "Farm"};
    EXPECT_EQ(ordered_json(checkpoint).dump(), R"({"chapter":2,"checkpointNumber":3,"description":"Farm"})");
}

TEST(Records, ReadBackWithDefaultsForAbsentOrNullMembers) {
    // A null counts as absent and leaves the default in place, so the two null references do no
    // harm. A member of the wrong type is an error and throws, as the last lines of this test
    // show.
    auto message = ordered_json::parse(R"({"id":3,"taggedSwitch":null,"popupButton":null,"tags":["a"],"hidden":true})")
                       .get<messageData>();
    EXPECT_EQ(message.id, 3);
    EXPECT_EQ(message.tags, std::vector<std::string>{"a"});
    EXPECT_TRUE(message.hidden);
    EXPECT_FALSE(message.pastVisibleLine);

    auto filter = ordered_json::parse(R"({"name":"F","tags":null})").get<filterData>();
    EXPECT_EQ(filter.name, "F");
    EXPECT_EQ(filter.filterImageColorHexString, "#5EA585");

    EXPECT_THROW(ordered_json::parse(R"({"id":"seven"})").get<messageData>(), nlohmann::ordered_json::exception);
    EXPECT_THROW(ordered_json::parse(R"([1])").get<scoreData>(), nlohmann::ordered_json::exception);
}

TEST(Records, FilterListsKeepTheirHoles) {
    // The null in the middle stands for a deleted filter. Its place must survive, because closing
    // the gap would move the third filter from index 2 to 1.
    FilterList filters{std::make_shared<filterData>(), nullptr, std::make_shared<filterData>()};
    filters[2]->name = "third";
    auto json = sharedListToJson(filters);
    EXPECT_TRUE(json[1].is_null());
    // Going through dump and parse proves that the hole survives as text and not just in the JSON
    // object.
    auto back = sharedListFromJson<filterData>(ordered_json::parse(json.dump()));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_TRUE(back[0]);
    EXPECT_FALSE(back[1]);
    EXPECT_EQ(back[2]->name, "third");
    // A JSON null in place of the whole list reads as an empty list.
    EXPECT_TRUE(sharedListFromJson<filterData>(ordered_json()).empty());
}

TEST(Records, GameSettingsWritesEnumerationsByNameInRecordOrder) {
    GameSettings settings;
    EXPECT_TRUE(settings.difficultyNormal);
    EXPECT_FALSE(settings.difficultyEasy);
    EXPECT_FALSE(settings.difficultyHard);
    auto json = ordered_json(settings);
    // Comparing the start of the text checks the order of the first members along with the
    // spelling of the enumeration names.
    EXPECT_TRUE(json.dump().starts_with(R"({"version":"2.6.3","mode":"rpg","valueDisplay":"numbers","showSuccessChance":true,)"));
    EXPECT_EQ(json["floatyTextNPC"], "all");
    EXPECT_EQ(json.size(), 34u);
    EXPECT_EQ(json.items().begin().key(), "version");
    EXPECT_EQ((--json.end()).key(), "textAnim");

    settings.mode = GameMode::story;
    settings.valueDisplay = ValueDisplay::icons;
    settings.floatyTextStory = FloatyTextFilter::none;
    settings.masterVolume = 33;
    EXPECT_EQ(ordered_json::parse(ordered_json(settings).dump()).get<GameSettings>(), settings);

    std::vector<std::string> bad;
    // This reader does not throw on a bad member. It adds the name to the list, keeps the default
    // of 75 for masterVolume and still takes the 10 for musicVolume.
    auto partial = GameSettingsFromJson(ordered_json::parse(R"({"masterVolume":"loud","musicVolume":10})"), bad);
    EXPECT_EQ(bad, std::vector<std::string>{"masterVolume"});
    EXPECT_EQ(partial.masterVolume, 75);
    EXPECT_EQ(partial.musicVolume, 10);
}

TEST(Records, PersistentDataDefaultsAndOrder) {
    PersistentData data;
    EXPECT_TRUE(data.male);
    EXPECT_EQ(data.chapter, 1);
    EXPECT_EQ(data.gfxFace, 1);
    EXPECT_EQ(data.gfxBase, "base");
    EXPECT_EQ(data.lastMusicTrack, 10);
    EXPECT_EQ(data.AttackBonusTooltip, "");
    EXPECT_EQ(data.timeSpent, 0);

    auto json = ordered_json(data);
    EXPECT_EQ(json.size(), 89u);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    // A few positions are checked instead of all 89 names, so a member inserted near the front
    // shifts the later ones and fails here.
    EXPECT_EQ(keys.front(), "playerName");
    EXPECT_EQ(keys[10], "chapterExperience");
    EXPECT_EQ(keys[11], "lastChapterExperience");
    EXPECT_EQ(keys[27], "lastChapterFollowers");
    EXPECT_EQ(keys.back(), "lastStepCloseup");

    data.playerName = "Hugo";
    data.chapterProgressSliderValue = 0.5f;
    data.NPCBleedTorso = 4;
    // json was made before the three changes above, so it still reads back as the defaults. The
    // next line converts the changed object.
    EXPECT_EQ(ordered_json::parse(json.dump()).get<PersistentData>(), PersistentData{});
    EXPECT_EQ(ordered_json(data).get<PersistentData>(), data);
}
