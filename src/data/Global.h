// Application-wide constants and settings.
#pragma once

#include <string>

class Global {
public:
    static constexpr float SCREEN_WIDTH = 7.2f;
    static constexpr float SCREEN_HEIGHT = 12.8f;
    static constexpr float SCREEN_HALF_WIDTH = 3.6f;
    static constexpr float SCREEN_HALF_HEIGHT = 6.4f;
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr float FRAME_DELTA_TIME = 1.0f / 60.0f;
    // Time scale x FRAME_DELTA_TIME: the step of per-frame animations.
    static float FRAME_DELTA_TIME_FOR_SCALE();

    // The application identifier, read from the settings once.
    static const std::string& PACKAGE_NAME();
    // The store's page of this application, and of the maker's other games.
    static const std::string& MARKET_URL();
    static const std::string& MARKET_DEV_URL();
    // The support mail address.
    static const std::string& CS_MAIL();
};
