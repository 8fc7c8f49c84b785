#pragma once

#include <gtk/gtk.h>

#include <array>

namespace tarnwick::shell::gtk {

// While this lives, SIGTERM, SIGHUP (a session logging out) and SIGINT close
// the window the way its close button does, so the program ends through its
// ordinary exit path instead of the signal's default action.
class ExitOnSignals {
 public:
  explicit ExitOnSignals(GtkWindow* window);
  ExitOnSignals(const ExitOnSignals&) = delete;
  ExitOnSignals(ExitOnSignals&&) = delete;
  ExitOnSignals& operator=(const ExitOnSignals&) = delete;
  ExitOnSignals& operator=(ExitOnSignals&&) = delete;
  ~ExitOnSignals();

 private:
  static gboolean onSignal(gpointer self);

  // Cleared by GLib when the window is destroyed.
  GtkWindow* window_;
  std::array<guint, 3> sources_{};
};

}  // namespace tarnwick::shell::gtk
