#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/art_files.h"
#include "platform/render/sprite_sheet.h"

namespace toval {
namespace {

std::vector<std::string> problemsOf(std::string_view text) {
    std::vector<ArtError> errors;
    readSprites("sprites.json", text, errors);
    std::vector<std::string> messages;
    for (const ArtError& e : errors) messages.push_back(e.message());
    return messages;
}

TEST(ArtFiles, ShippedSpritesAndTexturesReadCleanly) {
    std::vector<ArtError> errors;
    const auto sprites = loadSpriteFile(TOVAL_SOURCE_DIR "/data/ui/sprites.json", errors);
    const auto textures = loadTextureFolder(TOVAL_SOURCE_DIR "/data/textures", errors);
    for (const ArtError& e : errors) ADD_FAILURE() << e.message();
    EXPECT_EQ(sprites.size(), 28u);
    EXPECT_EQ(textures.size(), 6u);
    for (const SpriteDescription& s : sprites) {
        EXPECT_NE(s.name, "RoundIcon") << "a base is not a sprite";
        EXPECT_NE(s.name, "RoundIconDisabled") << "a base is not a sprite";
    }
}

TEST(ArtFiles, EachProblemNamesTheFileThePlaceAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"A": {"size": [8, 8], "paint": [{"color": "#FFF"}]}})",
         "sprites.json: /A/paint/0/color: must be a colour \"#RRGGBB\" or [r, g, b] or [r, g, b, a] from 0 to 1"},
        {R"({"A": {"size": [8, 8], "paint": [{"colour": "#FFFFFF"}]}})",
         "sprites.json: /A/paint/0/colour: unknown key"},
        {R"({"A": {"size": [8, 8], "paint": [{"fill": "face", "color": "#FFFFFF"}]}})",
         "sprites.json: /A/paint/0/fill: no shape named 'face' above"},
        {R"({"A": {"size": [8, 8], "paint": [{"fill": {"circle": [4, 4]}, "color": "#FFFFFF"}]}})",
         "sprites.json: /A/paint/0/fill: missing 'radius'"},
        {R"({"A": {"size": [8, 8], "paint": [{"fill": {"circle": [4, 4], "box": [1, 1]}, "color": "#FFFFFF"}]}})",
         "sprites.json: /A/paint/0/fill: is both a 'circle' and a 'box'"},
        {R"({"A": {"size": [8, 8], "paint": [{"fill": {"cut": [{"above": 1}]}, "color": "#FFFFFF"}]}})",
         "sprites.json: /A/paint/0/fill/cut: must be a list of 2 shapes"},
        {R"({"A": {"size": [8, 8], "paint": [{"fill": {"above": 2}, "color": "#FFFFFF", "opacity": 2}]}})",
         "sprites.json: /A/paint/0/opacity: must be between 0 and 1"},
        {R"({"A": {"size": [0, 8], "paint": []}})",
         "sprites.json: /A/size: must be [width, height], whole pixels from 1 to 2048, or \"fit\""},
        {R"({"A": {"like": "B"}})", "sprites.json: /A/like: must name a sprite above this one that has no problems"},
        {R"({"A": {"size": [8, 8]}})", "sprites.json: /A: missing 'paint'"},
        {R"({"A": {"size": [8, 8], "paint": [{"pattern": "stripes"}]}})",
         "sprites.json: /A/paint/0/pattern: must be \"rings\", \"checker\", \"vertical\" or \"noise\""},
        {"{\"A\": {\n\"size\": [8, 8],,}}", "sprites.json: line 2, column 16: syntax error"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = problemsOf(c.text);
        ASSERT_FALSE(problems.empty()) << c.text;
        EXPECT_EQ(problems.front().substr(0, std::string(c.message).size()), c.message) << problems.front();
    }
}

TEST(ArtFiles, ASpriteWithAProblemIsLeftOutAndDrawsThePlaceholder) {
    std::vector<ArtError> errors;
    const auto sprites = readSprites("sprites.json", R"({
        "Good": {"size": [8, 8], "paint": [{"color": "#FFFFFF"}]},
        "Bad": {"size": [8, 8], "paint": [{"fill": {"circle": [4, 4], "radius": "big"}, "color": "#FFFFFF"}]}
    })",
                                     errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message(), "sprites.json: /Bad/paint/0/fill/radius: must be a number");
    ASSERT_EQ(sprites.size(), 1u);

    std::string error;
    const auto font = Font::load(kDefaultBoldFontPath, error);
    Atlas atlas(256, 256);
    const auto sheet = SpriteSheet::build(atlas, sprites, *font, error);
    ASSERT_NE(sheet, nullptr) << error;
    EXPECT_NE(sheet->find("Good"), nullptr);
    EXPECT_EQ(sheet->find("Bad"), nullptr);
    EXPECT_NE(sheet->find(kMissingSprite), nullptr);
}

TEST(ArtFiles, LikeStartsFromTheSpriteAboveAndFitGrowsToTheText) {
    std::vector<ArtError> errors;
    const auto sprites = readSprites("sprites.json", R"({
        "Plain": {"base": true, "size": [20, 10], "border": [2, 2, 2, 2],
                  "shapes": {"dot": {"circle": [5, 5], "radius": 3}},
                  "paint": [{"fill": "dot", "color": "#FF0000"}]},
        "Marked": {"like": "Plain", "paint": [{"fill": {"use": "dot", "move": [10, 0]}, "color": "#0000FF"}]},
        "Word": {"size": "fit", "paint": [{"fill": {"text": "HELLO", "size": 40, "at": [0, 5]}, "color": "#FFFFFF"}]}
    })",
                                     errors);
    ASSERT_TRUE(errors.empty()) << errors.front().message();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].name, "Marked");
    EXPECT_EQ(sprites[0].border, glm::vec4(2.0f));

    std::string error;
    const auto font = Font::load(kDefaultBoldFontPath, error);
    const Image marked = paintPicture(sprites[0].picture, *font);
    EXPECT_EQ(marked.width, 20);
    EXPECT_EQ(marked.at(5, 4), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(marked.at(15, 4), glm::u8vec4(0, 0, 255, 255));
    const Image word = paintPicture(sprites[1].picture, *font);
    EXPECT_GT(word.width, word.height);
    EXPECT_GT(word.height, 45) << "the text's box and the 5 pixels below it";
}

TEST(ArtFiles, TexturesAreNamedAfterTheirFileAndMustBeSquare) {
    std::vector<ArtError> errors;
    const auto texture =
        readTexture("art/moss.json", R"({"size": [8, 8], "repeat": false, "paint": [{"color": "#00FF00"}]})", errors);
    ASSERT_TRUE(texture) << errors.front().message();
    EXPECT_EQ(texture->name, "moss");
    EXPECT_FALSE(texture->repeat);
    EXPECT_FALSE(readTexture("tall.json", R"({"size": [8, 16], "paint": []})", errors));
    EXPECT_EQ(errors.back().message(), "tall.json: /size: must be square, [side, side]");
}

}  // namespace
}  // namespace toval
