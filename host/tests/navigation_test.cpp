#include "lib/navigation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

TEST(Navigation, OnlyThePageIsShownAndMadeFilesAreSaved) {
  struct Case {
    std::string uri;
    Navigation outcome;
  };
  const std::vector<Case> cases{
      {"tarnwick://localhost", Navigation::show},
      {"tarnwick://localhost/", Navigation::show},
      {"tarnwick://localhost/index.html?x=1#top", Navigation::show},
      {"tarnwick://localhost#top", Navigation::show},
      // A document the page made would replace the page if it were shown.
      {"blob:tarnwick://localhost/1b4e28ba-2fa1-11d2-883f-0016d3cca427", Navigation::download},
      {"data:text/html,<h1>x</h1>", Navigation::download},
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

}  // namespace
}  // namespace tarnwick
