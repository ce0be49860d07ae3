// Both analytics services switched on together, each unless already on; only ever after consent.
#include "game/core/TitleController.hpp"
#include "game/services/AnalyticsController.hpp"
#include "game/services/AppAnalyticsController.hpp"

namespace game {

void TitleController::EnableAnalyticsServices() {
    if (!appAnalyticsEnabled) {
        if (AppAnalyticsController* app = appAnalyticsController.get()) app->EnableAppAnalytics();
    }
    if (!analyticsEnabled) {
        if (AnalyticsController* analytics = analyticsController.get()) analytics->EnableAnalytics();
    }
}

} // namespace game
