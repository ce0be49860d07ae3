// The analytics controller: consent gating, the default parameters, timers and their rounding,
// and the events the game sends at its places (level start, game over, leaving, quitting).
#include "engine/scene/Scene.hpp"
#include "game/core/TitleController.hpp"
#include "game/i18n/I18n.hpp"
#include "game/services/AnalyticsController.hpp"
#include "support/LevelFakes.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace game;
using A = AnalyticsController;

namespace {

// Held through a shared_ptr by both the sink and the test, so the events can still be read after
// the controller and its sink are gone. The last test needs this for the event sent at tear-down.
struct Recorded {
    std::vector<AnalyticsEvent> events;
    bool sending = false;
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : events) n.push_back(e.name);
        return n;
    }
};

// Stands in for the real sink: it keeps events in the order they arrive and notes that sending was
// switched on, without any thread or network.
class RecordingSink : public AnalyticsSink {
public:
    explicit RecordingSink(std::shared_ptr<Recorded> to) : to_(std::move(to)) {}
    void Record(AnalyticsEvent event) override { to_->events.push_back(std::move(event)); }
    void StartSending() override { to_->sending = true; }

private:
    std::shared_ptr<Recorded> to_;
};

std::string param(const AnalyticsEvent& e, const std::string& name) {
    for (const auto& [n, v] : e.parameters) {
        if (n == name) return v;
    }
    return "<none>";
}

// The order of the members matters: the folder must exist before the controller's storage is built
// on it, and the scene and recorded before analytics, whose initializer uses both. The sink holds
// its own share of recorded, so events sent while the scene is torn down still have a place to go.
struct Rig {
    test::TempFolder data;
    engine::Scene scene;
    TitleController& controller =
        scene.root().addChild("controller").addComponent<TitleController>(engine::Storage(data.path()), test::englishTable());
    std::shared_ptr<Recorded> recorded = std::make_shared<Recorded>();
    AnalyticsController& analytics = scene.root().addChild("analytics").addComponent<AnalyticsController>(
        controller, std::make_unique<RecordingSink>(recorded));
    A::Clock::time_point t{};

    Rig() {
        // Timers read this clock instead of the real one, so time passes only through advance().
        // The lambda keeps a pointer to this Rig, which therefore must stay where it was built.
        analytics.now = [this] { return t; };
        controller.analyticsController = analytics;
    }
    // The cast is needed because a duration in fractional seconds does not convert by itself to
    // the clock's whole ticks.
    void advance(double seconds) { t += std::chrono::duration_cast<A::Clock::duration>(std::chrono::duration<double>(seconds)); }
};

// Consent is a gate and not a delay: what is asked for before it is dropped, and EnableAnalytics
// does not catch up on it afterwards.
TEST(AnalyticsControllerTest, NothingIsRecordedOrTimedBeforeConsent) {
    Rig rig;
    test::LogCapture log;
    rig.analytics.StartTimer("level_quit");
    rig.analytics.TrackEvent("level_start", {{"level_id", "1"}});
    rig.analytics.TrackEvent("game_start");
    rig.analytics.TrackTimerEvent("level_quit", "level_quit");
    EXPECT_TRUE(rig.recorded->events.empty());
    EXPECT_TRUE(rig.analytics.timers.empty()) << "no timer runs before consent";
    EXPECT_FALSE(rig.recorded->sending);
    EXPECT_FALSE(rig.controller.analyticsEnabled);
    EXPECT_FALSE(log.has("Analytics event")) << "dropped without a message";

    rig.analytics.EnableAnalytics();
    EXPECT_TRUE(rig.recorded->sending);
    EXPECT_TRUE(rig.controller.analyticsEnabled);
    // One game_start and not two: this is the one EnableAnalytics sends itself, while the one
    // tracked before consent stays lost.
    ASSERT_EQ(rig.recorded->names(), std::vector<std::string>{"game_start"});
    // Switching on also starts the timer that later gives game_end its time_spent.
    EXPECT_EQ(rig.analytics.timers.count("game_end"), 1u);
    EXPECT_EQ(rig.analytics.timers.count("level_quit"), 0u) << "the timer asked for before consent never started";
    rig.analytics.EnableAnalytics();
    EXPECT_EQ(rig.recorded->events.size(), 1u) << "switched on once";
}

