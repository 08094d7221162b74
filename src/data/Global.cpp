// Application-wide constants and settings.
#include "data/Global.h"

#include "engine/Clock.h"
#include "engine/Settings.h"

float Global::FRAME_DELTA_TIME_FOR_SCALE() {
    return engine::Clock::Main().TimeScale() * FRAME_DELTA_TIME;
}

const std::string& Global::PACKAGE_NAME() {
    static const std::string name = engine::Settings::Main().GetString("app.package_name");
    return name;
}

const std::string& Global::MARKET_URL() {
    static const std::string url =
        engine::Settings::Main().GetString("app.market_base") + "/store/apps/details?id=" + PACKAGE_NAME();
    return url;
}

const std::string& Global::MARKET_DEV_URL() {
    static const std::string url =
        engine::Settings::Main().GetString("app.market_base") +
        "/store/apps/dev?id=" + engine::Settings::Main().GetString("app.developer_id");
    return url;
}

const std::string& Global::CS_MAIL() {
    static const std::string mail = engine::Settings::Main().GetString("app.support_mail");
    return mail;
}
