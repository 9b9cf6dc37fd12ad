/*
 * Hands the arguments and the game's definition to the engine's command-line runner.
 */
#include "app/game.h"

int main(int argc, char** argv) {
    return toval::runCommandLine(argc, argv, toval::gameDefinition());
}
