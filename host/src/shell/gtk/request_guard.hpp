#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>

namespace tarnwick::shell::gtk {

// Keeps the view offline: every request whose address is not at the page
// scheme, data: or blob: is refused by the engine's content filter, whatever
// asks for it (an image, fetch, a WebSocket, a beacon). The filter is
// compiled into `storeFolder` before this returns, so the first load is
// already guarded. Nothing on success, else why the filter is missing.
std::optional<std::string> guardRequests(WebKitWebView* view, const std::string& storeFolder);

}  // namespace tarnwick::shell::gtk
