// `toval scenes check` on a small data folder whose art files and scene go wrong in every way a name can.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/app/command_line.h"
#include "platform/app/engine_parts.h"
#include "platform/object/class_registry.h"

namespace toval {
namespace {

TEST(ScenesCheck, ReportsTheArtFilesProblemsAndEveryNameThatNamesNothing) {
    ClassRegistry registry;
    // Has to come before the check, as the scenes name engine components such as MeshDrawer,
    // Button and Animator.
    registerEngineClasses(registry);
    // A relative path, so the test must be run from the folder that holds "tests". It also begins
    // every reported path.
    const std::string data = "tests/platform/render/art_check";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(checkScenes(registry, data, out, err), 1);
    const std::string art = data + "/ui/sprites.json";
    const std::string shop = data + "/scenes/shop.json";
    EXPECT_EQ(err.str(),
              // The art files' own problems; a sprite or texture with one is left out of the art.
              art + ":5:20: Gem.paint[0].colour: unknown key\n" +                      //
                  art + ":5:19: Gem.paint[0]: needs either 'color' or 'gradient'\n" +  //
                  data + "/textures/slate.json:1:18: repaet: unknown key\n" +          //
                  shop +
                  ":6:78: object \"Rug\", component \"MeshDrawer\", field \"texture\": "  //
                  "there is no texture named \"checker\"\n" +                             //
                  shop +
                  ":7:64: object \"Crate\", component \"SoundSource\", field \"clip\": "  //
                  "there is no sound clip named \"tock\"\n" +                             //
                  shop +
                  ":8:78: object \"Wall\", component \"MeshDrawer\", field \"texture\": "  //
                  "there is no texture named \"slate\"\n" +                                //
                  shop +
                  ":11:76: object \"Price\", component \"Button\", field \"disabledSprite\": "
                  "there is no sprite named \"Gem\"\n" +
                  shop +
                  ":11:50: object \"Price\", component \"Button\", field \"pressedSprite\": "
                  "there is no sprite named \"Coins\"\n" +
                  shop +
                  ":12:43: object \"Shopkeeper\", component \"Animator\": field \"controller\": "
                  "there is no animation controller named \"wave\"\n" +
                  shop + ":13:21: objects[6]: there is no template named \"till\" (" + data +
                  "/templates/till.json)\n" + data +
                  "/scenes/yard.json:3:38: object \"Crate\", component \"MeshDrawer\": field \"mesh\": "
                  "\"boxx\" is not one of box, sphere, cylinder, cone, capsule, torus, disc, plane, quad, dome, "
                  "wedge\n");
    // The 4 counts files with errors, not messages: the sprites, the slate texture and both
    // scenes, which together give 11 messages.
    EXPECT_EQ(out.str(), "2 scenes, the sprites, 2 textures and 1 sound checked, 4 with errors\n");
}

}  // namespace
}  // namespace toval
