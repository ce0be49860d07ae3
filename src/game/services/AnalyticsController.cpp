/*
 * Builds named events from default parameters plus the caller's own, logs them and hands them to
 * the sink if there is one. Everything is gated by one flag that EnableAnalytics sets; before
 * that, tracking calls and timers return without effect. Timed events take their start from a map
 * keyed by identifier and end up in the same TrackEvent as the plain ones. On destruction the
 * closing event is recorded first and the sink released after it.
 */
#include "game/services/AnalyticsController.hpp"

#include "engine/platform/Log.hpp"
#include "game/core/TitleController.hpp"
#include "game/i18n/I18n.hpp"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <string_view>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

namespace game {
namespace {

using engine::Log;
using P = AnalyticsController::ParamNames;

// The runtime platform's name as game-analytics services know them.
std::string platformName() {
    // Names without a match, such as "Android", pass through unchanged.
    const std::string_view sdl = SDL_GetPlatform();
    if (sdl == "Linux") return "LinuxPlayer";
    if (sdl == "Windows") return "WindowsPlayer";
    if (sdl == "Mac OS X") return "OSXPlayer";
    if (sdl == "iOS") return "IPhonePlayer";
    return std::string(sdl);
}

bool handheld() {
    const std::string_view sdl = SDL_GetPlatform();
    return sdl == "Android" || sdl == "iOS";
}

// The hardware's model where the system tells it (never the machine's or the user's name).
std::string deviceModel() {
    // This path exists on Linux only; where it cannot be opened or its first line is empty, the
    // model is "unknown".
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (product && std::getline(product, model) && !model.empty()) return model;
    return "unknown";
}

// Joins system name, release and machine, in the form "Linux 6.1.0 x86_64"; SDL's platform name
// stands in where uname is absent or fails.
std::string operatingSystem() {
#if defined(__unix__) || defined(__APPLE__)
    utsname names{};
    if (uname(&names) == 0) return std::string(names.sysname) + " " + names.release + " " + names.machine;
#endif
    return SDL_GetPlatform();
}

} // namespace

AnalyticsController::AnalyticsController(TitleController& controller, std::unique_ptr<AnalyticsSink> sink)
    : controller_(controller), sink_(std::move(sink)) {
    device_ = {{P::DEVICE_NAME, deviceModel()},
               {P::DEVICE_TYPE, handheld() ? "Handheld" : "Desktop"},
               {P::DEVICE_OS, operatingSystem()},
               {P::DEVICE_PLATFORM, platformName()}};
}

void AnalyticsController::EnableAnalytics() {
    if (isAnalyticsEnabled) return;
    // Must be set before the calls below: TrackEvent and StartTimer return at once while it is
    // false.
    isAnalyticsEnabled = true;
    if (sink_) sink_->StartSending();
    TrackEvent(EventNames::GAME_START);
    StartTimer(EventNames::GAME_END);
    controller_.analyticsEnabled = true;
    Log::info(sink_ ? "Analytics: on" : "Analytics: on - no collector configured, events are only logged");
}

void AnalyticsController::TrackEvent(const std::string& eventName) { TrackEvent(eventName, {}); }

void AnalyticsController::TrackEvent(const std::string& eventName, const EventParameters& parameters) {
    if (!isAnalyticsEnabled) return;
    AnalyticsEvent event{eventName, GetDefaultParameters()};
    // The caller's parameters come after the defaults. The queue writes parameters as a JSON
    // object, so there a repeated name ends up with the caller's value.
    event.parameters.insert(event.parameters.end(), parameters.begin(), parameters.end());
    std::string line = "Analytics event: " + eventName;
    for (const auto& [name, value] : event.parameters) line.append(" | ").append(name).append(": ").append(value);
    Log::info(line);
    // The event is moved away here, so the log line has to be built beforehand.
    if (sink_) sink_->Record(std::move(event));
}

void AnalyticsController::StartTimer(const std::string& identifier) {
    if (!isAnalyticsEnabled) return;
    // Starting a timer that already runs restarts it from now.
    timers[identifier] = now();
}

void AnalyticsController::TrackTimerEvent(const std::string& identifier, const std::string& eventName,
                                          const EventParameters& parameters) {
    if (!isAnalyticsEnabled) return;
    auto timer = timers.find(identifier);
    if (timer == timers.end()) return;
    const float seconds = std::chrono::duration<float>(now() - timer->second).count();
    // Ending the timer makes a second call with the same identifier do nothing until StartTimer
    // runs again. The elapsed time is taken first, since erasing invalidates the iterator.
    timers.erase(timer);
    auto [whole, exact] = FormatTimeSpent(seconds);
    EventParameters all = parameters;
    all.emplace_back(P::TIME_SPENT, std::move(whole));
    all.emplace_back(P::TIME_SPENT_FLOAT, std::move(exact));
    TrackEvent(eventName, all);
}

void AnalyticsController::TrackTimerEvent(const std::string& identifier, const std::string& eventName) {
    TrackTimerEvent(identifier, eventName, {});
}

EventParameters AnalyticsController::GetDefaultParameters() const {
    EventParameters parameters;
    parameters.reserve(device_.size() + 8);
    auto version = controller_.NewSettings.find("version");
    // Without a "version" setting the parameter is still present, as an empty string, so the order
    // and number of defaults stay the same.
    parameters.emplace_back(P::GAME_VERSION, version == controller_.NewSettings.end() ? "" : version->second);
    parameters.emplace_back(P::GAME_LANGUAGE, controller_.i18n().Language);
    parameters.emplace_back(P::TIME_STAMP, FormatTimeStamp(std::chrono::system_clock::now()));
    parameters.insert(parameters.end(), device_.begin(), device_.end());
    return parameters;
}

std::string AnalyticsController::FormatTimeStamp(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    // Hours 0 and 12 both show as 12, and 17 shows as 5; AM or PM is chosen from the 24-hour
    // value.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[40];
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                  hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
    return text;
}

std::pair<std::string, std::string> AnalyticsController::FormatTimeSpent(float seconds) {
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    const long whole = std::lrint(std::nearbyint(seconds));
    char exact[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // with a point whatever the locale: 2.5 seconds gives "2" and "2.5", 3.5 gives "4" and "3.5".
    auto end = std::to_chars(exact, exact + sizeof exact, seconds).ptr;
    return {std::to_string(whole), std::string(exact, end)};
}

void AnalyticsController::onDestroy() {
    // Records nothing if analytics was never enabled, as the timer started there is then missing.
    TrackTimerEvent(EventNames::GAME_END, EventNames::GAME_END,
                    {{P::QUIT_IN_MENU, controller_.analyticsQuitByButton ? "True" : "False"},
                     {P::LEVEL_ID, std::to_string(controller_.level)}});
    // The queue writes what is left and stops its worker before the controller goes.
    sink_.reset();
}

} // namespace game
