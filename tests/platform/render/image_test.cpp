// The mipmap levels the renderer makes itself must hold what the GL driver would have made.
#include <gtest/gtest.h>

#include "platform/render/image.h"

namespace toval {
namespace {

Image picture(int width, int height, std::initializer_list<std::uint8_t> reds) {
    Image image(width, height);
    std::size_t i = 0;
    for (const std::uint8_t red : reds) {
        image.pixels[i * 4] = red;
        image.pixels[i * 4 + 3] = 255;
        ++i;
    }
    return image;
}

TEST(Halved, EachPixelIsTheMeanOfRowPairsRoundedHalfUp) {
    const struct {
        const char* what;
        Image from;
        int width, height;
        std::vector<std::uint8_t> reds;
    } cases[] = {
        // (0+1+1)/2 = 1 and (0+0+1)/2 = 0, then (1+0+1)/2 = 1: the mean of all four rounded once would be 0.
        {"rounded by pairs", picture(2, 2, {0, 1, 0, 0}), 1, 1, {1}},
        {"row pairs before columns", picture(2, 2, {37, 255, 144, 195}), 1, 1, {158}},
        {"a row", picture(4, 1, {10, 20, 200, 201}), 2, 1, {15, 201}},
        {"a column", picture(1, 4, {10, 20, 200, 201}), 1, 2, {15, 201}},
        {"a corner of a larger picture", picture(4, 2, {0, 4, 100, 100, 8, 12, 100, 100}), 2, 1, {6, 100}},
    };
    for (const auto& c : cases) {
        const Image half = halved(c.from);
        ASSERT_EQ(half.width, c.width) << c.what;
        ASSERT_EQ(half.height, c.height) << c.what;
        for (std::size_t i = 0; i < c.reds.size(); ++i) {
            EXPECT_EQ(half.pixels[i * 4], c.reds[i]) << c.what << " pixel " << i;
            EXPECT_EQ(half.pixels[i * 4 + 3], 255) << c.what << " alpha " << i;
        }
    }
}

}  // namespace
}  // namespace toval
