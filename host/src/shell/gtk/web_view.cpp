#include "shell/gtk/web_view.hpp"

#include <libsoup/soup.h>

#include <cstdlib>
#include <string_view>

#include "bundle/answer.hpp"
#include "lib/config.hpp"
#include "lib/navigation.hpp"
#include "shell/gtk/script_dialogs.hpp"
#include "shell/gtk/signal.hpp"

namespace tarnwick::shell::gtk {

namespace {

// The stream takes the body's memory over without copying it.
GObjectPtr<GInputStream> bodyStream(bundle::ByteBuffer body) {
  const std::size_t size = body.size();
  std::uint8_t* data = body.release();
  const GBytesPtr bytes(g_bytes_new_with_free_func(data, size, std::free, data));
  return adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
}

void answerRequest(WebKitURISchemeRequest* request, gpointer data) {
  const auto& documents = *static_cast<const bundle::Bundle*>(data);
  bundle::Response response =
      bundle::answer(documents, config::pageOrigin, webkit_uri_scheme_request_get_uri(request));
  const auto size = static_cast<gint64>(response.body.size());
  const GObjectPtr<GInputStream> stream = bodyStream(std::move(response.body));
  const GObjectPtr<WebKitURISchemeResponse> reply =
      adopt(webkit_uri_scheme_response_new(stream.get(), size));
  webkit_uri_scheme_response_set_status(reply.get(), static_cast<guint>(response.status), nullptr);
  // The response takes the headers over.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : response.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
    if (name == "Content-Type") {
      webkit_uri_scheme_response_set_content_type(reply.get(), value.c_str());
    }
  }
  webkit_uri_scheme_response_set_http_headers(reply.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, reply.get());
}

std::string_view requestUri(WebKitURIRequest* request) {
  const char* uri = webkit_uri_request_get_uri(request);
  return uri == nullptr ? std::string_view{} : std::string_view(uri);
}

// The window shows the page and nothing else: a file the page made (a blob:
// address of its origin, whether a link's download or a plain navigation)
// goes to the download handler, every other address is refused.
gboolean decidePolicy(WebKitWebView* /*view*/, WebKitPolicyDecision* decision,
                      WebKitPolicyDecisionType type, gpointer /*data*/) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
      WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
          WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      switch (navigationTo(requestUri(webkit_navigation_action_get_request(action)))) {
        case Navigation::show:
          webkit_policy_decision_use(decision);
          break;
        case Navigation::download:
          webkit_policy_decision_download(decision);
          break;
        case Navigation::refuse:
          webkit_policy_decision_ignore(decision);
          break;
      }
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      const bool replacesPage =
          webkit_response_policy_decision_is_main_frame_main_resource(response) != FALSE;
      const std::string_view uri =
          requestUri(webkit_response_policy_decision_get_request(response));
      if (replacesPage && navigationTo(uri) != Navigation::show) {
        if (navigationTo(uri) == Navigation::download) {
          webkit_policy_decision_download(decision);
        } else {
          webkit_policy_decision_ignore(decision);
        }
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

void keepZoomAtOne(WebKitWebView* view, GParamSpec* /*property*/, gpointer /*data*/) {
  if (webkit_web_view_get_zoom_level(view) != 1.0) {
    webkit_web_view_set_zoom_level(view, 1.0);
  }
}

// Ctrl + wheel and touchpad pinches would scale the page; they never reach it.
gboolean blockZoomGestures(GtkWidget* /*view*/, GdkEvent* event, gpointer /*data*/) {
  switch (event->type) {
    case GDK_TOUCHPAD_PINCH:
      return TRUE;
    case GDK_SCROLL:
      return (event->scroll.state & GDK_CONTROL_MASK) != 0 ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

// Drags from other programs (files from a file manager) are refused before the
// engine sees them; drags inside the page work as usual.
bool fromOtherProgram(GdkDragContext* drag) { return gtk_drag_get_source_widget(drag) == nullptr; }

gboolean refuseDragMotion(GtkWidget* /*view*/, GdkDragContext* drag, gint /*x*/, gint /*y*/,
                          guint time, gpointer /*data*/) {
  if (!fromOtherProgram(drag)) {
    return FALSE;
  }
  gdk_drag_status(drag, static_cast<GdkDragAction>(0), time);
  return TRUE;
}

gboolean refuseDrop(GtkWidget* /*view*/, GdkDragContext* drag, gint /*x*/, gint /*y*/, guint time,
                    gpointer /*data*/) {
  if (!fromOtherProgram(drag)) {
    return FALSE;
  }
  gtk_drag_finish(drag, FALSE, FALSE, time);
  return TRUE;
}

}  // namespace

GObjectPtr<WebKitWebContext> createWebContext(const Profile& profile,
                                              const bundle::Bundle& documents, bool sandbox) {
  const GObjectPtr<WebKitWebsiteDataManager> data = adopt(
      webkit_website_data_manager_new("base-data-directory", profile.data.c_str(),
                                      "base-cache-directory", profile.cache.c_str(), nullptr));
  GObjectPtr<WebKitWebContext> context =
      adopt(webkit_web_context_new_with_website_data_manager(data.get()));

  const std::string scheme(config::pageScheme);
  // GLib's user data is untyped; the handler only reads the bundle.
  webkit_web_context_register_uri_scheme(
      context.get(), scheme.c_str(), answerRequest,
      const_cast<bundle::Bundle*>(&documents),  // NOLINT(cppcoreguidelines-pro-type-const-cast)
      nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  // Web content runs confined (bubblewrap); this must come before the first view.
  webkit_web_context_set_sandbox_enabled(context.get(), sandbox ? TRUE : FALSE);
  return context;
}

WebKitWebView* createWebView(WebKitWebContext* context, bool controlledByAutomation) {
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "is-controlled-by-automation",
                                            controlledByAutomation ? TRUE : FALSE, nullptr));
  // The page is a plain form that needs no accelerated compositing; without
  // it the web process keeps no GL buffers (about 120 MiB less where the GL
  // stack renders in software) and draws the way the end-to-end tests see it.
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  connect(view, "decide-policy", decidePolicy);
  connect(view, "notify::zoom-level", keepZoomAtOne);
  auto* widget = GTK_WIDGET(view);
  connect(widget, "event", blockZoomGestures);
  connect(widget, "drag-motion", refuseDragMotion);
  connect(widget, "drag-drop", refuseDrop);
  showScriptDialogsAsOwn(view);
  return view;
}

}  // namespace tarnwick::shell::gtk
