// The services in the whole game: analytics reach a real HTTPS collector only after consent, with
// the events of the places they belong to.
#include "game/services/AnalyticsController.hpp"
#include "game/services/AnalyticsQueue.hpp"
#include "game/services/AppAnalyticsController.hpp"
#include "game/services/LoadScreen.hpp"
#include "game/title/FirstRunModals.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/ui/SwitchableScreen.hpp"
#include "support/LogCapture.hpp"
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
    // Each line of the collector's file holds some text, a tab and one JSON batch. On a line
    // without a tab, find gives npos, npos + 1 wraps to 0 and the whole line is parsed. Events of
    // all batches end up in one flat list, so callers need not know how they were grouped. A file
    // that does not exist yet gives an empty list, which lets a test poll it.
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
    // The collector serves with this certificate and key; the game gets the same certificate as
    // caFile in services.json below.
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
    // Declining first lets one run show both answers: nothing is recorded after the refusal, and
    // the player can still consent afterwards.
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

    // Polls the file, since the sending happens outside the frames the test runs. It waits for two
    // events, not one, because they may come in separate batches.
    ASSERT_TRUE(test::eventually([&] { return receivedEvents(out).size() >= 2; })) << "sent in the background";
    auto events = receivedEvents(out);
    // A first run's tutorial button starts the intro tutorial, which has its own event.
    ASSERT_EQ(names(events), (std::vector<std::string>{"game_start", "tutorial_start"}));
    EXPECT_EQ(events[0]["parameters"]["game_language"], "en");
    EXPECT_EQ(events[0]["parameters"]["game_version"], c.NewSettings["version"]);
    // These values depend on the machine and the moment, so only their presence is checked.
    for (const char* name : {"time_stamp", "device_name", "device_type", "device_os", "device_platform"}) {
        EXPECT_TRUE(events[1]["parameters"].contains(name)) << name;
    }

    // The game going ends the game's timer into the queue; the worker writes it before it stops.
    collector.stop();
    // The collector is stopped first, so the closing event cannot be delivered and stays in the
    // queue file. destroy has to come before the read, because that is what puts game_end there.
    c.analyticsController->destroy();
    const auto queue = nlohmann::json::parse(game.data.read(game::AnalyticsQueue::kFileName));
    ASSERT_FALSE(queue["events"].empty());
    const auto& end = queue["events"].back();
    EXPECT_EQ(end["name"], "game_end");
    // Parameters travel as strings: "False" and "1", not a JSON boolean and a number.
    EXPECT_EQ(end["parameters"]["quit_in_menu"], "False");
    EXPECT_EQ(end["parameters"]["level_id"], "1");
}

TEST(ServicesTest, TheStoreButtonOpensItsPageAndLogsTheClick) {
    GameHarness game(GameHarness::Options().level(0).settingsFile(R"({"gdpr_done":"true","language_done":"true"})"));
    ASSERT_TRUE(game.ok());
    // The capture has to exist before the click whose log line it should hold.
    test::LogCapture log;
    ASSERT_TRUE(game.click("wishlistButton"));
    const auto& opened = game.app().browser().opened();
    // Exactly one page: a click handled twice would fail here. The assertion also guards the index
    // below.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], game::TitleScreen::kStorePage);
    EXPECT_TRUE(log.has(std::string("urlbutton: opening ") + game::TitleScreen::kStorePage));
}

TEST(ServicesTest, TheLoadingOverlayFadesInLoadsThenFadesOutAndGoes) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    // One entry in the history, so that the check for an emptied history has something to show.
    game::SwitchableScreen::history.push_back({});
    std::vector<std::string> asked;
    bool loaded = false;
    // The loader works in two steps: the outer function is told the scene and starts the load, the
    // function it returns is polled until it answers true. Here `loaded` is captured by reference,
    // so the test decides when the load ends.
    game::LoadScreen& screen = game::LoadScreen::LoadScene(game.root(), "Scenes/Game", [&](const std::string& scene) {
        asked.push_back(scene);
        return std::function<bool()>([&] { return loaded; });
    });
    // The overlay removes itself at the end. The Ref then tests false, where the plain reference
    // could no longer be used.
    engine::Ref<game::LoadScreen> overlay(screen);
    EXPECT_TRUE(game::SwitchableScreen::history.empty()) << "the screen history is emptied";
    game.run(0.25f);
    // 0.25 s x 2 = 0.5. The tolerance is a little more than one frame's step at 120 frames a
    // second, 2 / 120 = 0.017.
    EXPECT_NEAR(overlay->opacity(), 0.5f, 0.03f) << "2 x the frame time each frame";
    EXPECT_TRUE(asked.empty()) << "the load waits for the overlay to cover the screen";
    // 0.55 s in total, past the 0.5 s the overlay needs to reach full opacity, so the load has
    // been asked for, and once only.
    game.run(0.3f);
    ASSERT_EQ(asked, std::vector<std::string>{"Scenes/Game"});
    EXPECT_EQ(overlay->stage(), game::LoadScreen::Stage::Loading);

    // The icon scrolls down its strip and starts again while the load runs.
    float lowest = 1, previous = overlay->iconOffset;
    int restarts = 0;
    // 2.2 s at 120 frames a second is 264 frames: longer than one 2 s scroll and shorter than two,
    // so exactly one restart falls inside.
    for (int frame = 0; frame < 120 * 2.2; ++frame) {
        game.frame();
        lowest = std::min(lowest, overlay->iconOffset);
        // Scrolling lowers the offset a little each frame, so only a jump up of more than 0.5
        // counts as a restart. The comparison adds 0 or 1.
        restarts += overlay->iconOffset > previous + 0.5f;
        previous = overlay->iconOffset;
    }
    EXPECT_LT(lowest, -0.6f);
    EXPECT_EQ(restarts, 1) << "a new scroll from the top after each 2 s";
    EXPECT_FLOAT_EQ(overlay->opacity(), 1.f) << "covered until the load is done";

    loaded = true;
    // Half way through the fade: at the rate of the fade in, 0.3 s takes the opacity from 1 to
    // about 0.4. The next 0.3 s brings it past zero, and the overlay goes.
    game.run(0.3f);
    EXPECT_EQ(overlay->stage(), game::LoadScreen::Stage::FadingOut);
    EXPECT_LT(overlay->opacity(), 0.6f);
    game.run(0.3f);
    EXPECT_FALSE(overlay) << "it removes itself";
    EXPECT_EQ(game.find("loadScreen"), nullptr);
}

TEST(ServicesTest, ALaterStartSwitchesAnalyticsOnWhenTheLogoEnds) {
    // Consent and language are already settled in the file, so no dialog stands between the logo
    // and the title, and the end of the logo alone has to switch analytics on.
    GameHarness game(GameHarness::Options().level(0).withStartUp().settingsFile(R"({"gdpr_done":"true","language_done":"true"})"));
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    game.run(1);
    EXPECT_FALSE(c.analyticsEnabled) << "not while the logo shows";
    game.run(3);
    EXPECT_TRUE(c.analyticsEnabled);
    // The running timer is what later becomes the game_end event when the controller is destroyed.
    EXPECT_EQ(c.analyticsController->timers.count("game_end"), 1u);
    EXPECT_FALSE(c.appAnalyticsEnabled);
    EXPECT_FALSE(c.appAnalyticsController->checking()) << "the platform's answer came back";
}

} // namespace
