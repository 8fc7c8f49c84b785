#include "shell/gtk/quote_printing.hpp"

#include <glib/gstdio.h>
#include <gtk/gtkunixprint.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>

#include "lib/pdf_document.hpp"
#include "shell/gtk/glib_ptr.hpp"

namespace tarnwick::shell::gtk {

namespace {

constexpr const char* messageName = "printQuote";
constexpr const char* jobTitle = "Freight quote";

// The document's bytes from the message's base64 text; empty when the
// message is not text.
GBytesPtr documentOf(WebKitJavascriptResult* message) {
  JSCValue* value = webkit_javascript_result_get_js_value(message);
  if (jsc_value_is_string(value) == FALSE) {
    return GBytesPtr(g_bytes_new(nullptr, 0));
  }
  const GCharPtr text(jsc_value_to_string(value));
  gsize size = 0;
  guchar* data = g_base64_decode(text.get(), &size);
  return GBytesPtr(g_bytes_new_take(data, size));
}

bool writeFile(const std::string& path, GBytes* document) {
  gsize size = 0;
  const auto* data = static_cast<const gchar*>(g_bytes_get_data(document, &size));
  return g_file_set_contents(path.c_str(), data, static_cast<gssize>(size), nullptr) != FALSE;
}

void jobDone(GtkPrintJob* /*job*/, gpointer file, const GError* /*error*/) {
  const GCharPtr path(static_cast<gchar*>(file));
  g_unlink(path.get());
}

// The PDF goes to the chosen printer as it is (printers and "Print to File"
// take PDF); the temporary copy goes when the job is done.
void sendToPrinter(GtkPrintUnixDialog* dialog, GBytes* document) {
  gchar* rawPath = nullptr;
  const int descriptor = g_file_open_tmp("tarnwick-quote-XXXXXX.pdf", &rawPath, nullptr);
  if (descriptor == -1) {
    return;
  }
  close(descriptor);
  GCharPtr path(rawPath);
  if (!writeFile(path.get(), document)) {
    g_unlink(path.get());
    return;
  }
  const GObjectPtr<GtkPrintJob> job = adopt(gtk_print_job_new(
      jobTitle, gtk_print_unix_dialog_get_selected_printer(dialog),
      gtk_print_unix_dialog_get_settings(dialog), gtk_print_unix_dialog_get_page_setup(dialog)));
  if (gtk_print_job_set_source_file(job.get(), path.get(), nullptr) == FALSE) {
    g_unlink(path.get());
    return;
  }
  gtk_print_job_send(job.get(), jobDone, path.release(), nullptr);
}

// The system dialog, modal over the window; only printers that take a PDF
// file as it is are offered.
void showPrintDialog(GtkWindow* window, GBytes* document) {
  GtkWidget* widget = gtk_print_unix_dialog_new(jobTitle, window);
  auto* dialog = GTK_PRINT_UNIX_DIALOG(widget);
  gtk_print_unix_dialog_set_manual_capabilities(
      dialog, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_COPIES |
                                                GTK_PRINT_CAPABILITY_GENERATE_PDF));
  if (gtk_dialog_run(GTK_DIALOG(widget)) == GTK_RESPONSE_OK) {
    sendToPrinter(dialog, document);
  }
  gtk_widget_destroy(widget);
}

bool isPdf(GBytes* document) {
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(document, &size));
  return data != nullptr && startsAsPdf(std::string_view(data, size));
}

void printRequested(WebKitUserContentManager* /*manager*/, WebKitJavascriptResult* message,
                    QuotePrinter* printer) {
  const GBytesPtr document = documentOf(message);
  if (!isPdf(document.get())) {
    return;
  }
  if (!printer->recordPath.empty()) {
    writeFile(printer->recordPath, document.get());
    return;
  }
  showPrintDialog(printer->window, document.get());
}

}  // namespace

SignalConnection printQuotes(WebKitWebView* view, QuotePrinter printer) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_register_script_message_handler(manager, messageName);
  const std::string signal = std::string("script-message-received::") + messageName;
  return {manager, connect(manager, signal.c_str(), printRequested,
                           std::make_unique<QuotePrinter>(std::move(printer)))};
}

}  // namespace tarnwick::shell::gtk
