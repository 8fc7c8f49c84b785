#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>

#include "shell/gtk/signal.hpp"

namespace tarnwick::shell::gtk {

// The user's Downloads folder (~/Downloads where none is set).
std::filesystem::path downloadsFolder();

// Saves every download of the context into the user's Downloads folder under
// the name the page gives, never over an existing file, and tells the user
// through the notice where it went; for as long as the result is kept.
SignalConnection saveDownloads(WebKitWebContext* context, GtkWidget* notice);

}  // namespace tarnwick::shell::gtk
