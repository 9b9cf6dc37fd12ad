#pragma once
// Controllers shared by the animation tests, loaded through the real JSON loader.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>

#include "platform/anim/animator_controller.h"

namespace toval::test {

// The bow: at rest until a shot pulls the string back; "backTrigger" lets it go at any time.
inline constexpr std::string_view kBowController = R"({
  "default": "Idle",
  "states": [
    { "name": "Idle", "length": 1,
      "keys": { "position": [ { "t": 0, "value": [0, 0, 0] } ],
                "rotation": [ { "t": 0, "value": [0, 0, 0] } ] } },
    { "name": "BowString", "length": 0.5,
      "keys": { "position": [ { "t": 0, "value": [0, 0, 0] }, { "t": 0.5, "value": [0, 0, -0.06] } ],
                "rotation": [ { "t": 0, "value": [0, 0, 0] }, { "t": 0.5, "value": [-4, 0, 0] } ] } }
  ],
  "transitions": [
    { "from": "Idle", "to": "BowString", "trigger": "hitTrigger" },
    { "from": "BowString", "to": "Idle", "trigger": "backTrigger" }
  ]
})";

inline std::shared_ptr<const AnimatorController> loadController(std::string_view text) {
    auto result = AnimatorController::fromJson(nlohmann::json::parse(text), "test.json");
    EXPECT_TRUE(result.ok()) << result.error;
    return result.controller;
}

}  // namespace toval::test
