#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <span>

#include "lib/window_icon.hpp"

namespace tarnwick::shell::gtk {

struct MainWindow {
  GtkWindow* window;
  GtkWidget* notice;
};

// The window `main` of the configuration around the view, with the notice
// area over the view. Closing it ends the event loop.
MainWindow createMainWindow(WebKitWebView* view,
                            std::span<const std::uint8_t, windowIconBytes> icon);

}  // namespace tarnwick::shell::gtk
