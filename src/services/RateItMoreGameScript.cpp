/*
 * Handles the rate button and checks its store account setting, which has no influence on the page
 * that is opened.
 */
#include "services/RateItMoreGameScript.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/share/share_system.h"

namespace toval {

void RateItMoreGameScript::describe(ClassBuilder<RateItMoreGameScript>& c) {
    c.field("AccountName", &RateItMoreGameScript::AccountName)
        .op("RateGames", &RateItMoreGameScript::RateGames)
        .check([](const RateItMoreGameScript& script) -> std::string {
            // An enum class can hold numbers that none of its names stand for, so the range is
            // tested as an int: 3 passes, 4 is reported.
            const int account = int(script.AccountName);
            if (account >= int(AccountValue::google) && account <= int(AccountValue::lg)) return {};
            return "AccountName: expected 0 (google), 1 (samsung), 2 (amazon) or 3 (lg), got " +
                   std::to_string(account);
        });
}

TOVAL_SCRIPT(RateItMoreGameScript);

void RateItMoreGameScript::RateGames() {
    // The scene change does not depend on the share system, so it happens even in a run that has
    // none.
    if (activeSceneName() == scenes::kExitPage) loadScene(scenes::kMainPage);
    if (ShareSystem* share = shareOf(engine())) share->urlOpener().open(share->storePages().game);
}

}  // namespace toval
