#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/signal.hpp"
#include "shell/posix/unique_fd.hpp"

namespace tarnwick::shell::gtk {

// The engine's network process writes the page's storage behind, a few
// hundred milliseconds after each save, and the engine reports no end of
// it. When it ends unexpectedly, the last save may have gone with it while
// the page still shows it, so the page is told (the event
// `tarnwick-storage-lost`) and writes its whole state again, into a new
// network process; the page says so when that fails. A close of the window
// meanwhile waits (a moment at most) until the page has written it.
class NetworkProcessWatch {
 public:
  NetworkProcessWatch(WebKitWebView* view, GtkWindow* window);
  NetworkProcessWatch(const NetworkProcessWatch&) = delete;
  NetworkProcessWatch(NetworkProcessWatch&&) = delete;
  NetworkProcessWatch& operator=(const NetworkProcessWatch&) = delete;
  NetworkProcessWatch& operator=(NetworkProcessWatch&&) = delete;
  ~NetworkProcessWatch();

 private:
  static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, NetworkProcessWatch* self);
  static gboolean ended(gint fd, GIOCondition condition, gpointer self);
  static void pageTold(GObject* view, GAsyncResult* result, gpointer self);
  static gboolean closing(GtkWidget* window, GdkEvent* event, NetworkProcessWatch* self);

  // Watches the running network process, unless one is watched already.
  void watchRunning();
  void processEnded();
  void tellPage();
  void closeNow();

  WeakRef<WebKitWebView> view_;
  WeakRef<GtkWindow> window_;
  UniqueFd process_;
  UniqueSource processEnded_;
  // Set from telling the page until it has written its state again.
  bool pageWriting_ = false;
  int triesLeft_ = 0;
  UniqueSource tellAgain_;
  bool closeWhenWritten_ = false;
  UniqueSource closeAnyway_;
  // Drops the answer of a page that is told after this has gone.
  GObjectPtr<GCancellable> telling_;
  SignalConnection loaded_;
  SignalConnection closing_;
};

}  // namespace tarnwick::shell::gtk
