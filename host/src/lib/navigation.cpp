#include "lib/navigation.hpp"

#include <algorithm>
#include <array>
#include <regex>
#include <string>

#include "bundle/answer.hpp"
#include "lib/config.hpp"

namespace tarnwick {

namespace {

// "blob:tarnwick://localhost/<id>": a blob the page's own documents made.
bool madeByThePage(std::string_view uri) {
  constexpr std::string_view blob = "blob:";
  return uri.starts_with(blob) && uri.substr(blob.size()).starts_with(config::pageOrigin) &&
         uri.substr(blob.size() + config::pageOrigin.size()).starts_with('/');
}

// The names the page gives its exports, a date (YYYY-MM-DD) in each but the
// bill of lading's, which carries its number instead:
// "freight-history-2026-12-13.csv" (and "freight-addresses-…",
// "freight-products-…"), "freight-class-77.5-2026-12-13-Q-000001.pdf",
// "tarnwickState.unreadable.2-2026-12-13.txt" and
// "bill-of-lading-04000000000000015.pdf".
const std::array<std::regex, 4>& exportNames() {
  static const std::array<std::regex, 4> names{
      std::regex(R"(freight-(history|addresses|products)-\d{4}-\d{2}-\d{2}\.csv)"),
      std::regex(
          R"(freight-class-\d+(\.\d+)?-\d{4}-\d{2}-\d{2}(-[A-Za-z0-9]+(-[A-Za-z0-9]+)*)?\.pdf)"),
      std::regex(R"(tarnwickState\.unreadable(\.\d+)?-\d{4}-\d{2}-\d{2}\.txt)"),
      std::regex(R"(bill-of-lading-[A-Za-z0-9]+(-[A-Za-z0-9]+)*\.pdf)"),
  };
  return names;
}

}  // namespace

Navigation navigationTo(std::string_view uri) {
  if (bundle::atOrigin(uri, config::pageOrigin)) {
    return Navigation::show;
  }
  if (madeByThePage(uri)) {
    return Navigation::download;
  }
  return Navigation::refuse;
}

bool isPageExport(std::string_view uri, std::string_view fileName) {
  if (!madeByThePage(uri)) {
    return false;
  }
  const std::string name(fileName);
  return std::ranges::any_of(exportNames(), [&name](const std::regex& pattern) {
    return std::regex_match(name, pattern);
  });
}

}  // namespace tarnwick
