#include "shell/gtk/network_process_watch.hpp"

#include <glib-unix.h>
#include <poll.h>

#include <string_view>

#include "shell/posix/child_process.hpp"

namespace tarnwick::shell::gtk {

namespace {

// "WebKitNetworkProcess" as the kernel keeps it (15 characters).
constexpr std::string_view networkProcessName = "WebKitNetworkPr";

// The page writes its whole state again when it hears this.
constexpr const char* tellPageScript = "window.dispatchEvent(new Event('tarnwick-storage-lost'));";

// The page's engine may not have seen the end yet when it is told, and then
// its write goes nowhere and starts no new network process: it is told
// again, a few times, after a pause.
constexpr int tellTries = 5;
constexpr guint tellAgainMilliseconds = 200;

// How long a close waits at most for the page to write its state again.
constexpr guint closeWaitMilliseconds = 3000;

bool readable(const UniqueFd& fd) {
  pollfd watched{.fd = fd.get(), .events = POLLIN, .revents = 0};
  return ::poll(&watched, 1, 0) == 1;
}

}  // namespace

NetworkProcessWatch::NetworkProcessWatch(WebKitWebView* view, GtkWindow* window)
    : view_(view),
      window_(window),
      telling_(adopt(g_cancellable_new())),
      loaded_(view, connect(view, "load-changed", loadChanged, this)),
      closing_(window, connect(GTK_WIDGET(window), "delete-event", closing, this)) {}

NetworkProcessWatch::~NetworkProcessWatch() { g_cancellable_cancel(telling_.get()); }

// The engine starts its network process for the first load at the latest.
void NetworkProcessWatch::loadChanged(WebKitWebView* /*view*/, WebKitLoadEvent event,
                                      NetworkProcessWatch* self) {
  if (event == WEBKIT_LOAD_FINISHED) {
    self->watchRunning();
  }
}

void NetworkProcessWatch::watchRunning() {
  if (process_) {
    return;
  }
  const auto running = process::childrenNamed(networkProcessName);
  if (running.size() != 1) {
    return;
  }
  process_ = process::watchEnd(running.front());
  if (!process_) {
    // It ended between being found and being watched.
    processEnded();
    return;
  }
  processEnded_ = UniqueSource(g_unix_fd_add(process_.get(), G_IO_IN, ended, this));
}

gboolean NetworkProcessWatch::ended(gint /*fd*/, GIOCondition /*condition*/, gpointer self) {
  auto& watch = *static_cast<NetworkProcessWatch*>(self);
  watch.processEnded_.ended();
  watch.processEnded();
  return G_SOURCE_REMOVE;
}

void NetworkProcessWatch::processEnded() {
  processEnded_.reset();
  process_.reset();
  triesLeft_ = tellTries;
  tellPage();
}

void NetworkProcessWatch::tellPage() {
  const auto view = view_.get();
  if (!view) {
    return;
  }
  pageWriting_ = true;
  --triesLeft_;
  webkit_web_view_evaluate_javascript(view.get(), tellPageScript, -1, nullptr, nullptr,
                                      telling_.get(), pageTold, this);
}

// A close that comes while the page writes again (or just after the end,
// before it was seen) waits for the page, which dies with the window.
gboolean NetworkProcessWatch::closing(GtkWidget* /*window*/, GdkEvent* /*event*/,
                                      NetworkProcessWatch* self) {
  auto& watch = *self;
  if (watch.process_ && readable(watch.process_)) {
    watch.processEnded();
  }
  if (!watch.pageWriting_) {
    return FALSE;
  }
  watch.closeWhenWritten_ = true;
  startTimer<&NetworkProcessWatch::closeAnyway_, &NetworkProcessWatch::closeNow>(
      watch, closeWaitMilliseconds);
  return TRUE;
}

void NetworkProcessWatch::closeNow() {
  closeWhenWritten_ = false;
  closeAnyway_.reset();
  if (const auto window = window_.get()) {
    gtk_widget_destroy(GTK_WIDGET(window.get()));
  }
}

// The page has written its state again, which started a new network
// process, unless the write went nowhere.
void NetworkProcessWatch::pageTold(GObject* view, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  const GObjectPtr<JSCValue> value(
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error));
  const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) != FALSE;
  g_clear_error(&error);
  if (cancelled) {
    return;
  }
  auto& watch = *static_cast<NetworkProcessWatch*>(self);
  watch.watchRunning();
  if (!watch.process_ && watch.triesLeft_ > 0) {
    startTimer<&NetworkProcessWatch::tellAgain_, &NetworkProcessWatch::tellPage>(
        watch, tellAgainMilliseconds);
    return;
  }
  watch.pageWriting_ = false;
  if (watch.closeWhenWritten_) {
    watch.closeNow();
  }
}

}  // namespace tarnwick::shell::gtk
