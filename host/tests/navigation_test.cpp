/*
 * Checks the two decisions made about addresses the web view is asked to open. navigationTo sorts
 * each address into showing the page, handing a blob of the page's own origin to the download
 * handler, or refusing it. isPageExport decides whether a file may be saved without asking; the
 * tables expect that only when the address is such a blob and the name fits one of the page's
 * export patterns. Each row pairs an input with its expected result, and a failure message names
 * the input.
 */
#include "lib/navigation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {
namespace {

TEST(Navigation, OnlyThePageIsShownAndItsOwnBlobsGoToTheDownloadHandler) {
  struct Case {
    std::string uri;
    Navigation outcome;
  };
  // The origin must match exactly. A query or fragment after it is still the page, but a longer
  // host such as localhost.other or localhostx is refused, and so is an empty address.
  const std::vector<Case> cases{
      {"tarnwick://localhost", Navigation::show},
      {"tarnwick://localhost/", Navigation::show},
      {"tarnwick://localhost/index.html?x=1#top", Navigation::show},
      {"tarnwick://localhost#top", Navigation::show},
      // A document the page made would replace the page if it were shown.
      {"blob:tarnwick://localhost/1b4e28ba-2fa1-11d2-883f-0016d3cca427", Navigation::download},
      // Documents the page did not make: a data: address, a blob of an
      // opaque or another origin.
      {"data:text/html,<h1>x</h1>", Navigation::refuse},
      {"data:application/octet-stream;base64,ZXZpbA==", Navigation::refuse},
      {"blob:null/1b4e28ba-2fa1-11d2-883f-0016d3cca427", Navigation::refuse},
      {"blob:tarnwick://localhost.other/1b4e28ba", Navigation::refuse},
      {"blob:https://example.com/1b4e28ba", Navigation::refuse},
      {"tarnwick://localhost.other/", Navigation::refuse},
      {"tarnwick://localhostx/", Navigation::refuse},
      {"tarnwick://other/", Navigation::refuse},
      {"https://example.com/", Navigation::refuse},
      {"file:///etc/hostname", Navigation::refuse},
      {"about:blank", Navigation::refuse},
      {"", Navigation::refuse},
  };
  for (const auto& [uri, outcome] : cases) {
    EXPECT_EQ(navigationTo(uri), outcome) << uri;
  }
}

TEST(Navigation, OnlyThePagesOwnExportsAreSavedWithoutAsking) {
  // Every row that is saved uses this one blob of the page's origin, so those rows differ only by
  // their name.
  constexpr std::string_view pageBlob = "blob:tarnwick://localhost/1b4e28ba-2fa1-11d2-883f";
  struct Case {
    std::string_view uri;
    std::string_view name;
    bool saved;
  };
  // The accepted names start with fixed prefixes and end in .csv, .pdf or .txt. A name is refused
  // if it adds a suffix after the extension, starts with a dot, holds a path step, has an empty
  // middle part, has an unknown word after freight-, or has text before the prefix.
  const std::vector<Case> cases{
      {pageBlob, "freight-history-2026-12-13.csv", true},
      {pageBlob, "freight-addresses-2026-12-13.csv", true},
      {pageBlob, "freight-products-2026-12-13.csv", true},
      {pageBlob, "freight-class-100-2026-12-13.pdf", true},
      {pageBlob, "freight-class-77.5-2026-12-13-Q-000001.pdf", true},
      {pageBlob, "tarnwickState.unreadable-2026-12-13.txt", true},
      {pageBlob, "tarnwickState.unreadable.12-2026-12-13.txt", true},
      {pageBlob, "bill-of-lading-04000000000000015.pdf", true},
      {pageBlob, "bill-of-lading-ODFL-778812.pdf", true},
      // Names the page never gives.
      {pageBlob, "bashrc", false},
      {pageBlob, ".bashrc", false},
      {pageBlob, "evil.desktop", false},
      {pageBlob, "freight-history-2026-12-13.csv.desktop", false},
      {pageBlob, "freight-parties-2026-12-13.csv", false},
      {pageBlob, "x-freight-class-100-2026-12-13.pdf", false},
      {pageBlob, "freight-class-100-2026-12-13-.pdf", false},
      {pageBlob, "freight-class-100-2026-12-13.pdf/../../.bashrc", false},
      {pageBlob, "bill-of-lading-.pdf", false},
      {pageBlob, "bill-of-lading-04000000000000015.pdf.desktop", false},
      {pageBlob, "bill-of-lading-../../x.pdf", false},
      {pageBlob, "", false},
      // An export's name on a document the page did not make.
      {"data:text/csv,a", "freight-history-2026-12-13.csv", false},
      {"blob:null/1b4e28ba", "freight-history-2026-12-13.csv", false},
      {"blob:tarnwick://localhostx/1b4e28ba", "freight-history-2026-12-13.csv", false},
      {"tarnwick://localhost/freight-history-2026-12-13.csv", "freight-history-2026-12-13.csv",
       false},
  };
  for (const auto& [uri, name, saved] : cases) {
    EXPECT_EQ(isPageExport(uri, name), saved) << uri << " " << name;
  }
}

}  // namespace
}  // namespace tarnwick
