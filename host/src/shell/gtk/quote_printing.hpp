#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "shell/gtk/signal.hpp"

namespace tarnwick::shell::gtk {

// Where a quote handed over for printing goes: the system print dialog over
// `window`, or (test builds only) a file that records the document as the
// dialog would have been given it, for a test that cannot answer a dialog.
struct QuotePrinter {
  GtkWindow* window = nullptr;
  std::string recordPath;
};

// The page hands its quote document over as the "printQuote" script message
// (the PDF file in base64); it is printed as it stands, so the printed quote
// is the saved one. For as long as the result is kept.
SignalConnection printQuotes(WebKitWebView* view, QuotePrinter printer);

}  // namespace tarnwick::shell::gtk
