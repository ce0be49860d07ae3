#pragma once
// Named game events with their parameters and timings, recorded once the player has passed the
// consent step; until EnableAnalytics nothing is recorded and no timer runs. Each event carries the
// default parameters (version, language, time stamp, device) and goes to the sink: the queue file
// and collector of services.json (AnalyticsQueue), or nowhere when none is configured. The
// "game_end" event is recorded when the component goes with the game, at quit.
#include "engine/scene/Component.hpp"
#include "game/services/AnalyticsQueue.hpp"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace game {

class TitleController;

class AnalyticsController : public engine::Component {
public:
    struct EventNames {
        static constexpr const char* GAME_START = "game_start";
        static constexpr const char* GAME_END = "game_end";
        static constexpr const char* TUTORIAL_START = "tutorial_start";
        static constexpr const char* TUTORIAL_QUIT = "tutorial_quit";
        static constexpr const char* TUTORIAL_DONE = "tutorial_done";
        static constexpr const char* LEVEL_START = "level_start";
        static constexpr const char* LEVEL_QUIT = "level_quit";
        static constexpr const char* LEVEL_WIN = "level_win";
        static constexpr const char* LEVEL_FAIL = "level_fail";
    };
    struct ParamNames {
        static constexpr const char* TIME_STAMP = "time_stamp";
        static constexpr const char* GAME_LANGUAGE = "game_language";
        static constexpr const char* GAME_VERSION = "game_version";
        static constexpr const char* DEVICE_NAME = "device_name";
        static constexpr const char* DEVICE_OS = "device_os";
        static constexpr const char* DEVICE_PLATFORM = "device_platform";
        static constexpr const char* DEVICE_TYPE = "device_type";
        static constexpr const char* QUIT_IN_MENU = "quit_in_menu";
        static constexpr const char* TIME_SPENT = "time_spent";
        static constexpr const char* TIME_SPENT_FLOAT = "time_spent_float";
        static constexpr const char* LEVEL_ID = "level_id";
        static constexpr const char* TUTORIAL_STEP = "tutorial_step";
        static constexpr const char* LEVEL_DAY = "level_day";
        static constexpr const char* LEVEL_END_KEY = "level_end_key";
    };
    using Clock = std::chrono::steady_clock;

    // Events go to `sink`; none: they are only logged.
    AnalyticsController(TitleController& controller, std::unique_ptr<AnalyticsSink> sink);

    bool isAnalyticsEnabled = false;
    std::map<std::string, Clock::time_point> timers;
    // The timers' clock (tests set their own).
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    // Switches recording on (once): the sink starts sending, "game_start", the "game_end" timer,
    // TitleController.analyticsEnabled.
    void EnableAnalytics();
    void TrackEvent(const std::string& eventName);
    void TrackEvent(const std::string& eventName, const EventParameters& parameters);
    void StartTimer(const std::string& identifier);
    // Event `eventName` with "time_spent" (whole seconds, halves to even) and "time_spent_float"
    // since StartTimer(identifier), which it ends; nothing without that timer.
    void TrackTimerEvent(const std::string& identifier, const std::string& eventName, const EventParameters& parameters);
    void TrackTimerEvent(const std::string& identifier, const std::string& eventName);
    // "game_version", "game_language", "time_stamp", "device_name", "device_type", "device_os",
    // "device_platform", in this order.
    EventParameters GetDefaultParameters() const;

    // "12/24/2026 5:29:54 PM": the local date and time as en-US writes it.
    static std::string FormatTimeStamp(std::chrono::system_clock::time_point at);
    // The elapsed seconds as "time_spent" and "time_spent_float" write them.
    static std::pair<std::string, std::string> FormatTimeSpent(float seconds);

protected:
    void onDestroy() override;

private:
    TitleController& controller_;
    std::unique_ptr<AnalyticsSink> sink_;
    EventParameters device_; // the four device parameters, read once
};

} // namespace game
