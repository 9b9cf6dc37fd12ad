/*
 * Forms each level's record key by prefixing the level name, which is used unchanged.
 */
#include "navigation/keys/player_keys.h"

namespace toval::playerKeys {

std::string bestStarsKey(std::string_view levelName) {
    return "bestStars_" + std::string(levelName);
}

}  // namespace toval::playerKeys
