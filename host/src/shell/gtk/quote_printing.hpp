#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/signal.hpp"

namespace tarnwick::shell::gtk {

// Where a quote handed over for printing goes: the system print dialog over
// `window`, or (test builds only) a file that records the document as the
// dialog would have been given it, for a test that cannot answer a dialog.
struct QuotePrinter {
  GtkWindow* window = nullptr;
  std::string recordPath;
};

// A quote as the page hands it over: the PDF file, the name the page saves
// it under, the title its dialog and print job show (a bill's own name; empty
// for the quote's), and its page size in millimetres.
struct QuoteDocument {
  GBytesPtr pdf;
  std::string fileName;
  std::string title;
  double pageWidthMm = 0;
  double pageHeightMm = 0;
};

// The print dialog for `quote` over `window`, set up but not shown: on the
// quote's own paper (US Letter as the page draws it), with "Print to File"
// offering the quote's file name in the Downloads folder (numbered when a
// file has it already).
GtkWidget* quotePrintDialog(GtkWindow* window, const QuoteDocument& quote);

// The page hands its quote over as the "printQuote" script message ({ pdf:
// the PDF file in base64, fileName, title, pageWidth, pageHeight in mm }); it is
// printed as it stands, so the printed quote is the saved one. The message's
// promise resolves true once the quote went to the printer, false when the
// dialog was cancelled or the quote could not be sent: the page moves its
// quote number on only then. For as long as the result is kept.
SignalConnection printQuotes(WebKitWebView* view, QuotePrinter printer);

}  // namespace tarnwick::shell::gtk
