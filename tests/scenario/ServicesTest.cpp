// The services in the whole game: analytics reach a real HTTPS collector only after consent, with
// the events of the places they belong to.
#include "game/services/AnalyticsController.hpp"
#include "game/services/AnalyticsQueue.hpp"
#include "game/title/FirstRunModals.hpp"
#include "support/GameHarness.hpp"
#include "support/LocalServer.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using test::GameHarness;

// The events the collector received, in order.
std::vector<nlohmann::json> receivedEvents(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto batch = nlohmann::json::parse(line.substr(line.find('\t') + 1));
        for (const auto& e : batch.at("events")) events.push_back(e);
    }
    return events;
}

std::vector<std::string> names(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> n;
    for (const auto& e : events) n.push_back(e.at("name"));
    return n;
}

TEST(ServicesTest, AnalyticsReachTheCollectorOnlyAfterConsentWithTheLevelsEvents) {
    test::TempFolder serverFolder;
    auto cert = test::Certificate::make(serverFolder.path(), "collector");
    ASSERT_TRUE(cert.ok());
    const auto out = serverFolder.path() / "received.txt";
    test::LocalServer collector("collector.py", {"--cert", cert.cert.string(), "--key", cert.key.string(), "--out", out.string()});
    ASSERT_TRUE(collector.ok());
    const nlohmann::json services = {
        {"analytics", {{"collectorUrl", "https://127.0.0.1:" + std::to_string(collector.port()) + "/batch"}, {"caFile", cert.cert.string()}}}};

    GameHarness game(GameHarness::Options().level(0).withStartUp().file("services.json", services.dump()));
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    ASSERT_TRUE(c.analyticsController);
    game.run(3.5f);
    ASSERT_TRUE(c.gdprModal->Activated == true) << "the consent dialog after the logo";
    ASSERT_TRUE(game.click("declineButton"));
    // A level started from code before consent records nothing either.
    c.analyticsController->TrackEvent("level_start");
    EXPECT_FALSE(c.analyticsEnabled);
    EXPECT_FALSE(c.appAnalyticsEnabled);
    EXPECT_FALSE(game.data.exists(game::AnalyticsQueue::kFileName)) << "nothing recorded before consent";

    ASSERT_TRUE(game.click("acceptButton")); // back from the sorry page
    ASSERT_TRUE(game.click("acceptButton"));
    game.run(0.6f);
    EXPECT_TRUE(c.analyticsEnabled) << "the language dialog opens after consent and switches analytics on";
    EXPECT_FALSE(c.appAnalyticsEnabled) << "no app analytics service on a desktop";
    ASSERT_TRUE(game.click("enButton"));
    game.run(0.6f);
    ASSERT_TRUE(game.click("tutorialButton"));
    game.run(1);

    ASSERT_TRUE(test::eventually([&] { return receivedEvents(out).size() >= 2; })) << "sent in the background";
    auto events = receivedEvents(out);
    ASSERT_EQ(names(events), (std::vector<std::string>{"game_start", "level_start"}));
    EXPECT_EQ(events[0]["parameters"]["game_language"], "en");
    EXPECT_EQ(events[0]["parameters"]["game_version"], c.NewSettings["version"]);
    EXPECT_EQ(events[1]["parameters"]["level_id"], "1");
    EXPECT_EQ(events[1]["parameters"]["level_day"], "1");
    for (const char* name : {"time_stamp", "device_name", "device_type", "device_os", "device_platform"}) {
        EXPECT_TRUE(events[1]["parameters"].contains(name)) << name;
    }

    // The game going ends the game's timer into the queue; the worker writes it before it stops.
    collector.stop();
    c.analyticsController->destroy();
    const auto queue = nlohmann::json::parse(game.data.read(game::AnalyticsQueue::kFileName));
    ASSERT_FALSE(queue["events"].empty());
    const auto& end = queue["events"].back();
    EXPECT_EQ(end["name"], "game_end");
    EXPECT_EQ(end["parameters"]["quit_in_menu"], "False");
    EXPECT_EQ(end["parameters"]["level_id"], "1");
}

} // namespace
