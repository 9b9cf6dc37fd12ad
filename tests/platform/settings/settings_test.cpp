/*
 * Checks how settings are read from JSON: the shipped defaults alone, an override laid over them,
 * and a file that has to stand by itself. The tests write their JSON to a temporary folder and
 * pass its path to Settings::load, which takes either the defaults and an override or one complete
 * file. A load that succeeds is judged by its values, and a refused one returns no settings and is
 * judged by the error text it leaves. That text begins with the path of the file at fault, so the
 * tests build their expectations from the path they wrote.
 */
#include <gtest/gtest.h>

#include "platform/settings/shipped_settings.h"
#include "platform/share/url_opener.h"
#include "support/temp_file.h"

namespace toval::test {
namespace {

TEST(SettingsTest, ShippedDefaultsLoadAndMakeStorePagesTheOpenerAccepts) {
    const Settings settings = shippedSettings();
    EXPECT_EQ(settings.gamePageUrl(), "https://play.google.com/store/apps/details?id=com.toval.archery");
    // The blank in the developer's name has to appear as + in the query, since the opener refuses
    // a blank.
    EXPECT_EQ(settings.developerPageUrl(), "https://play.google.com/store/apps/developer?id=Toval+Games");
    // An empty answer means that the opener has nothing against the link.
    EXPECT_EQ(urlProblem(settings.gamePageUrl()), "");
    EXPECT_EQ(urlProblem(settings.developerPageUrl()), "");
    // The length follows from the form the loader demands: 11 characters of "ca-app-pub-", 16
    // digits, a slash and 10 digits make 38.
    EXPECT_EQ(settings.admob.interstitialId.size(), 38u);
    EXPECT_EQ(settings.max.sdkKey.size(), 86u);
    EXPECT_EQ(settings.admob.simulation.fill, AdFill::Always);
}

// Sets a few keys at different depths and then compares the neighbours of those keys with a fresh
// load of the defaults.
TEST(SettingsTest, AnOverrideChangesOnlyTheKeysItSets) {
    TempFolder folder;
    // The line starting with // is part of the file's text, so this also shows that the loader
    // accepts comments in settings.
    const std::string path = folder.write("mine.json", R"({
        // a studio build that tries the fallback network
        "store": {"developer": "Big Bow Studio", "host": "store.example.com"},
        "ads": {"max": {"simulation": {"fill": "failFirst", "count": 2}}}})");
    std::string error;
    const std::optional<Settings> settings = Settings::load(shippedSettingsPath(), path, error);
    // Stops the test here on failure, because the lines below dereference the optional.
    ASSERT_TRUE(settings) << error;
    const Settings shipped = shippedSettings();
    // Host and developer both come from the override, and the blanks in the name turn into +
    // signs.
    EXPECT_EQ(settings->developerPageUrl(), "https://store.example.com/store/apps/developer?id=Big+Bow+Studio");
    EXPECT_EQ(settings->store.package, shipped.store.package);
    EXPECT_EQ(settings->max.sdkKey, shipped.max.sdkKey);
    // The delay lies in the same "simulation" object as the overridden fill and count. It survives
    // only if objects are merged key by key; replacing the whole object would lose it.
    EXPECT_EQ(settings->max.simulation.loadDelaySeconds, shipped.max.simulation.loadDelaySeconds);
    const AdSimulation& max = settings->max.simulation;
    // Attempts count from 1. With "failFirst" and a count of 2, attempts 1 and 2 get no advert and
    // attempt 3 does.
    EXPECT_FALSE(max.fills(1));
    EXPECT_FALSE(max.fills(2));
    EXPECT_TRUE(max.fills(3));
    // The other network keeps its shipped fill of "always", so its first attempt succeeds.
    EXPECT_TRUE(settings->admob.simulation.fills(1));
}

// One row of the table: the text of an override file and a part of the error it must cause.
struct BadCase {
    const char* override;
    const char* problem;  // what follows "FILE:" or "FILE:LINE:COLUMN: " in the error
};

class BadSettingsTest : public ::testing::TestWithParam<BadCase> {};

// The override is laid over the shipped defaults, which load without error by themselves, so a
// refusal can only come from the row's own text.
TEST_P(BadSettingsTest, IsRefusedNamingTheFileTheKeyAndTheProblem) {
    TempFolder folder;
    const std::string path = folder.write("bad.json", GetParam().override);
    std::string error;
    EXPECT_FALSE(Settings::load(shippedSettingsPath(), path, error));
    // The path and the problem are looked up separately, because a line and column may stand
    // between them.
    EXPECT_NE(error.find(path + ":"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSettingsTest,
    ::testing::Values(
        BadCase{"{\n  \"store\": {\n    \"host\": \n  }\n}", "bad.json:4:3: not valid JSON: expected a value"},
        BadCase{"[1, 2]", "a settings file holds one JSON object"},
        BadCase{R"({"ads": {"admob": {"interstitialId": "ca-app-pub-3940256099942544-1033173712"}}})",
                "ads.admob.interstitialId: expected ca-app-pub-<16 digits>/<10 digits>"},
        BadCase{R"({"ads": {"admob": {"interstitialId": "ca-app-pub-394025609994254/1033173712"}}})",
                "ads.admob.interstitialId: expected ca-app-pub-<16 digits>/<10 digits>"},
        BadCase{R"({"ads": {"admob": {"interstitialId": "ca-app-pub-39402560999425x4/1033173712"}}})",
                "ads.admob.interstitialId: expected ca-app-pub-<16 digits>/<10 digits>"},
        BadCase{R"({"ads": {"admob": {"interstitialId": "pub-app-ca-3940256099942544/1033173712"}}})",
                "ads.admob.interstitialId: expected ca-app-pub-<16 digits>/<10 digits>"},
        BadCase{R"({"ads": {"admob": {"interstitialId": 42}}})", "ads.admob.interstitialId: expected text"},
        BadCase{R"({"ads": {"max": {"interstitialId": "0123456789abcdeg"}}})",
                "ads.max.interstitialId: expected 16 hexadecimal digits"},
        BadCase{R"({"ads": {"max": {"interstitialId": "0123456789abcde"}}})",
                "ads.max.interstitialId: expected 16 hexadecimal digits"},
        BadCase{R"({"ads": {"max": {"sdkKey": "short-key"}}})",
                "ads.max.sdkKey: expected 86 characters of letters, digits, '_' and '-', got 9 characters"},
        BadCase{R"({"ads": {"max": {"sdkKey": "key with a blank"}}})",
                "ads.max.sdkKey: expected 86 characters of letters, digits, '_' and '-', got a character outside "
                "them at position 4"},
        BadCase{R"({"ads": {"admob": {"simulation": {"fill": "sometimes"}}}})",
                "ads.admob.simulation.fill: expected \"always\", \"never\" or \"failFirst\""},
        BadCase{R"({"ads": {"admob": {"simulation": {"count": -1}}}})", "ads.admob.simulation.count: expected a whole"},
        BadCase{R"({"ads": {"admob": {"simulation": {"count": 1.5}}}})",
                "ads.admob.simulation.count: expected a whole"},
        BadCase{R"({"ads": {"max": {"simulation": {"loadDelay": "soon"}}}})",
                "ads.max.simulation.loadDelay: expected seconds from 0 to 60"},
        BadCase{R"({"ads": {"max": {"simulation": {"loadDelay": -0.5}}}})",
                "ads.max.simulation.loadDelay: expected seconds from 0 to 60"},
        BadCase{R"({"store": {"host": "play.google.com/evil"}})", "store.host: expected a host name"},
        BadCase{R"({"store": {"host": "play.google.com:8080"}})", "store.host: expected a host name"},
        BadCase{R"({"store": {"host": "play google.com"}})", "store.host: expected a host name"},
        BadCase{R"({"store": {"host": "play..google.com"}})", "store.host: expected a host name"},
        BadCase{R"({"store": {"host": "-play.google.com"}})", "store.host: expected a host name"},
        BadCase{R"({"store": {"host": "localhost"}})", "store.host: expected a host name"},
        BadCase{R"({"store": {"host": ""}})", "store.host: expected a host name"},
        BadCase{R"({"store": {"package": "archery"}})", "store.package: expected an application id"},
        BadCase{R"({"store": {"package": "com.toval.archery&x=1"}})", "store.package: expected an application id"},
        BadCase{R"({"store": {"package": "com.1toval.archery"}})", "store.package: expected an application id"},
        BadCase{R"({"store": {"package": "com..archery"}})", "store.package: expected an application id"},
        BadCase{R"({"store": {"developer": "Toval&Games"}})", "store.developer: expected the developer's name"},
        BadCase{R"({"store": {"developer": "Toval Games#top"}})", "store.developer: expected the developer's name"},
        BadCase{R"({"store": {"developer": " Toval"}})", "store.developer: expected the developer's name"},
        BadCase{R"({"store": {"colour": "red"}})", "store.colour: unknown key"},
        BadCase{R"({"ads": {"admob": {"simulation": {"fill": "never", "delay": 1}}}})",
                "ads.admob.simulation.delay: unknown key"},
        BadCase{R"({"store.host": "play.google.com"})", "store.host: unknown key"},
        BadCase{R"({"ads": 5})", "ads: expected an object of settings"},
        BadCase{"{\"ads\": {\"admob\": {\"simulation\": {\n  \"loadDelay\": 1e400}}}}",
                "bad.json:2:16: the number 1e400 is too large"},
        BadCase{R"({"store": {"host": {"name": "play.google.com"}}})", "store.host: expected text"}));

// Covers the two stages of checking: an unknown key ends the load with a single message, while bad
// values are gathered and reported together.
TEST(SettingsTest, EveryBadValueIsReportedOnALineOfItsOwn) {
    TempFolder folder;
    const std::string path = folder.write("bad.json", R"({"store": {"host": "a/b", "package": "x"}, "extra": 1})");
    std::string error;
    EXPECT_FALSE(Settings::load(shippedSettingsPath(), path, error));
    EXPECT_EQ(error, path + ":1:44: extra: unknown key");  // the keys are checked before any value
    // Writing the same name again replaces the file, so the path from above stays in use. Without
    // the unknown key the load gets as far as the values.
    folder.write("bad.json", R"({"store": {"host": "a/b", "package": "x"}})");
    EXPECT_FALSE(Settings::load(shippedSettingsPath(), path, error));
    // Two messages with one line break: the break separates them and none follows the last.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    // The columns point at the key and not at its value: "host" opens at column 12 and "package"
    // at column 27.
    EXPECT_NE(error.find(path + ":1:12: store.host: "), std::string::npos);
    EXPECT_NE(error.find(path + ":1:27: store.package: "), std::string::npos);
}

TEST(SettingsTest, AFileOfItsOwnMustSetEveryKey) {
    TempFolder folder;
    const std::string path = folder.write("partial.json", R"({"store": {"host": "play.google.com"}})");
    std::string error;
    // This form of load has no defaults to fall back on, so each key left out is an error.
    EXPECT_FALSE(Settings::load(path, error));
    // A missing key has no place in the text, so the message carries the path without line and
    // column.
    EXPECT_NE(error.find(path + ": ads.admob.interstitialId: missing"), std::string::npos) << error;
    EXPECT_NE(error.find(path + ": store.developer: missing"), std::string::npos) << error;

    EXPECT_FALSE(Settings::load(folder.path() + "/none.json", error));
    // The error still held the messages of the load before, so the exact match also shows that a
    // load replaces old text instead of adding to it.
    EXPECT_EQ(error, folder.path() + "/none.json: cannot read the settings file");
}

}  // namespace
}  // namespace toval::test
