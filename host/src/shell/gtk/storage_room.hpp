#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>

#include "shell/gtk/signal.hpp"

namespace tarnwick::shell::gtk {

// The page asks through the "storageRoom" script message how many bytes the
// disk that holds its storage (`folder`) has free, and hears the number. The
// engine reports a write that ran out of room only as an aborted
// transaction, or not at all (local storage is written behind), so the page
// asks after a refused or unconfirmable write whether the disk is full. For
// as long as the result is kept.
SignalConnection answerStorageRoom(WebKitWebView* view, const std::filesystem::path& folder);

}  // namespace tarnwick::shell::gtk
