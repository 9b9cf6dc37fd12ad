/*
 * Presses the share, more-games and rate buttons of a small page and reads the outcome from the
 * log, where opened addresses and share results each leave a line. A press on share puts up a
 * sheet, and a button on that sheet, or a second request, settles the first. The page's name
 * matters, because rating from the exit page also changes the scene. SetUp starts the services on
 * the engine it builds, so a test that builds another engine has to start them again if it wants
 * them.
 */
#include <gtest/gtest.h>

#include "platform/prefs/pref_store.h"
#include "services/shareScript.h"
#include "services_fixture.h"

namespace toval::test {
namespace {

using Lines = std::vector<std::string>;

// A page with the three buttons that lead out of the game.
constexpr const char* kPage = R"({"objects": [
    {"name": "Menu", "components": [{"class": "shareScript"}, {"class": "RateItMoreGameScript", "AccountName": 2}]},
    {"name": "ShareBtn", "position": [-300, -250, 0], "components": [
        {"class": "Sprite", "sprite": "Button", "size": [160, 80]},
        {"class": "Button", "target": "Menu", "operation": "OnshareClick"}]},
    {"name": "MoreGamesBtn", "position": [0, -250, 0], "components": [
        {"class": "Sprite", "sprite": "Button", "size": [160, 80]},
        {"class": "Button", "target": "Menu", "operation": "OnmoregameClick"}]},
    {"name": "RateBtn", "position": [300, -250, 0], "components": [
        {"class": "Sprite", "sprite": "Button", "size": [160, 80]},
        {"class": "Button", "target": "Menu", "operation": "RateGames"}]}]})";

// The whole line the logging opener writes, prefix included, so it can be compared with the log as
// it stands.
constexpr const char* kGamePage = "open url: https://play.google.com/store/apps/details?id=com.toval.archery";

class ShareTest : public ServicesTest {
protected:
    // The engine must exist before the services can be added to it, hence the base SetUp first.
    void SetUp() override {
        ServicesTest::SetUp();
        startServices(shippedSettings());
    }
    // Null once the sheet has been answered or was never put up.
    SceneObject* sheet() const { return engine_->find("ShareSheet"); }
};

// One way to answer the sheet: the button to press and the exact line that must follow.
struct ShareAnswer {
    const char* button;
    const char* line;
};

class ShareAnswerTest : public ShareTest, public ::testing::WithParamInterface<ShareAnswer> {};

TEST_P(ShareAnswerTest, TheSheetShowsTheRequestAndItsAnswerIsLoggedAndNothingElseChanges) {
    ASSERT_TRUE(load(kPage, "settingsPage"));
    frames(1);
    tap("ShareBtn");
    ASSERT_TRUE(sheet());  // put up at the end of the frame of the press
    EXPECT_EQ(labelOf("ShareSubject"), "Toval");
    EXPECT_EQ(labelOf("ShareText"), "Hey, Play this amazing Game.");
    EXPECT_EQ(labelOf("ShareLink"), "https://play.google.com/store/apps/details?id=com.toval.archery");

    tap(GetParam().button);
    // Equality with a single line also proves that opening the sheet logged nothing by itself.
    EXPECT_EQ(lines(), Lines{GetParam().line});
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(engine().activeSceneName(), "settingsPage");
    // Neither sharing nor cancelling stores anything.
    EXPECT_TRUE(prefs_->list().empty());
}

// A cancelled share has no app to name, so its line ends in the space after the colon. Copying the
// link counts as shared, with the clipboard as the app.
INSTANTIATE_TEST_SUITE_P(Answers, ShareAnswerTest,
                         ::testing::Values(ShareAnswer{"ShareCancelBtn", "Share result: NotShared, selected app: "},
                                           ShareAnswer{"ShareCopyLinkBtn",
                                                       "Share result: Shared, selected app: clipboard"}));

TEST_F(ShareTest, TheSheetTakesPressesMeantForTheGameUnderIt) {
    ASSERT_TRUE(load(kPage));
    frames(1);
    tap("ShareBtn");
    EXPECT_FALSE(uiOf(engine())->locate("RateBtn")) << "a finger cannot reach a button under the sheet";
    // Presses the spot where the button lies although it cannot be located; a press that got
    // through would log an address.
    tapOver("RateBtn");
    EXPECT_TRUE(lines().empty());
}

TEST_F(ShareTest, ASecondRequestReplacesAnOpenSheetWhoseOutcomeIsUnknown) {
    ASSERT_TRUE(load(kPage));
    frames(1);
    tap("ShareBtn");
    // Called directly because the open sheet keeps a finger off the button.
    engine().find("Menu")->get<shareScript>()->OnshareClick();
    frames(1);
    // The replaced request is answered at once, so two requests end in two lines: Unknown for the
    // first, NotShared for the second.
    EXPECT_EQ(lines(), Lines{"Share result: Unknown, selected app: "});
    ASSERT_TRUE(sheet());
    tap("ShareCancelBtn");
    EXPECT_EQ(lines(), (Lines{"Share result: Unknown, selected app: ", "Share result: NotShared, selected app: "}));
}

