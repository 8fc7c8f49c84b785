#pragma once

#include <string_view>

// Everything the host is configured with. It is compiled in: beyond --help
// and --version the program reads no argument, file or environment setting of
// its own at run time. The version is the project's, in the generated
// lib/version.hpp.
namespace tarnwick::config {

inline constexpr std::string_view productName = "Tarnwick";

// Names the web view's profile folder under the user's data and cache folders.
inline constexpr std::string_view appId = "com.tarnwick.desktop";

// The page is served at this fixed origin so that its local storage is found
// again on the next run; the scheme is registered as secure.
inline constexpr std::string_view pageScheme = "tarnwick";
inline constexpr std::string_view pageOrigin = "tarnwick://localhost";
inline constexpr std::string_view startUrl = "tarnwick://localhost/";

struct Window {
  std::string_view label;
  std::string_view title;
  int innerWidth;
  int innerHeight;
  int minInnerWidth;
  int minInnerHeight;
};

// The one window. It is resizable, decorated, takes focus, has no maximum size
// and is placed by the window manager.
inline constexpr Window mainWindow{
    .label = "main",
    .title = "Tarnwick",
    .innerWidth = 950,
    .innerHeight = 950,
    .minInnerWidth = 800,
    .minInnerHeight = 700,
};

static_assert(pageOrigin.starts_with(pageScheme) &&
              pageOrigin.substr(pageScheme.size()).starts_with("://"));
static_assert(startUrl.starts_with(pageOrigin));

}  // namespace tarnwick::config
