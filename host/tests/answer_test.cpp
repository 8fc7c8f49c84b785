/*
 * Tests bundle::answer against the embedded bundle and against bundles built in the test. The
 * parameterized cases compare each response's status, headers and body with the matching file in
 * the dist folder. The fallback tests use small fixtures to show three things: streams that cannot
 * be decompressed count as missing; a path with no document tries path.html, then path/index.html,
 * then /index.html; and when nothing can be served the answer is status 500 with a plain-text
 * reason. Every response names the page origin in Access-Control-Allow-Origin.
 */
#include "bundle/answer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "bundle_fixture.hpp"
#include "lib/config.hpp"

namespace tarnwick {
namespace {

using testing::BundleFixture;
using testing::Bytes;
using testing::bytes;
using testing::compressed;

constexpr std::string_view origin = config::pageOrigin;

Bytes distFile(const std::string& name) {
  // A dist file that is missing reads as no bytes, and the test rejects that with ASSERT_FALSE, so
  // an absent file cannot pass by matching an empty body.
  std::ifstream in(std::string(TARNWICK_DIST_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string text(const bundle::ByteBuffer& body) {
  return {body.bytes().begin(), body.bytes().end()};
}

std::vector<std::pair<std::string, std::string>> expectedHeaders(const std::string& type) {
  // The headers are compared as an ordered vector, so answer must give these two in this order.
  return {{"Access-Control-Allow-Origin", std::string(origin)}, {"Content-Type", type}};
}

struct Case {
  std::string url;
  int status;
  std::string type;
  std::string document;  // file in dist/
};

// Makes gtest show a failing case by its URL rather than by the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.url; }

class EmbeddedAnswer : public ::testing::TestWithParam<Case> {};

TEST_P(EmbeddedAnswer, ServesTheDocumentWithItsType) {
  const Case& c = GetParam();
  const bundle::Response response = bundle::answer(bundle::embeddedBundle(), origin, c.url);
  EXPECT_EQ(response.status, c.status);
  EXPECT_EQ(response.headers, expectedHeaders(c.type));
  const Bytes expected = distFile(c.document);
  ASSERT_FALSE(expected.empty()) << c.document;
  EXPECT_TRUE(std::ranges::equal(response.body.bytes(), expected))
      << "body differs from dist/" << c.document;
}

const std::string base(origin);

// These cases show several rules: query and fragment are dropped, %2F and a backslash both act as
// '/', "." and ".." segments and doubled slashes are collapsed, and an unknown path or a bare
// folder gets index.html as text/html. A URL from another origin also gets the page, and .ttf is
// served as application/octet-stream.
INSTANTIATE_TEST_SUITE_P(
    Requests, EmbeddedAnswer,
    ::testing::Values(
        Case{base, 200, "text/html", "index.html"},
        Case{base + "/", 200, "text/html", "index.html"},
        Case{base + "/index.html?x=1#top", 200, "text/html", "index.html"},
        Case{base + "/vendor%2Flucide.js", 200, "text/javascript", "vendor/lucide.js"},
        Case{base + "/vendor/quote-sans-bold.ttf", 200, "application/octet-stream",
             "vendor/quote-sans-bold.ttf"},
        Case{base + "/vendor\\lucide.js", 200, "text/javascript", "vendor/lucide.js"},
        Case{base + "/settings", 200, "text/html", "index.html"},
        Case{base + "/missing.js", 200, "text/html", "index.html"},
        Case{base + "/vendor/", 200, "text/html", "index.html"},
        Case{base + "/../index.html", 200, "text/html", "index.html"},
        Case{base + "/vendor//lucide.js", 200, "text/javascript", "vendor/lucide.js"},
        Case{base + "/./vendor/lucide.js", 200, "text/javascript", "vendor/lucide.js"},
        Case{base + "/vendor/jspdf.umd.min.js", 200, "text/javascript", "vendor/jspdf.umd.min.js"},
        Case{base + "/vendor/jspdf.plugin.autotable.min.js", 200, "text/javascript",
             "vendor/jspdf.plugin.autotable.min.js"},
        Case{"https://elsewhere.example/vendor/lucide.js", 200, "text/html", "index.html"}));

// The bundle must hold exactly six entries. Each entry decompresses to the dist file named by its
// key without the leading slash, and its stored stream is smaller than the plain bytes.
TEST(EmbeddedBundle, HoldsTheSixDocumentsCompressed) {
  const auto entries = bundle::embeddedBundle().entries();
  ASSERT_EQ(entries.size(), 6U);
  for (const bundle::Entry& entry : entries) {
    const auto plain = bundle::embeddedBundle().read(entry.key);
    ASSERT_TRUE(plain) << entry.key;
    EXPECT_TRUE(std::ranges::equal(plain->bytes(), distFile(std::string(entry.key.substr(1)))))
        << entry.key;
    EXPECT_LT(entry.stream.size(), plain->size()) << entry.key;
  }
}

// A bundle whose streams the test controls: a broken stream must read as a
// missing document and lead into the same fallbacks.
TEST(AnswerFallbacks, CorruptStreamCountsAsAbsent) {
  // Cutting a complete stream in half leaves a truncated stream, and "/extra.js" holds plain text.
  // Both must fall back to index.html as if they were absent.
  Bytes broken = compressed("console.log('never served');");
  broken.resize(broken.size() / 2);
  const BundleFixture fixture({{"/index.html", compressed("<p>page</p>")},
                               {"/app.js", broken},
                               {"/extra.js", bytes("not brotli at all")}});
  for (const char* path : {"/app.js", "/extra.js"}) {
    const auto response = bundle::answer(fixture.get(), origin, base + path);
    EXPECT_EQ(response.status, 200) << path;
    EXPECT_EQ(response.headers, expectedHeaders("text/html")) << path;
    EXPECT_EQ(text(response.body), "<p>page</p>") << path;
  }
}

TEST(AnswerFallbacks, NothingServableGivesStatus500) {
  // The only document cannot be read, so no fallback is left. The 500 body names the asked-for
  // file with the query removed, "/" as index.html, and the undecodable %FF as U+FFFD.
  const BundleFixture fixture({{"/index.html", bytes("\x1b\xff\xff\xff damaged")}});
  struct Miss {
    std::string url;
    std::string body;
  };
  for (const auto& [url, body] : {Miss{base + "/missing.js?v=2", "asset not found: missing.js"},
                                  Miss{base + "/", "asset not found: index.html"},
                                  Miss{base + "/a%FFb/", "asset not found: a\uFFFDb"}}) {
    const auto response = bundle::answer(fixture.get(), origin, url);
    EXPECT_EQ(response.status, 500) << url;
    EXPECT_EQ(response.headers, expectedHeaders("text/plain")) << url;
    EXPECT_EQ(text(response.body), body) << url;
  }
}

TEST(AnswerFallbacks, TriesHtmlThenFolderIndexThenThePage) {
  struct Present {
    std::vector<std::string> keys;
    std::string served;
  };
  // Each case removes the candidate the case before it served, so the next one in order is chosen;
  // each body is its own key, so the text shows which key answered.
  const std::vector<Present> cases{
      {{"/index.html", "/settings.html", "/settings/index.html"}, "/settings.html"},
      {{"/index.html", "/settings/index.html"}, "/settings/index.html"},
      {{"/index.html"}, "/index.html"},
  };
  for (const Present& c : cases) {
    std::vector<std::pair<std::string, Bytes>> documents;
    for (const std::string& key : c.keys) {
      documents.emplace_back(key, compressed(key));
    }
    const BundleFixture fixture(std::move(documents));
    const auto response = bundle::answer(fixture.get(), origin, base + "/settings");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(text(response.body), c.served);
    EXPECT_EQ(response.headers, expectedHeaders("text/html"));
  }
}

TEST(AnswerBody, HtmlIsSentAsValidUtf8AndScriptsAsStored) {
  // The text holds one valid two-byte UTF-8 sequence and a lone 0xFF byte that is not valid UTF-8.
  // HTML gets U+FFFD in its place, while the script comes back byte for byte.
  const std::string damaged = "caf\xC3\xA9 \xFF end";
  const BundleFixture fixture(
      {{"/index.html", compressed(damaged)}, {"/raw.js", compressed(damaged)}});
  EXPECT_EQ(text(bundle::answer(fixture.get(), origin, base + "/").body), "caf\xC3\xA9 \uFFFD end");
  EXPECT_EQ(text(bundle::answer(fixture.get(), origin, base + "/raw.js").body), damaged);
}

}  // namespace
}  // namespace tarnwick
