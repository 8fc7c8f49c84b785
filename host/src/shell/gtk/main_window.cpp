#include "shell/gtk/main_window.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "lib/config.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/notice.hpp"
#include "shell/gtk/signal.hpp"

namespace tarnwick::shell::gtk {

namespace {

GObjectPtr<GdkPixbuf> iconPixbuf(std::span<const std::uint8_t, windowIconBytes> icon) {
  constexpr int bitsPerSample = 8;
  constexpr int bytesPerPixel = 4;
  // The pixels are static data of the program; the picture only borrows them.
  return adopt(gdk_pixbuf_new_from_data(icon.data(), GDK_COLORSPACE_RGB, TRUE, bitsPerSample,
                                        windowIconSide, windowIconSide,
                                        windowIconSide * bytesPerPixel, nullptr, nullptr));
}

// Where the window opens: the primary monitor's area left free by panels and
// docks, in the same (scaled) pixels as the window's size.
std::optional<GdkRectangle> workArea(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) {
    monitor = gdk_display_get_monitor(display, 0);
  }
  if (monitor == nullptr) {
    return std::nullopt;
  }
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  return area;
}

// The configured size where it fits; on a smaller screen (or at a large
// GDK_SCALE) as much of it as the work area holds, the minimum included.
void fitSize(GtkWindow* window, const config::Window& table) {
  int width = table.innerWidth;
  int height = table.innerHeight;
  GdkGeometry limits{};
  limits.min_width = table.minInnerWidth;
  limits.min_height = table.minInnerHeight;
  if (const auto area = workArea(window)) {
    width = std::min(width, area->width);
    height = std::min(height, area->height);
    limits.min_width = std::min(limits.min_width, area->width);
    limits.min_height = std::min(limits.min_height, area->height);
  }
  gtk_window_set_default_size(window, width, height);
  gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);
}

}  // namespace

MainWindow createMainWindow(WebKitWebView* view,
                            std::span<const std::uint8_t, windowIconBytes> icon) {
  const auto& table = config::mainWindow;
  auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_role(window, std::string(table.label).c_str());
  gtk_window_set_title(window, std::string(table.title).c_str());
  fitSize(window, table);
  gtk_window_set_resizable(window, TRUE);
  gtk_window_set_decorated(window, TRUE);
  gtk_window_set_accept_focus(window, TRUE);
  gtk_window_set_icon(window, iconPixbuf(icon).get());

  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view));
  GtkWidget* notice = createNotice();
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), notice);
  gtk_container_add(GTK_CONTAINER(window), overlay);

  connect(GTK_WIDGET(window), "destroy",
          [](GtkWidget* /*window*/, gpointer /*data*/) { gtk_main_quit(); });
  // A view asks for its window to close (window.close(), a driver closing the
  // browsing context): this window holds nothing else.
  connect(
      view, "close", [](WebKitWebView* /*view*/, GtkWidget* closed) { gtk_widget_destroy(closed); },
      GTK_WIDGET(window));
  return {window, notice};
}

}  // namespace tarnwick::shell::gtk
