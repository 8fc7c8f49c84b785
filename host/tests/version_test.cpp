/*
 * Checks that parseVersion takes only three dot-separated numbers, and that buildContext's result
 * holds the embedded bundle and the window icon.
 */
#include "lib/version.hpp"

#include <gtest/gtest.h>

#include "lib/app_context.hpp"

namespace tarnwick {
namespace {

TEST(ParseVersion, ReadsSemanticVersions) {
  EXPECT_EQ(parseVersion("1.3.0"), (Version{1, 3, 0}));
  EXPECT_EQ(parseVersion("0.0.0"), (Version{0, 0, 0}));
  EXPECT_EQ(parseVersion("10.20.4294967295"), (Version{10, 20, 4294967295U}));
  // Rejected forms include leading zeros, surrounding text, missing or extra parts, and a value
  // past 4294967295.
  for (const char* bad : {"", "1", "1.3", "1.3.0.0", "01.3.0", "1.03.0", "1..0", "1.3.0-beta",
                          "v1.3.0", "1.3.x", " 1.3.0", "1.3.4294967296"}) {
    EXPECT_FALSE(parseVersion(bad)) << bad;
  }
}

TEST(AppContext, CarriesTheBundleAndTheIcon) {
  const auto built = buildContext();
  ASSERT_TRUE(std::holds_alternative<AppContext>(built));
  const auto& context = std::get<AppContext>(built);
  EXPECT_EQ(context.bundle, &bundle::embeddedBundle());
  // The picture is opaque in the middle and transparent in its corner.
  const auto alpha = [&](int x, int y) { return context.windowIcon[(y * 32 + x) * 4 + 3]; };
  EXPECT_EQ(alpha(16, 16), 255);
  EXPECT_EQ(alpha(0, 0), 0);
}

}  // namespace
}  // namespace tarnwick
