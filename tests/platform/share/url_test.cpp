/*
 * Checks which links the game agrees to open. urlProblem() returns empty text for a link it
 * accepts and otherwise the reason for refusing, with separate reasons for the scheme, the host,
 * the path and the query. The logging opener applies the same rule before it writes a link, so the
 * last test checks both through the log.
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/share/url_opener.h"

namespace toval::test {
namespace {

TEST(UrlTest, StoreAndPlainHttpsLinksPass) {
    // The bare host shows that a path is optional, and the last link gathers the punctuation that
    // host, path and query may hold.
    for (const char* url : {"https://play.google.com/store/apps/details?id=com.toval.archery",
                            "https://play.google.com/store/apps/developer?id=Toval+Games", "https://example.com",
                            "https://a-b.example.org/x/y_z~1?id=a.b_c&n=1+2"})
        EXPECT_EQ(urlProblem(url), "") << url;
}

// A link and a part of the reason it must be refused with.
struct Refused {
    const char* url;
    const char* problem;
};

class RefusedUrlTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedUrlTest, IsRefusedWithItsReason) {
    EXPECT_NE(urlProblem(GetParam().url).find(GetParam().problem), std::string::npos)
        << GetParam().url << " -> " << urlProblem(GetParam().url);
}

// The reason shows how far the check got. A leading blank is not trimmed and fails as a wrong
// scheme, a user name or port counts as bad characters in the host, and % is not allowed, so
// escaped text such as %2e%2e is refused without being decoded.
INSTANTIATE_TEST_SUITE_P(Table, RefusedUrlTest,
                         ::testing::Values(Refused{"http://play.google.com/store", "only https://"},
                                           Refused{"file:///etc/passwd", "only https://"},
                                           Refused{"javascript:alert(1)", "only https://"},
                                           Refused{" https://play.google.com", "only https://"},
                                           Refused{"https://", "no host name"},
                                           Refused{"https:///store", "no host name"},
                                           Refused{"https://user@play.google.com/", "host name may hold only"},
                                           Refused{"https://play.google.com:8080/", "host name may hold only"},
                                           Refused{"https://play.google.com\\evil/", "host name may hold only"},
                                           Refused{"https://.google.com/", "not well formed"},
                                           Refused{"https://play..google.com/", "not well formed"},
                                           Refused{"https://play.google.com/a b", "path may hold only"},
                                           Refused{"https://play.google.com/a;rm -rf", "path may hold only"},
                                           Refused{"https://play.google.com/%2e%2e", "path may hold only"},
                                           Refused{"https://play.google.com/s?id=a'b", "query may hold only"},
                                           Refused{"https://play.google.com/s?id=a\"$(x)", "query may hold only"},
                                           Refused{"https://play.google.com/s?id=a#top", "query may hold only"},
                                           Refused{"https://play.google.com/s?id=a?b", "query may hold only"},
                                           Refused{"https://play.google.com/s?id=a\nb", "query may hold only"}));

TEST(UrlTest, TheLoggingOpenerWritesGoodLinksAndRefusesBadOnes) {
    Log log;
    // The log has to keep its lines for the test to read them back.
    log.keepLines(true);
    LoggingUrlOpener opener(log);
    opener.open("https://play.google.com/store/apps/details?id=com.toval.archery");
    opener.open("https://play.google.com/s?id=a\nb");
    // Stops the test if a line is missing, since both are indexed below.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "open url: https://play.google.com/store/apps/details?id=com.toval.archery");
    // The line break in the link is written as a question mark, so a refused link cannot spread
    // over two lines of the log.
    EXPECT_EQ(log.lines()[1],
              "error: not opening \"https://play.google.com/s?id=a?b\": the query may hold only "
              "letters, digits and . _ ~ = & + -");
}

}  // namespace
}  // namespace toval::test
