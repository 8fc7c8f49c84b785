/*
 * Checks the bundle's text helpers: percent decoding, UTF-8 checking and repair, cutting the path
 * out of a URL for one origin, and turning a path into a key with a leading slash.
 */
#include "bundle/text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "bundle/answer.hpp"

namespace tarnwick {
namespace {

struct Case {
  std::string input;
  std::string expected;
};

// Only a % followed by two hex digits, in either case, is decoded; anything else stays as it is.
// In "%%41" the first % is kept and %41 becomes A.
TEST(PercentDecode, DecodesOnlyCompleteEscapes) {
  const std::vector<Case> cases{
      {"vendor%2Flucide.js", "vendor/lucide.js"},
      {"%2f%2F", "//"},
      {"%41%62", "Ab"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz", "%zz"},
      {"%%41", "%A"},
      {"a%2", "a%2"},
      {"%E2%82%AC", "\xE2\x82\xAC"},
      {"%00", std::string(1, '\0')},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(bundle::percentDecode(input), expected) << input;
  }
}

// Each maximal invalid subsequence becomes one U+FFFD. A cut-short but well-started sequence such
// as E2 82 gives one replacement. Bytes that cannot continue a valid sequence, such as C0 AF or ED
// then A0, are replaced one byte each. isValidUtf8 is checked on the same rows and must be true
// exactly when repair changes nothing.
TEST(Utf8, ReplacesEachMaximalInvalidSubsequence) {
  const std::vector<Case> cases{
      {"plain ascii", "plain ascii"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA6", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA6"},
      {"a\xFF"
       "b",
       "a\uFFFD"
       "b"},
      {"\xE2\x82", "\uFFFD"},                            // cut-short sequence: one replacement
      {"\xE2\x82x", "\uFFFDx"},                          // ... also when something follows
      {"\xC0\xAF", "\uFFFD\uFFFD"},                      // overlong form
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\x80", "\uFFFD"},                                // lone continuation byte
      {"\xF0\x9F\x93", "\uFFFD"},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(bundle::toValidUtf8(input), expected) << input;
    EXPECT_EQ(bundle::isValidUtf8(input), input == expected) << input;
  }
}

TEST(Utf8, LongAsciiRunsWithAnInvalidByteLate) {
  // A bad byte near the end of a long ASCII run must still be found.
  std::string text(1000, 'x');
  EXPECT_TRUE(bundle::isValidUtf8(text));
  text[997] = '\xFE';
  EXPECT_FALSE(bundle::isValidUtf8(text));
}

// Query and fragment are cut and the trailing slash trimmed before decoding, so %2Fvendor%2F keeps
// both encoded slashes. A URL that is this origin but followed by a longer host, or that names
// another origin, gives index.html, and so do the bare origin and the origin plus a query. Invalid
// UTF-8 left by decoding is repaired.
TEST(RequestPath, CutsDecodesAndTrims) {
  const std::string origin = "tarnwick://localhost";
  const std::vector<Case> cases{
      {origin, "index.html"},
      {origin + "/", "index.html"},
      {origin + "//", ""},  // "/" is left, then loses its leading "/"
      {origin + "/a/b/?q=1/#f", "a/b"},
      {origin + "/a#frag?x", "a"},
      {origin + "/%2Fvendor%2F", "/vendor/"},  // the trailing "/" is cut before decoding
      {origin + "/caf%C3%A9", "caf\xC3\xA9"},
      {origin + "/bad%C3", "bad\uFFFD"},
      {origin + "/100%", "100%"},
      {"http://localhost/index.html", "index.html"},
      {"tarnwick://other/vendor/lucide.js", "index.html"},
      // Lookalikes of the origin, one of which would leave a document's path.
      {"tarnwick://localhost.other/vendor/lucide.js", "index.html"},
      {"tarnwick://localhostvendor/lucide.js", "index.html"},
      {origin + "?vendor/lucide.js", "index.html"},
  };
  for (const auto& [url, expected] : cases) {
    EXPECT_EQ(bundle::requestPath(url, origin), expected) << url;
  }
}

// formKey splits on both / and \, drops empty and "." segments, and keeps ".." and "..." as
// ordinary names. It joins what is left after a leading slash, and gives just "/" when nothing is
// left.
TEST(FormKey, SplitsAtBothSlashesAndDropsEmptyAndDotSegments) {
  const std::vector<Case> cases{
      {"index.html", "/index.html"},
      {"vendor/lucide.js", "/vendor/lucide.js"},
      {"vendor\\lucide.js", "/vendor/lucide.js"},
      {"vendor//lucide.js", "/vendor/lucide.js"},
      {"./vendor/./lucide.js", "/vendor/lucide.js"},
      {"../index.html", "/../index.html"},
      {"a/../b", "/a/../b"},
      {"/", "/"},
      {".", "/"},
      {"...", "/..."},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(bundle::formKey(path), expected) << path;
  }
}

}  // namespace
}  // namespace tarnwick
