#include "lib/app_context.hpp"

#include <gtest/gtest.h>

#include <cstddef>

namespace tarnwick {
namespace {

TEST(AppContext, CarriesTheBundleAndTheIcon) {
  const auto built = buildContext();
  ASSERT_TRUE(std::holds_alternative<AppContext>(built));
  const auto& context = std::get<AppContext>(built);
  EXPECT_EQ(context.bundle, &bundle::embeddedBundle());
  // The picture is opaque in the middle and transparent in its corner.
  const auto alpha = [&](std::size_t x, std::size_t y) {
    return context.windowIcon[(y * 32 + x) * 4 + 3];
  };
  EXPECT_EQ(alpha(16, 16), 255);
  EXPECT_EQ(alpha(0, 0), 0);
}

}  // namespace
}  // namespace tarnwick
