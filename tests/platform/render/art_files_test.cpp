/*
 * Reads sprite, texture and text halo descriptions from JSON and checks both the resulting values
 * and the exact wording and position of each error. For text written in the test, parsed makes a
 * JsonFile under a chosen name, a reader adds its DataErrors to a vector, and messages turns those
 * into lines to compare. Readers append to that vector and do not empty it, so a test that reuses
 * one must clear it or look at the last entry. Some tests go on to build a sheet or paint a
 * picture from what was read, to show that the description means what it should.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/art_files.h"
#include "platform/render/sprite_sheet.h"

namespace toval {
namespace {

// The name given here is what error messages start with, and a texture takes its own name from it.
// Text that is not valid JSON fails the test but still yields an empty object, so the caller has a
// file to work on.
JsonFile parsed(std::string text, std::string name = "sprites.json") {
    DataError error;
    std::optional<JsonFile> file = JsonFile::parse(std::move(text), std::move(name), error);
    EXPECT_TRUE(file) << error.message();
    return file ? std::move(*file) : *JsonFile::parse("{}", "empty.json", error);
}

std::vector<std::string> messages(const std::vector<DataError>& errors) {
    std::vector<std::string> lines;
    for (const DataError& e : errors) lines.push_back(e.message());
    return lines;
}

// Drops the sprites and keeps the problems in the order the reader found them, so the first entry
// is the first one reported.
std::vector<std::string> problemsOf(std::string text) {
    std::vector<DataError> errors;
    readSprites(parsed(std::move(text)), errors);
    return messages(errors);
}

TEST(ArtFiles, ShippedSpritesAndTexturesReadCleanly) {
    std::vector<DataError> errors;
    // The path is joined to the macro as adjacent string literals, so TOVAL_SOURCE_DIR has to be
    // defined as a quoted string.
    const auto sprites = loadSpriteFile(TOVAL_SOURCE_DIR "/data/ui/sprites.json", errors);
    const auto textures = loadTextureFolder(TOVAL_SOURCE_DIR "/data/textures", errors);
    // Every problem becomes a failure of its own, so one run names all the faults in the shipped
    // files.
    for (const DataError& e : errors) ADD_FAILURE() << e.message();
    // These counts follow the shipped data: adding or removing a sprite or texture means changing
    // them. Bases are not counted, as they are not returned.
    EXPECT_EQ(sprites.size(), 29u);
    EXPECT_EQ(textures.size(), 7u);
    for (const SpriteDescription& s : sprites) {
        EXPECT_NE(s.name, "RoundIcon") << "a base is not a sprite";
        EXPECT_NE(s.name, "RoundIconDisabled") << "a base is not a sprite";
    }
}

// A misspelt key, as a designer types it: the file, the line and column of the key, its place, the problem.
TEST(ArtFiles, AMisspeltKeyIsAnErrorAtItsPlace) {
    const std::vector<std::string> problems = problemsOf(R"({
    "Coin": {
        "size": [8, 8],
        "paint": [{"colour": "#FFFFFF"}]
    }
})");
    // One wrong key gives two errors. Column 20 is the key "colour" itself. Column 19 is the brace
    // of the paint entry, which is then left with neither a colour nor a gradient.
    EXPECT_EQ(problems,
              (std::vector<std::string>{"sprites.json:4:20: Coin.paint[0].colour: unknown key",
                                        "sprites.json:4:19: Coin.paint[0]: needs either 'color' or 'gradient'"}));
}

TEST(ArtFiles, EachProblemNamesTheFileThePlaceAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A problem is placed at the key it belongs to: column 35 is the first key inside the paint
    // entry, and a circle without a radius is reported at its "fill". A missing 'paint' has no key
    // to point at, so it is placed at the sprite's name. In the last case "A" does exist but
    // stands below "B", and "like" looks only upwards.
    const Case cases[] = {
        {R"({"A": {"size": [8, 8], "paint": [{"color": "#FFF"}]}})",
         "sprites.json:1:35: A.paint[0].color: must be a colour \"#RRGGBB\" or [r, g, b] or [r, g, b, a] from 0 to 1"},
        {R"({"A": {"size": [8, 8], "paint": [{"fill": "face", "color": "#FFFFFF"}]}})",
         "sprites.json:1:35: A.paint[0].fill: no shape named 'face' above"},
        {R"({"A": {"size": [8, 8], "paint": [{"fill": {"circle": [4, 4]}, "color": "#FFFFFF"}]}})",
         "sprites.json:1:35: A.paint[0].fill: missing 'radius'"},
        {R"({"A": {"size": [8, 8], "paint": [{"fill": {"circle": [4, 4], "box": [1, 1]}, "color": "#FFFFFF"}]}})",
         "sprites.json:1:35: A.paint[0].fill: is both a 'circle' and a 'box'"},
        {R"({"A": {"size": [8, 8], "paint": [{"fill": {"cut": [{"above": 1}]}, "color": "#FFFFFF"}]}})",
         "sprites.json:1:44: A.paint[0].fill.cut: must be a list of 2 shapes"},
        {R"({"A": {"size": [8, 8], "paint": [{"fill": {"above": 2}, "color": "#FFFFFF", "opacity": 2}]}})",
         "sprites.json:1:77: A.paint[0].opacity: must be between 0 and 1"},
        {R"({"A": {"size": [0, 8], "paint": []}})",
         "sprites.json:1:8: A.size: must be [width, height], whole pixels from 1 to 2048, or \"fit\""},
        {R"({"A": {"like": "B"}})", "sprites.json:1:8: A.like: must name a sprite above this one that has no problems"},
        {R"({"A": {"size": [8, 8]}})", "sprites.json:1:2: A: missing 'paint'"},
        {R"({"A": {"size": [8, 8], "paint": [{"pattern": "stripes"}]}})",
         "sprites.json:1:35: A.paint[0].pattern: must be \"rings\", \"checker\", \"vertical\" or \"noise\""},
        {R"({"B": {"like": "A", "paint": []}, "A": {"size": [8, 8], "paint": []}})",
         "sprites.json:1:8: B.like: must name a sprite above this one that has no problems"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = problemsOf(c.text);
        ASSERT_FALSE(problems.empty()) << c.text;
        // Just the first problem is compared, because one mistake may bring others after it, as
        // the misspelt colour above does.
        EXPECT_EQ(problems.front(), c.message) << c.text;
    }
}

// The shipped halo reads, and one a designer gets wrong is refused with its place, so that no halo too wide for
// the glyphs' field or too faint to be there is drawn.
TEST(ArtFiles, TheTextHaloReadsOrNamesItsProblem) {
    std::vector<DataError> errors;
    const std::optional<TextHalo> shipped = loadTextHaloFile(textFileOf(TOVAL_SOURCE_DIR "/data"), errors);
    for (const DataError& e : errors) ADD_FAILURE() << e.message();
    ASSERT_TRUE(shipped);
    // Whether text gets a halo depends on its own colour: the shipped one goes round white text
    // but not round nearly black text.
    EXPECT_TRUE(shipped->rings({1, 1, 1, 1}));
    EXPECT_FALSE(shipped->rings({0.1f, 0.1f, 0.2f, 1}));

    struct Case {
        const char* text;
        const char* message;
    };
    // An element of a list has no key, so the bad third colour component is placed at the number
    // itself, column 27. A missing key is placed at "halo", column 2.
    const Case cases[] = {
        {R"({"halo": {"color": "#000000", "width": 0.2, "lightAbove": 0.5}})",
         "text.json:1:31: halo.width: must be between 0 and 0.1"},
        {R"({"halo": {"color": "#000000", "width": 0.05}})", "text.json:1:2: halo: missing 'lightAbove'"},
        {R"({"halo": {"colour": "#000000", "width": 0.05, "lightAbove": 0.5}})",
         "text.json:1:11: halo.colour: unknown key"},
        {R"({"halo": {"color": [0, 0, 2], "width": 0.05, "lightAbove": 0.5}})",
         "text.json:1:27: halo.color[2]: must be between 0 and 1"},
        {R"({"shadow": {}})", "text.json:1:2: shadow: unknown key"},
        {R"({"halo": 0.1})", "text.json:1:2: halo: must be an object"},
    };
    for (const Case& c : cases) {
        // Without this, front() would still be the message of the previous case.
        errors.clear();
        EXPECT_FALSE(readTextHalo(parsed(c.text, "text.json"), errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors.front().message(), c.message) << c.text;
    }
}

TEST(ArtFiles, AFileThatIsNotJsonIsNamedWithItsLineAndColumn) {
    // TempDir() already ends in a separator, so the file name is added directly.
    const std::string path = testing::TempDir() + "broken_sprites.json";
    FILE* out = std::fopen(path.c_str(), "w");
    // The doubled comma is on the second line, which is the line the error must give.
    std::fputs("{\"A\": {\n\"size\": [8, 8],,}}", out);
    std::fclose(out);
    std::vector<DataError> errors;
    // A file that cannot be parsed gives no sprites and exactly one error, with nothing added for
    // the content that was not read.
    EXPECT_TRUE(loadSpriteFile(path, errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(errors[0].file, path);
    EXPECT_NE(errors[0].problem.find("not valid JSON"), std::string::npos) << errors[0].message();

    errors.clear();
    EXPECT_FALSE(loadTextureFile(testing::TempDir() + "no_such_texture.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    // There is no place to point at in a file that was never read, so the message goes from the
    // path straight to the problem.
    EXPECT_EQ(errors[0].message(), testing::TempDir() + "no_such_texture.json: cannot read the texture file");
}

TEST(ArtFiles, ASpriteWithAProblemIsLeftOutAndDrawsThePlaceholder) {
    std::vector<DataError> errors;
    const auto sprites = readSprites(parsed(R"({
        "Good": {"size": [8, 8], "paint": [{"color": "#FFFFFF"}]},
        "Bad": {"size": [8, 8], "paint": [{"fill": {"circle": [4, 4], "radius": "big"}, "color": "#FFFFFF"}]}
    })"),
                                     errors);
    EXPECT_EQ(messages(errors),
              std::vector<std::string>{"sprites.json:3:71: Bad.paint[0].fill.radius: must be a number"});
    // The fault in "Bad" costs that sprite alone. "Good" stands beside it in the same file and is
    // still returned.
    ASSERT_EQ(sprites.size(), 1u);

    std::string error;
    const auto font = Font::load(kDefaultBoldFontPath, error);
    Atlas atlas(256, 256);
    const auto sheet = SpriteSheet::build(atlas, sprites, *font, error);
    ASSERT_NE(sheet, nullptr) << error;
    EXPECT_NE(sheet->find("Good"), nullptr);
    EXPECT_EQ(sheet->find("Bad"), nullptr);
    // The list passed to build holds just "Good", so the placeholder is added by the sheet itself
    // and is there to draw when a name is not found.
    EXPECT_NE(sheet->find(kMissingSprite), nullptr);
}

// The file's own order counts, whatever the names: "Plain" is below "Marked" in the alphabet but above it
// in the file, and so are the shapes.
TEST(ArtFiles, LikeStartsFromTheSpriteAboveAndFitGrowsToTheText) {
    std::vector<DataError> errors;
    // "Marked" takes its size, border, shapes and paint from "Plain" and adds its own paint after
    // that. The inherited blot is the dot grown from radius 3 to 4, in red around (5, 5). The
    // added dot is moved 10 to the right, so it is blue around (15, 5).
    const auto sprites = readSprites(parsed(R"({
        "Word": {"size": "fit", "paint": [{"fill": {"text": "HELLO", "size": 40, "at": [0, 5]}, "color": "#FFFFFF"}]},
        "Plain": {"base": true, "size": [20, 10], "border": [2, 2, 2, 2],
                  "shapes": {"dot": {"circle": [5, 5], "radius": 3}, "blot": {"use": "dot", "grow": 1}},
                  "paint": [{"fill": "blot", "color": "#FF0000"}]},
        "Marked": {"like": "Plain", "paint": [{"fill": {"use": "dot", "move": [10, 0]}, "color": "#0000FF"}]}
    })"),
                                     errors);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty vector.
    ASSERT_TRUE(errors.empty()) << errors.front().message();
    // Three entries give two sprites: "Plain" is a base, there to be started from and not
    // returned.
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].name, "Word");
    EXPECT_EQ(sprites[1].name, "Marked");
    EXPECT_EQ(sprites[1].border, glm::vec4(2.0f));

    std::string error;
    const auto font = Font::load(kDefaultBoldFontPath, error);
    const Image marked = paintPicture(sprites[1].picture, *font);
    EXPECT_EQ(marked.width, 20);
    // Both points are about a pixel from the centre of their circle, well inside its edge, so the
    // colour is expected exactly and fully opaque.
    EXPECT_EQ(marked.at(5, 4), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(marked.at(15, 4), glm::u8vec4(0, 0, 255, 255));
    const Image word = paintPicture(sprites[0].picture, *font);
    EXPECT_GT(word.width, word.height);
    // The letters are 40 in size and raised by 5, so a picture of 45 or less would cut into the
    // text's box.
    EXPECT_GT(word.height, 45) << "the text's box and the 5 pixels below it";
}

TEST(ArtFiles, TexturesAreNamedAfterTheirFileAndMustBeSquare) {
    std::vector<DataError> errors;
    const auto texture = readTexture(
        parsed(R"({"size": [8, 8], "repeat": false, "paint": [{"color": "#00FF00"}]})", "art/moss.json"), errors);
    ASSERT_TRUE(texture) << errors.front().message();
    // The folder and the extension are dropped: "art/moss.json" becomes "moss".
    EXPECT_EQ(texture->name, "moss");
    EXPECT_FALSE(texture->repeat);
    EXPECT_FALSE(readTexture(parsed(R"({"size": [8, 16], "paint": []})", "tall.json"), errors));
    // The vector still holds whatever earlier reads added, so the newest problem is at the back.
    EXPECT_EQ(errors.back().message(), "tall.json:1:2: size: must be square, [side, side]");
    // The size and paint are fine here. An unknown key is enough by itself to refuse the texture,
    // so a misspelt "repeat" cannot quietly fall back to a default.
    EXPECT_FALSE(readTexture(parsed(R"({"size": [8, 8], "paint": [], "repeats": true})", "typo.json"), errors));
    EXPECT_EQ(errors.back().message(), "typo.json:1:31: repeats: unknown key");
}

}  // namespace
}  // namespace toval
