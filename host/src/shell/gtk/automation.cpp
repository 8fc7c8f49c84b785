#include "shell/gtk/automation.hpp"

#include <string>

namespace tarnwick::shell::gtk {

namespace {

struct Driven {
  PackageInfo package;
  WebKitWebView* view = nullptr;
};

WebKitWebView* mainView(WebKitAutomationSession* /*session*/, gpointer view) {
  return WEBKIT_WEB_VIEW(view);
}

// A driver session reports who it drives and gets the one view for every
// browsing context it asks for.
void sessionStarted(WebKitWebContext* /*context*/, WebKitAutomationSession* session,
                    gpointer data) {
  const auto& driven = *static_cast<const Driven*>(data);
  WebKitApplicationInfo* application = webkit_application_info_new();
  webkit_application_info_set_name(application, std::string(driven.package.name).c_str());
  webkit_application_info_set_version(application, driven.package.version.major,
                                      driven.package.version.minor, driven.package.version.patch);
  webkit_automation_session_set_application_info(session, application);
  webkit_application_info_unref(application);
  g_signal_connect(session, "create-web-view", G_CALLBACK(mainView), driven.view);
}

}  // namespace

void allowAutomation(WebKitWebContext* context, WebKitWebView* view, const PackageInfo& package) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  // The signal owns the data and deletes it when it is disconnected.
  g_signal_connect_data(
      context, "automation-started", G_CALLBACK(sessionStarted),
      new Driven{package, view},  // NOLINT(cppcoreguidelines-owning-memory)
      +[](gpointer data, GClosure* /*closure*/) {
        delete static_cast<Driven*>(data);  // NOLINT(cppcoreguidelines-owning-memory)
      },
      static_cast<GConnectFlags>(0));
}

}  // namespace tarnwick::shell::gtk
