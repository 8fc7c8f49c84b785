#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string>

#include "lib/restart_policy.hpp"
#include "shell/gtk/signal.hpp"

namespace tarnwick::shell::gtk {

// The one owner of the page's life. Once the page has been shown, a web
// process that ends unexpectedly is replaced: the page is loaded again (what
// it saved is in its storage) and the notice says so. When it keeps ending,
// a message tells the user instead of restarting it in a loop. An engine
// that ends before the page was first shown cannot run the application: the
// event loop ends and error() says why.
class WebProcessRecovery {
 public:
  WebProcessRecovery(WebKitWebView* view, GtkWindow* window, GtkWidget* notice);
  WebProcessRecovery(const WebProcessRecovery&) = delete;
  WebProcessRecovery(WebProcessRecovery&&) = delete;
  WebProcessRecovery& operator=(const WebProcessRecovery&) = delete;
  WebProcessRecovery& operator=(WebProcessRecovery&&) = delete;
  ~WebProcessRecovery();

  [[nodiscard]] const std::optional<std::string>& error() const { return error_; }

 private:
  static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, WebProcessRecovery* self);
  static void ended(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                    WebProcessRecovery* self);
  static void answered(GtkDialog* dialog, gint response, WebProcessRecovery* self);

  void restart();
  void giveUp();

  // Both cleared by GLib when their widget is destroyed.
  WebKitWebView* view_;
  GtkWindow* window_;
  GtkWidget* notice_;
  bool pageShown_ = false;
  std::optional<std::string> error_;
  RestartPolicy policy_;
  SignalConnection loaded_;
  SignalConnection ended_;
};

}  // namespace tarnwick::shell::gtk
