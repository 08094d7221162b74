// The version the game shows is the one written in the packaged settings.
#include <gtest/gtest.h>

#include "engine/Platform.h"
#include "engine/Settings.h"
#include "harness/TestApp.h"

TEST(AppVersion, IsTheVersionInThePackagedSettings) {
    testing_support::TestApp app;
    engine::Settings::Reload();
    EXPECT_EQ(engine::Platform::AppVersion(), engine::Settings::Main().GetString("app.version"));
}