TEST_F(ShareTest, AnAnswerAfterTheSharingPageIsGoneIsNotLogged) {
    ASSERT_TRUE(load(kPage));
    frames(1);
    tap("ShareBtn");
    // Removes the Menu object that asked, while its request is still open.
    ASSERT_TRUE(load(R"({"objects": []})", "mainPage"));
    ASSERT_TRUE(sheet());  // the sheet sits over the app, not over one page
    tap("ShareCancelBtn");
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_TRUE(lines().empty());
}

// A panel template without the lines the panel writes on is never half shown: the problem is logged with
// its file and the request is answered as not shared.
TEST_F(ShareTest, APanelTemplateMissingItsLinesIsReportedAndNothingIsShared) {
    TempFolder data;
    // Only one of the three lines is set. The returned path is kept because the expected error
    // begins with it.
    const std::string panel = data.write("templates/share_panel.json", R"({"name": "ShareSheet",
        "components": [{"class": "SharePanel", "subjectLine": "~/Subject"}],
        "children": [{"name": "Subject", "components": [{"class": "Label"}]}]})");
    std::filesystem::create_directories(data.path() + "/audio");
    makeEngine(data.path());
    startServices(shippedSettings());
    ASSERT_TRUE(load(kPage));
    frames(1);
    tap("ShareBtn");
    EXPECT_EQ(sheet(), nullptr);
    // 2:24 is where the panel's component opens in the template: second line, after 8 spaces and
    // the 15 characters before its brace. Reindenting the template changes the number. The message
    // names all three fields although one was given.
    EXPECT_EQ(lines(), (Lines{"error: " + panel +
                                  ":2:24: object \"ShareSheet\", component \"SharePanel\": fields \"subjectLine\", "
                                  "\"textLine\", \"linkLine\": the panel needs all three lines",
                              "Share result: NotShared, selected app: "}));
}

TEST_F(ShareTest, MoreGamesOpensTheDevelopersPage) {
    ASSERT_TRUE(load(kPage));
    frames(1);
    tap("MoreGamesBtn");
    EXPECT_EQ(lines(), Lines{"open url: https://play.google.com/store/apps/developer?id=Toval+Games"});
}

TEST_F(ShareTest, RateOnTheExitPageGoesBackToTheMainPageAndOpensTheStorePage) {
    // Both scenes are written as real files, since the button loads the main page by name from the
    // data folder.
    TempFolder data;
    data.write("scenes/exitPage.json", kPage);
    data.write("scenes/mainPage.json", R"({"objects": []})");
    std::filesystem::create_directories(data.path() + "/audio");
    makeEngine(data.path());
    startServices(shippedSettings());
    // Loaded by name so that the active scene really is the exit page, which decides what the
    // button does.
    ASSERT_TRUE(engine().loadSceneNow("exitPage"));
    frames(1);
    tap("RateBtn");
    EXPECT_EQ(engine().activeSceneName(), "mainPage");
    EXPECT_EQ(lines(), Lines{kGamePage});
}

TEST_F(ShareTest, RateElsewhereOnlyOpensTheStorePage) {
    ASSERT_TRUE(load(kPage, "mainPage"));
    frames(1);
    tap("RateBtn");
    // One more frame, so that a scene load asked for by the press would have shown itself.
    frames(1);
    EXPECT_EQ(engine().activeSceneName(), "mainPage");
    EXPECT_EQ(lines(), Lines{kGamePage});  // no scene load was asked for: it would have logged an error here
}

// 4 is the first value past the accepted range of 0 to 3. The load fails as a whole, and the error
// points at the component: second line, ninth column, after 8 spaces.
TEST_F(ShareTest, AnAccountOutsideTheStoresIsASceneError) {
    EXPECT_FALSE(load(R"({"objects": [{"name": "Menu", "components": [
        {"class": "RateItMoreGameScript", "AccountName": 4}]}]})"));
    EXPECT_FALSE(
        linesStartingWith("error: test.json:2:9: object \"Menu\", component \"RateItMoreGameScript\": AccountName: "
                          "expected 0 (google), 1 (samsung), 2 (amazon) or 3 (lg), got 4")
            .empty())
        << ::testing::PrintToString(lines());
}

TEST_F(ShareTest, WithoutServicesTheButtonsDoNothing) {
    // Replaces the engine that SetUp gave services to with one that has none. The buttons still
    // call their scripts, which must then neither fail nor log.
    makeEngine("");
    ASSERT_TRUE(load(kPage));
    frames(1);
    tap("ShareBtn");
    tap("MoreGamesBtn");
    tap("RateBtn");
    frames(1);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(sheet(), nullptr);
}

}  // namespace
}  // namespace toval::test