// The order is checked as well as the values, because the log line and the sink both show the
// parameters in this order: the defaults first, the caller's last.
TEST(AnalyticsControllerTest, EveryEventCarriesTheDefaultParametersInOrderThenItsOwn) {
    Rig rig;
    rig.controller.NewSettings["version"] = "2.6.3";
    rig.controller.i18n().Language = "en";
    rig.analytics.EnableAnalytics();
    test::LogCapture log;
    rig.analytics.TrackEvent("level_start", {{"level_id", "3"}, {"level_day", "1"}});
    // The first recorded event is game_start from EnableAnalytics, so the one under test is the
    // last. The reference holds only while nothing more is recorded, since a growing vector may
    // move its events.
    const AnalyticsEvent& e = rig.recorded->events.back();
    std::vector<std::string> names;
    for (const auto& [n, v] : e.parameters) names.push_back(n);
    // The time stamp, device name and system differ from run to run, so only their places in the
    // list are checked and not their values.
    const std::vector<std::string> expected = {"game_version", "game_language", "time_stamp", "device_name", "device_type",
                                               "device_os", "device_platform", "level_id", "level_day"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(param(e, "game_version"), "2.6.3");
    EXPECT_EQ(param(e, "game_language"), "en");
    EXPECT_EQ(param(e, "device_platform"), "LinuxPlayer");
    EXPECT_EQ(param(e, "device_type"), "Desktop");
    EXPECT_EQ(param(e, "level_id"), "3");
    // The line is checked in two pieces, its beginning and its end, because the parameters between
    // them depend on the machine and the time.
    EXPECT_TRUE(log.has("Analytics event: level_start | game_version: 2.6.3 | game_language: en"));
    EXPECT_TRUE(log.has("| level_id: 3 | level_day: 1"));
}

TEST(AnalyticsControllerTest, TheTimeStampAndTheTimeSpentAreWrittenTheEnUsWay) {
    std::tm local{};
    // A tm counts years from 1900 and months from 0, so month 11 is December.
    local.tm_year = 2026 - 1900, local.tm_mon = 11, local.tm_mday = 24, local.tm_hour = 17, local.tm_min = 5, local.tm_sec = 9;
    // With -1, mktime works out daylight saving itself. It reads the fields as local time, so the
    // expected text holds in any time zone as long as FormatTimeStamp writes local time too.
    local.tm_isdst = -1;
    EXPECT_EQ(A::FormatTimeStamp(std::chrono::system_clock::from_time_t(std::mktime(&local))), "12/24/2026 5:05:09 PM");
    // Hour 0 must be written as 12 AM on the twelve-hour clock, not as 0.
    local.tm_hour = 0;
    EXPECT_EQ(A::FormatTimeStamp(std::chrono::system_clock::from_time_t(std::mktime(&local))), "12/24/2026 12:05:09 AM");

    struct Case {
        float seconds;
        const char* whole;
        const char* exact;
    };
    // 12.5 and 13.5 show the rule for halves: they go to the even neighbours 12 and 14, and 0.5
    // goes to 0. Rounding halves up would give 13, 14 and 1. The exact text is the short one: 0.4f
    // is written as 0.4, without the digits of its binary value, and 60 without a decimal point.
    const Case cases[] = {{12.5f, "12", "12.5"}, {13.5f, "14", "13.5"}, {0.4f, "0", "0.4"},
                          {2.75f, "3", "2.75"},  {60.f, "60", "60"},    {0.5f, "0", "0.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        auto [whole, exact] = A::FormatTimeSpent(c.seconds);
        EXPECT_EQ(whole, c.whole) << "whole seconds, halves to even";
        EXPECT_EQ(exact, c.exact);
    }
}

// A timer event is sent only while its timer runs, and sending it uses the timer up. That is how
// winning, failing and quitting can share one timer and still give a single event per start.
TEST(AnalyticsControllerTest, EachTimerEndsWithAtMostOneEvent) {
    struct Step {
        enum { Start, Track } kind;
        const char* timer;
        const char* event;
        double after; // seconds passed before the step
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> sent; // event:time_spent
    };
    // In the restart case the starts are at 0 and 10 s and the end at 23.5 s: 13.5 s count from
    // the later start and round to 14. In the last case the timers start at 0 and 1 s and end at 2
    // and 3 s, so each reports 2.
    const std::vector<Case> cases = {
        {"a start and its end", {{Step::Start, "level_quit", "", 0}, {Step::Track, "level_quit", "level_win", 12.5}},
         {"level_win:12"}},
        {"after a win no quit for the same start",
         {{Step::Start, "level_quit", "", 0}, {Step::Track, "level_quit", "level_win", 3}, {Step::Track, "level_quit", "level_quit", 1}},
         {"level_win:3"}},
        {"after a quit no game over", {{Step::Start, "level_quit", "", 0}, {Step::Track, "level_quit", "level_quit", 2}, {Step::Track, "level_quit", "level_fail", 1}},
         {"level_quit:2"}},
        {"no start, nothing", {{Step::Track, "tutorial_quit", "tutorial_done", 5}}, {}},
        {"a restart replaces the earlier start",
         {{Step::Start, "level_quit", "", 0}, {Step::Start, "level_quit", "", 10}, {Step::Track, "level_quit", "level_fail", 13.5}},
         {"level_fail:14"}},
        {"timers are apart",
         {{Step::Start, "tutorial_quit", "", 0}, {Step::Start, "level_quit", "", 1}, {Step::Track, "tutorial_quit", "tutorial_done", 1},
          {Step::Track, "level_quit", "level_quit", 1}},
         {"tutorial_done:2", "level_quit:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.analytics.EnableAnalytics();
        // Removes the game_start that switching on has just recorded, so that only the events of
        // the steps are compared.
        rig.recorded->events.clear();
        for (const Step& s : c.steps) {
            rig.advance(s.after);
            if (s.kind == Step::Start) rig.analytics.StartTimer(s.timer);
            else rig.analytics.TrackTimerEvent(s.timer, s.event, {{"level_id", "1"}});
        }
        std::vector<std::string> sent;
        for (const auto& e : rig.recorded->events) sent.push_back(e.name + ":" + param(e, "time_spent"));
        EXPECT_EQ(sent, c.sent);
        for (const auto& e : rig.recorded->events) EXPECT_EQ(param(e, "level_id"), "1") << "the caller's parameters stay";
        // Holds in each case, whether the timer was used up by an event or never started.
        EXPECT_EQ(rig.analytics.timers.count("level_quit"), 0u);
    }
}

TEST(AnalyticsControllerTest, TheGameOverAsksForItsTimerEventAndQuittingSendsGameEnd) {
    struct Case {
        bool byButton;
        const char* quitInMenu;
    };
    for (const Case c : {Case{true, "True"}, Case{false, "False"}}) {
        SCOPED_TRACE(c.quitInMenu);
        // Made outside the inner block because game_end is sent when the level rig is destroyed,
        // and is read after that.
        auto recorded = std::make_shared<Recorded>();
        {
            test::LevelRig level;
            TitleController& controller = level.controller;
            auto& analytics = level.scene.root().addChild("analytics").addComponent<AnalyticsController>(
                controller, std::make_unique<RecordingSink>(recorded));
            analytics.EnableAnalytics();
            controller.level = 2;
            analytics.StartTimer("level_quit");
            controller.levelDay = 4;
            controller.startRoutine(controller.GameOverAnimation("GOParanoia"));
            level.step();
            // The game over hands its request to the fake level, which writes it down as text. It
            // does not reach the real controller built here, so no level_fail is among the
            // recorded events below.
            EXPECT_TRUE(level.level.called("track level_quit level_fail level_id=2 level_end_key=GOParanoia level_day=4"));
            // Read only at tear-down, where it decides the quit_in_menu text, so it is enough to
            // set it last.
            controller.analyticsQuitByButton = c.byButton;
        }
        // The level_quit timer is still running when the rig goes; a running timer sends nothing
        // by itself.
        ASSERT_EQ(recorded->names(), (std::vector<std::string>{"game_start", "game_end"}));
        const AnalyticsEvent& end = recorded->events.back();
        EXPECT_EQ(end.name, "game_end");
        EXPECT_EQ(param(end, "quit_in_menu"), c.quitInMenu);
        EXPECT_EQ(param(end, "level_id"), "2");
        // This controller keeps its own clock, so the time differs per run and only its presence
        // can be checked.
        EXPECT_NE(param(end, "time_spent"), "<none>");
    }
}

} // namespace
