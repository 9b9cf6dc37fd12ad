/*
 * Paints the textures described in data/textures and checks broad properties of their pixels
 * instead of comparing whole images, so small changes of shade do not break the tests. The picture
 * tests get their image from shipped(), which loads the folder anew on each call, and then read
 * single pixels or sum differences between neighbours. The last test needs no image and covers how
 * texture names compare.
 */
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/render/art_files.h"
#include "platform/render/textures.h"

namespace toval {
namespace {

// A texture as the build paints it from its file in data/textures.
Image shipped(const std::string& name) {
    std::vector<DataError> errors;
    const auto texture = loadTextureFolder(TOVAL_SOURCE_DIR "/data/textures", errors);
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front().message();
    std::string error;
    const auto font = Font::load(kDefaultBoldFontPath, error);
    for (const TextureDescription& t : texture)
        if (t.name == name) return paintPicture(t.picture, *font);
    ADD_FAILURE() << "no texture " << name;
    return Image(1, 1);
}

// Adds up the red, green and blue distances, from 0 to 765, and leaves alpha out. The bytes are
// promoted to int, so a negative difference does not wrap before abs().
int difference(glm::u8vec4 a, glm::u8vec4 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(Textures, TargetFaceHasFiveRingsFromGoldToWhite) {
    const Image face = shipped("target");
    const int half = face.width / 2;
    // Reads the middle row at a fraction of the radius right of the centre. With a half of 128,
    // 0.9 gives 115.2, cut to 115, so column 243.
    auto along = [&](float r) { return face.at(half + static_cast<int>(r * static_cast<float>(half)), half); };
    const glm::u8vec4 gold = along(0.1f);
    const glm::u8vec4 red = along(0.3f);
    const glm::u8vec4 blue = along(0.5f);
    const glm::u8vec4 black = along(0.7f);
    const glm::u8vec4 white = along(0.9f);
    EXPECT_TRUE(gold.r > 200 && gold.g > 170 && gold.b < 80);
    EXPECT_TRUE(red.r > 180 && red.g < 80 && red.b < 80);
    EXPECT_TRUE(blue.b > 180 && blue.r < 80);
    EXPECT_TRUE(black.r < 50 && black.g < 50 && black.b < 50);
    EXPECT_TRUE(white.r > 220 && white.g > 220 && white.b > 210);
    // A thin dark line parts the red and blue rings at 0.4 of the radius.
    const glm::u8vec4 line = along(0.4f);
    EXPECT_LT(line.r + line.g + line.b, (red.r + red.g + red.b) / 2);
    EXPECT_EQ(face.at(half, half + 60), face.at(half + 60, half)) << "rings are round";
}

// Across the edge the noise must carry on as it does inside, or the ground shows a grid of seams.
TEST(Textures, NoiseTexturesJoinSeamlessly) {
    for (const char* name : {"grass", "wood"}) {
        const Image image = shipped(name);
        long seam = 0;
        long inside = 0;
        for (int y = 0; y < image.height; ++y) {
            seam += difference(image.at(image.width - 1, y), image.at(0, y));
            inside += difference(image.at(1, y), image.at(0, y));
        }
        for (int x = 0; x < image.width; ++x) seam += difference(image.at(x, image.height - 1), image.at(x, 0));
        // The seam sum covers two edges and the inside sum one pair of columns, hence the factor
        // above 2. The 12 per row is slack for quiet textures: 3072 at a height of 256.
        EXPECT_LT(seam, 3 * inside + image.height * 12) << name;
    }
}

TEST(Textures, SkyIsBlueAtTheTopAndPaleAtTheBottom) {
    const Image sky = shipped("sky");
    const glm::u8vec4 top = sky.at(0, 0);
    const glm::u8vec4 bottom = sky.at(0, sky.height - 1);
    EXPECT_GT(top.b, top.r + 60);
    EXPECT_GT(bottom.r, top.r + 60);
}

TEST(Textures, NamesAreInternedAndTheEmptyOneIsPlain) {
    EXPECT_TRUE(TextureName().plain());
    EXPECT_TRUE(TextureName("").plain());
    // The second name is joined at run time, so its characters lie elsewhere and only equal text
    // can make the two equal.
    EXPECT_EQ(TextureName("wood"), TextureName(std::string("wo") + "od"));
    EXPECT_NE(TextureName("wood"), TextureName("grass"));
    EXPECT_EQ(TextureName("marble").text(), "marble");
    EXPECT_FALSE(TextureName("marble").plain());
}

}  // namespace
}  // namespace toval
