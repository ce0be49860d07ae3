// The start-up services: the "C" number texts whatever the system's locale, and the app platform's
// analytics whose dependency check answers on a worker and is applied on the game thread.
#include "engine/scene/Scene.hpp"
#include "game/core/TitleController.hpp"
#include "game/services/AppAnalyticsController.hpp"
#include "game/services/InitEnvironmentDefaults.hpp"
#include "support/LevelFakes.hpp"
#include "support/LocalServer.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <sstream>

using namespace game;

namespace {

// The locale belongs to the whole process, so this test first sets one with a decimal comma and
// then checks that Apply puts it right for C functions and C++ streams alike.
TEST(StartUpServicesTest, NumbersAreWrittenAndReadWithAPointUnderACommaLocale) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine (scripts/install-deps.sh test generates it)";
    }
    std::locale::global(std::locale("de_DE.UTF-8"));
    // Without this check the rest could pass simply because the comma locale had never taken
    // effect.
    ASSERT_EQ(std::to_string(0.5), "0,500000") << "the comma locale is in force";

    InitEnvironmentDefaults::EnsureLoaded();
    InitEnvironmentDefaults::Apply();
    EXPECT_TRUE(InitEnvironmentDefaults::loaded());
    EXPECT_EQ(std::to_string(12.5f), "12.500000");
    EXPECT_FLOAT_EQ(std::strtof("12.5", nullptr), 12.5f);
    // A stream takes the global locale when it is built, so it has to be made after Apply.
    std::ostringstream stream;
    stream << 1234.5;
    EXPECT_EQ(stream.str(), "1234.5") << "no grouping, a point";
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 3.25);
    EXPECT_STREQ(text, "3.25");
}

// The check is held back on its worker until release is set, which lets the test look at the state
// in between without depending on timing.
TEST(StartUpServicesTest, TheAppPlatformsAnswerIsAppliedOnTheGameThread) {
    using S = AppAnalyticsController::DependencyStatus;
    struct Case {
        S status;
        bool enabled;
        const char* line;
    };
    const Case cases[] = {
        {S::Available, true, "App analytics: dependencies available - collection on"},
        {S::UnavailableUpdaterequired, false, "could not resolve all dependencies: UnavailableUpdaterequired - staying off"},
        {AppAnalyticsController::PlatformCheck(), false, "UnavailableMissing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        test::LevelRig rig;
        // Atomic because the worker reads it while the test's thread writes it.
        std::atomic<bool> release{false};
        auto& app = rig.scene.root().addChild("app").addComponent<AppAnalyticsController>(rig.controller, [&] {
            while (!release) std::this_thread::yield();
            return c.status;
        });
        test::LogCapture log;
        app.EnableAppAnalytics();
        rig.step(3);
        EXPECT_TRUE(app.checking()) << "the game goes on while the check runs";
        EXPECT_FALSE(rig.controller.appAnalyticsEnabled);
        release = true;
        // The wait itself has to step the game, because the worker's answer is applied during a
        // frame and checking() would otherwise stay true.
        ASSERT_TRUE(test::eventually([&] { rig.step(); return !app.checking(); }, 5));
        EXPECT_EQ(rig.controller.appAnalyticsEnabled, c.enabled);
        EXPECT_TRUE(log.has(c.line));
        EXPECT_EQ(log.errors.size(), c.enabled ? 0u : 1u);
    }
}

} // namespace
