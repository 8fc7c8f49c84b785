#pragma once

#include <webkit2/webkit2.h>

namespace tarnwick::shell::gtk {

// The page's alert, confirm and prompt boxes become the application's own
// modal dialogs over the view's window, titled with the product name, not the
// engine's "JavaScript - <address>". A view driven by WebDriver keeps the
// engine's dialogs, the only ones the driver can read and answer.
void showScriptDialogsAsOwn(WebKitWebView* view);

}  // namespace tarnwick::shell::gtk
