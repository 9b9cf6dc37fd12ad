#pragma once
// Real frames of the engine with the services of a run: the simulated advert networks, the desktop share
// sheet and a URL opener that writes to the log.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ads/ads_system.h"
#include "platform/ads/house_advert.h"
#include "platform/ads/simulated_admob.h"
#include "platform/ads/simulated_max.h"
#include "platform/settings/settings.h"
#include "platform/share/share_system.h"
#include "platform/ui/widgets.h"
#include "services/services.h"
#include "support/engine_fixture.h"
#include "support/probe.h"

namespace toval::test {

inline std::string shippedSettingsPath() {
    return Settings::defaultsPath(std::string(TOVAL_SOURCE_DIR) + "/data");
}

// A failed load marks the test as failed without stopping it, and the caller carries on with
// default-constructed Settings.
inline Settings shippedSettings() {
    std::string error;
    std::optional<Settings> settings = Settings::load(shippedSettingsPath(), error);
    if (!settings) ADD_FAILURE() << error;
    return settings.value_or(Settings{});
}

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    // The path is built from the running test's name, so a second TempFolder in the same test
    // would wipe the first. Names of parameterised tests contain slashes, which become nested
    // folders. Clearing first drops what an aborted run left behind.
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("toval-services-" + std::string(test->test_suite_name()) + "-" + test->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path() const { return path_.string(); }
    // Overwrites an earlier file of that name. The temporary stream closes within its statement,
    // so the text is written out before the path is returned.
    std::string write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

class ServicesTest : public EngineFixture {
protected:
    // The game's own data: the advert and the share sheet are built from its templates.
    void SetUp() override { makeEngine(SceneCatalogue::defaultDataFolder()); }
    void startServices(const Settings& settings) { addServiceSystems(engine(), settings, UrlOpening::Log); }

    SimulatedAdMob& admob() { return dynamic_cast<SimulatedAdMob&>(adsOf(engine())->admob()); }
    SimulatedMax& max() { return dynamic_cast<SimulatedMax&>(adsOf(engine())->max()); }

    // Rounds up to whole frames, 60 to a second: 0.51 gives 30.6, so 31 frames. Taking off 0.001
    // first keeps float noise just above a whole number from adding a frame.
    void runSeconds(float seconds) { frames(int(std::ceil(seconds * 60.0f - 1e-3f))); }

    std::string labelOf(const std::string& object) {
        SceneObject* found = engine().find(object);
        const Label* label = found ? found->get<Label>() : nullptr;
        return label ? label->text : "<no label on " + object + ">";
    }
};

}  // namespace toval::test
