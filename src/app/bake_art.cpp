// Paints the game's art while the game builds, into the files it reads at start: bake_art DATA_FOLDER OUT_FOLDER
#include <iostream>

#include "platform/render/art_baker.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bake_art DATA_FOLDER OUT_FOLDER\n";
        return 2;
    }
    return toval::bakeArt(argv[1], argv[2], std::cerr) ? 0 : 1;
}
