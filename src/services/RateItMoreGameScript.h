#pragma once
// The rate button: opens the game's page in the store, leaving the exit page for the main page first.

#include "platform/object/script.h"

namespace toval {

class RateItMoreGameScript : public Script {
public:
    // The store account the build is for; every account opens the same page.
    enum class AccountValue { google = 0, samsung = 1, amazon = 2, lg = 3 };

    AccountValue AccountName = AccountValue::google;

    static void describe(ClassBuilder<RateItMoreGameScript>& c);

    void RateGames();
};

}  // namespace toval
