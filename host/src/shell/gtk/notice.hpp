#pragma once

#include <gtk/gtk.h>

#include <string>

namespace tarnwick::shell::gtk {

// A short message at the top of the window that the user may close and
// that goes away by itself after a few seconds; it never blocks the page.
GtkWidget* createNotice();

void showNotice(GtkWidget* notice, const std::string& text, GtkMessageType type);

}  // namespace tarnwick::shell::gtk
