/*
 * Watches the view's web process and brings the page back when that process ends. loadChanged
 * marks the first finished load. ended then chooses: before that load it quits the event loop with
 * an error; an end on request is ignored; otherwise it asks the RestartPolicy. A yes reloads the
 * start address and shows a notice. A no calls giveUp, whose dialog either reloads or destroys the
 * window. view_ and window_ are GLib weak pointers, registered in the constructor and removed in
 * the destructor.
 */
#include "shell/gtk/web_process_recovery.hpp"

#include <chrono>
#include <string>

#include "lib/config.hpp"
#include "shell/gtk/notice.hpp"

namespace tarnwick::shell::gtk {

namespace {

// More ends than this within the period point to a fault that a restart
// does not cure.
constexpr std::size_t restartLimit = 3;
constexpr std::chrono::seconds restartPeriod{30};

// Any positive id is free for the application, since GTK's predefined responses are all negative.
constexpr gint tryAgain = 1;

void watch(gpointer object, gpointer* pointer) {
  g_object_add_weak_pointer(G_OBJECT(object), pointer);
}

// A null pointer means GLib already cleared it when the object died, and the weak pointer is gone
// with it.
void unwatch(gpointer object, gpointer* pointer) {
  if (object != nullptr) {
    g_object_remove_weak_pointer(G_OBJECT(object), pointer);
  }
}

}  // namespace

WebProcessRecovery::WebProcessRecovery(WebKitWebView* view, GtkWindow* window, GtkWidget* notice)
    : view_(view),
      window_(window),
      notice_(notice),
      policy_(restartLimit, restartPeriod),
      loaded_(view, connect(view, "load-changed", loadChanged, this)),
      ended_(view, connect(view, "web-process-terminated", ended, this)) {
  // The weak-pointer API writes null through a gpointer*, hence the cast of the member's address.
  watch(view_, reinterpret_cast<gpointer*>(&view_));
  watch(window_, reinterpret_cast<gpointer*>(&window_));
}

// Removing the weak pointers here keeps GLib from writing null into this freed object if a widget
// dies later.
WebProcessRecovery::~WebProcessRecovery() {
  unwatch(view_, reinterpret_cast<gpointer*>(&view_));
  unwatch(window_, reinterpret_cast<gpointer*>(&window_));
}

void WebProcessRecovery::loadChanged(WebKitWebView* /*view*/, WebKitLoadEvent event,
                                     WebProcessRecovery* self) {
  if (event == WEBKIT_LOAD_FINISHED) {
    self->pageShown_ = true;
  }
}

void WebProcessRecovery::ended(WebKitWebView* /*view*/, WebKitWebProcessTerminationReason reason,
                               WebProcessRecovery* self) {
  auto& recovery = *self;
  // pageShown_ never goes back to false, so every end after the first finished load is a restart
  // case.
  if (!recovery.pageShown_) {
    recovery.error_ = "the web engine ended before the page was shown";
    gtk_main_quit();
    return;
  }
  // The host never ends the web process itself; an end on request is meant.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) {
    return;
  }
  if (recovery.policy_.shouldRestart(RestartPolicy::Clock::now())) {
    recovery.restart();
    showNotice(recovery.notice_,
               "The page stopped unexpectedly and has been started again. What it had saved is "
               "kept.",
               GTK_MESSAGE_WARNING);
  } else {
    recovery.giveUp();
  }
}

void WebProcessRecovery::restart() {
  webkit_web_view_load_uri(view_, std::string(config::startUrl).c_str());
}

void WebProcessRecovery::giveUp() {
  // Once the window is destroyed, window_ is null and there is nothing to put the dialog over.
  if (window_ == nullptr) {
    return;
  }
  GtkWidget* dialog =
      gtk_message_dialog_new(window_, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_ERROR,
                             GTK_BUTTONS_NONE, "The page keeps stopping");
  // With the constants this reads "more than 3 times within 30 seconds". The width of count() is
  // not fixed, so it is cast to match %lld.
  gtk_message_dialog_format_secondary_text(
      GTK_MESSAGE_DIALOG(dialog),
      "It stopped more than %zu times within %lld seconds, so it was not started again. What it "
      "had saved is kept and comes back at the next start.",
      restartLimit, static_cast<long long>(restartPeriod.count()));
  gtk_window_set_title(GTK_WINDOW(dialog), "Tarnwick: the page keeps stopping");
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Try Again", tryAgain, "_Close Tarnwick",
                         GTK_RESPONSE_CLOSE, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CLOSE);
  // The dialog goes with its answer, and the handler with it.
  connect(GTK_DIALOG(dialog), "response", answered, this);
  gtk_widget_show(dialog);
}

void WebProcessRecovery::answered(GtkDialog* dialog, gint response, WebProcessRecovery* self) {
  auto& recovery = *self;
  // Closing the dialog by its window frame gives GTK_RESPONSE_DELETE_EVENT. That is not tryAgain,
  // so it destroys the window just as "Close" does.
  gtk_widget_destroy(GTK_WIDGET(dialog));
  if (response == tryAgain) {
    recovery.restart();
  } else if (recovery.window_ != nullptr) {
    gtk_widget_destroy(GTK_WIDGET(recovery.window_));
  }
}

}  // namespace tarnwick::shell::gtk
