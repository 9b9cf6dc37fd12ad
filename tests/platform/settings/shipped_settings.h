#pragma once
// The settings the game ships, as tests start from them.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/settings/settings.h"

namespace toval::test {

inline std::string shippedSettingsPath() {
    return Settings::defaultsPath(std::string(TOVAL_SOURCE_DIR) + "/data");
}

inline Settings shippedSettings() {
    std::string error;
    std::optional<Settings> settings = Settings::load(shippedSettingsPath(), error);
    if (!settings) ADD_FAILURE() << error;
    return settings.value_or(Settings{});
}

}  // namespace toval::test
