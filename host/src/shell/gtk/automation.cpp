/*
 * Turns on WebDriver automation for one web context and, when a session starts, gives it the
 * package name and version and makes it use the existing view. The Driven record holds the package
 * info and a reference to the view, and is handed to connect together with the handler as a
 * unique_ptr.
 */
#include "shell/gtk/automation.hpp"

#include <memory>
#include <string>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/signal.hpp"

namespace tarnwick::shell::gtk {

namespace {

struct Driven {
  PackageInfo package;
  GObjectPtr<WebKitWebView> view;
};

// No new view is ever made: every request for one gets the same view.
WebKitWebView* mainView(WebKitAutomationSession* /*session*/, WebKitWebView* view) { return view; }

// A driver session reports who it drives and gets the one view for every
// browsing context it asks for.
void sessionStarted(WebKitWebContext* /*context*/, WebKitAutomationSession* session,
                    Driven* driven) {
  // The application info is released once the session has been given it.
  const GOwned<WebKitApplicationInfo, webkit_application_info_unref> application(
      webkit_application_info_new());
  const PackageInfo& package = driven->package;
  webkit_application_info_set_name(application.get(), std::string(package.name).c_str());
  webkit_application_info_set_version(application.get(), package.version.major,
                                      package.version.minor, package.version.patch);
  webkit_automation_session_set_application_info(session, application.get());
  // The view is handed over from driven's reference without another reference being added here.
  connect(session, "create-web-view", mainView, driven->view.get());
}

}  // namespace

SignalConnection allowAutomation(WebKitWebContext* context, WebKitWebView* view,
                                 const PackageInfo& package) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  return {context,
          connect(context, "automation-started", sessionStarted,
                  std::make_unique<Driven>(Driven{.package = package, .view = share(view)}))};
}

}  // namespace tarnwick::shell::gtk
