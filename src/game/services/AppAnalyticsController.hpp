#pragma once
// The app platform's own analytics, switched on with the game's. EnableAppAnalytics asks the
// platform to check its dependencies in the background; the answer is applied on the game thread:
// available, the platform's collection is on and TitleController.appAnalyticsEnabled set; anything
// else is logged with its status and the service stays off. A desktop build has no such service:
// its check answers UnavailableMissing.
#include "engine/scene/Component.hpp"

#include <functional>
#include <future>
#include <optional>

namespace game {

class TitleController;

class AppAnalyticsController : public engine::Component {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                                  UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating, UnavailableOther };
    using DependencyCheck = std::function<DependencyStatus()>;

    // `check` runs on a worker; the platform's own by default.
    explicit AppAnalyticsController(TitleController& controller, DependencyCheck check = PlatformCheck);

    void EnableAppAnalytics();
    // A check was asked for and its answer has not arrived yet.
    bool checking() const { return pending_.valid(); }

    static DependencyStatus PlatformCheck();
    static const char* StatusName(DependencyStatus status);

protected:
    void update(float dt) override;
    void onDestroy() override;

private:
    TitleController& controller_;
    DependencyCheck check_;
    std::future<DependencyStatus> pending_;
};

} // namespace game
