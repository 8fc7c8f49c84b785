#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "bundle/bundle.hpp"
#include "shell/gtk/glib_ptr.hpp"

namespace tarnwick::shell::gtk {

// The web view's profile: local storage and the rest under `data`, caches
// under `cache`.
struct Profile {
  std::string data;
  std::string cache;
};

// A web context on the profile that answers every request at the page origin
// from the bundle; the scheme counts as secure and may be used with CORS.
// Its web processes run in the engine's sandbox when `sandbox` is set.
GObjectPtr<WebKitWebContext> createWebContext(const Profile& profile,
                                              const bundle::Bundle& documents, bool sandbox);

// The page's view: it stays at the page origin, at 100 % zoom, takes no file
// dropped from another program and shows the page's message boxes as the
// application's own. The view is a floating widget, owned by
// the container it is put in.
WebKitWebView* createWebView(WebKitWebContext* context, bool controlledByAutomation);

}  // namespace tarnwick::shell::gtk
