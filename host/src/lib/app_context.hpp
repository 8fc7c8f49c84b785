#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "bundle/bundle.hpp"
#include "lib/version.hpp"
#include "lib/window_icon.hpp"

namespace tarnwick {

struct PackageInfo {
  std::string_view name;
  Version version;
};

// What the shell needs to run: the compiled-in configuration lives in
// config.hpp; this adds the parts that are checked when the program starts.
struct AppContext {
  const bundle::Bundle* bundle;
  std::span<const std::uint8_t, windowIconBytes> windowIcon;
  PackageInfo package;
};

// The context, or why it cannot be made.
std::variant<AppContext, std::string> buildContext();

}  // namespace tarnwick
