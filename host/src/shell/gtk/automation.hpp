#pragma once

#include <webkit2/webkit2.h>

#include "lib/app_context.hpp"
#include "shell/gtk/signal.hpp"

namespace tarnwick::shell::gtk {

// Lets WebKitWebDriver drive the view: only the test build of the host
// calls this, the shipped program cannot be remote-controlled. Sessions are
// accepted for as long as the result is kept.
SignalConnection allowAutomation(WebKitWebContext* context, WebKitWebView* view,
                                 const PackageInfo& package);

}  // namespace tarnwick::shell::gtk
