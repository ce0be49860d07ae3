/*
 * Runs one dependency check at a time on a worker and applies its answer from the frame loop.
 * EnableAppAnalytics fills pending_, update polls it and takes the status, and that future is the
 * only state the two share. The worker never touches the controller; appAnalyticsEnabled is
 * written in update alone.
 */
#include "game/services/AppAnalyticsController.hpp"

#include "engine/platform/Log.hpp"
#include "game/core/TitleController.hpp"
#include "game/services/InitEnvironmentDefaults.hpp"

namespace game {

AppAnalyticsController::AppAnalyticsController(TitleController& controller, DependencyCheck check)
    : controller_(controller), check_(std::move(check)) {}

AppAnalyticsController::DependencyStatus AppAnalyticsController::PlatformCheck() { return DependencyStatus::UnavailableMissing; }

const char* AppAnalyticsController::StatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void AppAnalyticsController::EnableAppAnalytics() {
    // checking() holds until update takes the answer, so a second call cannot overwrite pending_;
    // replacing a std::async future would block here until the old check ended.
    if (controller_.appAnalyticsEnabled || checking()) return;
    pending_ = std::async(std::launch::async, [check = check_] {
        InitEnvironmentDefaults::LowerThreadPriority();
        return check ? check() : DependencyStatus::UnavailableOther;
    });
}

void AppAnalyticsController::update(float) {
    if (!checking() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() empties the future, so checking() turns false and, after a failed check,
    // EnableAppAnalytics may start another.
    const DependencyStatus status = pending_.get();
    if (status == DependencyStatus::Available) {
        controller_.appAnalyticsEnabled = true;
        engine::Log::info("App analytics: dependencies available - collection on");
    } else {
        engine::Log::errorf("App analytics: could not resolve all dependencies: ", StatusName(status), " - staying off");
    }
}

void AppAnalyticsController::onDestroy() {
    // Waits without reading the status, so an answer arriving this late switches nothing on.
    if (checking()) pending_.wait();
}

} // namespace game
