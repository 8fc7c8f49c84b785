#pragma once

#include <string_view>

namespace tarnwick {

// What becomes of a navigation of the window: only the page itself is ever
// shown; a blob: or data: document (a file the page made for saving) goes
// to the Downloads folder; anything else is refused.
enum class Navigation { show, download, refuse };

Navigation navigationTo(std::string_view uri);

}  // namespace tarnwick
