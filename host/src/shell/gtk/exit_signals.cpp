/*
 * Turns SIGTERM, SIGHUP and SIGINT into a close of the window through GLib signal sources, which
 * run the handler on the main loop rather than inside the signal handler.
 */
#include "shell/gtk/exit_signals.hpp"

#include <glib-unix.h>

#include <csignal>

namespace tarnwick::shell::gtk {

ExitOnSignals::ExitOnSignals(GtkWindow* window) : window_(window) {
  // The weak pointer nulls window_ when the window is destroyed, so a later signal does not touch
  // a freed window.
  g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  const std::array<int, 3> signals{SIGTERM, SIGHUP, SIGINT};
  for (std::size_t i = 0; i < signals.size(); ++i) {
    sources_.at(i) = g_unix_signal_add(signals.at(i), onSignal, this);
  }
}

ExitOnSignals::~ExitOnSignals() {
  for (const guint source : sources_) {
    // Removing the sources stops the handler being called with a freed this.
    g_source_remove(source);
  }
  if (window_ != nullptr) {
    g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  }
}

gboolean ExitOnSignals::onSignal(gpointer self) {
  auto& exit = *static_cast<ExitOnSignals*>(self);
  // A repeated request finds the window gone and the loop already ending.
  if (exit.window_ != nullptr) {
    gtk_window_close(exit.window_);
  }
  // The source stays, so later signals keep being handled.
  return G_SOURCE_CONTINUE;
}

}  // namespace tarnwick::shell::gtk
