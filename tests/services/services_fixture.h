#pragma once
// Real frames of the engine with the services of a run: the simulated advert networks, the desktop share
// sheet and a URL opener that writes to the log.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ads/ads_system.h"
#include "platform/ads/house_advert.h"
#include "platform/ads/simulated_admob.h"
#include "platform/ads/simulated_max.h"
#include "platform/settings/shipped_settings.h"
#include "platform/share/share_system.h"
#include "platform/ui/widgets.h"
#include "services/services.h"
#include "support/game_fixture.h"
#include "support/temp_file.h"

namespace toval::test {

class ServicesTest : public GameFixture {
protected:
    // The game's own data: the advert and the share sheet are built from its templates.
    void SetUp() override { makeEngine(SceneCatalogue::defaultDataFolder()); }
    void startServices(const Settings& settings) { addServiceSystems(engine(), settings, UrlOpening::Log); }

    SimulatedAdMob& admob() { return dynamic_cast<SimulatedAdMob&>(adsOf(engine())->admob()); }
    SimulatedMax& max() { return dynamic_cast<SimulatedMax&>(adsOf(engine())->max()); }

    void runSeconds(float seconds) { frames(int(std::ceil(seconds * 60.0f - 1e-3f))); }

    std::string labelOf(const std::string& object) {
        SceneObject* found = engine().find(object);
        const Label* label = found ? found->get<Label>() : nullptr;
        return label ? label->text : "<no label on " + object + ">";
    }
};

}  // namespace toval::test
