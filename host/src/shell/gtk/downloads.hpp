#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>

#include "shell/gtk/signal.hpp"

namespace tarnwick::shell::gtk {

// The user's Downloads folder (~/Downloads where none is set).
std::filesystem::path downloadsFolder();

// Saves the page's own exports (see isPageExport) into the user's Downloads
// folder under the name the page gives, never over an existing file, and
// refuses every other download; tells the user through the notice where a
// file went or why it was not saved, and the page in `view` whether it was
// written;
// for as long as the result is kept.
SignalConnection saveDownloads(WebKitWebContext* context, WebKitWebView* view, GtkWidget* notice);

}  // namespace tarnwick::shell::gtk
