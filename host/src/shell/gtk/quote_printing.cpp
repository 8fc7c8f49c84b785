/*
 * Answers the page's "printQuote" script messages with true or false. printQuotes registers the
 * handler and connects printRequested. That handler decodes the message into a QuoteDocument and
 * refuses anything that does not start as a PDF. It then either writes the bytes to the record
 * path or opens the dialog quotePrintDialog builds. In the dialog case a PrintRequest, holding the
 * quote, the message and the reply, goes to the dialog's response handler, responded, which sends
 * the PDF through sendToPrinter, answers the page and destroys the dialog. A job prints from a
 * temporary copy, which jobDone unlinks.
 */
#include "shell/gtk/quote_printing.hpp"

#include <glib/gstdio.h>
#include <gtk/gtkunixprint.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "lib/pdf_document.hpp"
#include "shell/gtk/downloads.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/posix/download_file.hpp"

namespace tarnwick::shell::gtk {

namespace {

// printQuotes builds the detailed signal name from this same string, so the page must post under
// exactly this name.
constexpr const char* messageName = "printQuote";
// The dialog's and the job's title when the page names none.
constexpr const char* quoteTitle = "Freight quote";
// A named paper is the quote's when its sides are within this of the
// quote's (mm): the page's figures and GTK's table round differently.
constexpr double paperTolerance = 0.5;

// A missing or non-string property reads as an empty string; an empty title later falls back to
// quoteTitle in titleOf.
std::string stringProperty(JSCValue* message, const char* name) {
  const GObjectPtr<JSCValue> value = adopt(jsc_value_object_get_property(message, name));
  if (value == nullptr || jsc_value_is_string(value.get()) == FALSE) {
    return {};
  }
  return GCharPtr(jsc_value_to_string(value.get())).get();
}

// A missing or non-number property reads as 0, which quotePrintDialog takes as no page size given,
// leaving the default paper.
double numberProperty(JSCValue* message, const char* name) {
  const GObjectPtr<JSCValue> value = adopt(jsc_value_object_get_property(message, name));
  return value != nullptr && jsc_value_is_number(value.get()) != FALSE
             ? jsc_value_to_double(value.get())
             : 0;
}

// The quote a message holds; its document is empty when the message is no
// such record.
QuoteDocument quoteOf(JSCValue* message) {
  // A non-object message gets an empty buffer rather than a null one, so isPdf still has bytes to
  // check and refuses them.
  if (jsc_value_is_object(message) == FALSE) {
    return {.pdf = GBytesPtr(g_bytes_new(nullptr, 0)), .fileName = {}, .title = {}};
  }
  const std::string text = stringProperty(message, "pdf");
  gsize size = 0;
  // Whatever this decodes to is checked only later, by isPdf; g_bytes_new_take then owns the
  // decoded buffer.
  guchar* data = g_base64_decode(text.c_str(), &size);
  return {.pdf = GBytesPtr(g_bytes_new_take(data, size)),
          .fileName = stringProperty(message, "fileName"),
          .title = stringProperty(message, "title"),
          .pageWidthMm = numberProperty(message, "pageWidth"),
          .pageHeightMm = numberProperty(message, "pageHeight")};
}

const char* titleOf(const QuoteDocument& quote) {
  return quote.title.empty() ? quoteTitle : quote.title.c_str();
}

// The error detail is dropped; callers see only the bool, which in record mode becomes the page's
// answer.
bool writeFile(const std::string& path, GBytes* document) {
  gsize size = 0;
  const auto* data = static_cast<const gchar*>(g_bytes_get_data(document, &size));
  return g_file_set_contents(path.c_str(), data, static_cast<gssize>(size), nullptr) != FALSE;
}

// Called when the job is done, failed or not; it takes over the path handed to gtk_print_job_send
// and frees it after the unlink.
void jobDone(GtkPrintJob* /*job*/, gpointer file, const GError* /*error*/) {
  const GCharPtr path(static_cast<gchar*>(file));
  g_unlink(path.get());
}

// The PDF goes to the chosen printer as it is (printers and "Print to File"
// take PDF); the temporary copy goes when the job is done. Whether the job
// was handed over.
bool sendToPrinter(GtkPrintUnixDialog* dialog, const QuoteDocument& quote) {
  GBytes* document = quote.pdf.get();
  GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
  if (printer == nullptr) {
    return false;
  }
  gchar* rawPath = nullptr;
  // The descriptor only creates a uniquely named file and is closed at once; the file is then
  // written by path, and each failure after this unlinks it.
  const int descriptor = g_file_open_tmp("tarnwick-quote-XXXXXX.pdf", &rawPath, nullptr);
  if (descriptor == -1) {
    return false;
  }
  close(descriptor);
  GCharPtr path(rawPath);
  if (!writeFile(path.get(), document)) {
    g_unlink(path.get());
    return false;
  }
  // The dialog's settings come back as a new reference, hence adopt, while its page setup is only
  // borrowed for the job.
  const GObjectPtr<GtkPrintSettings> settings = adopt(gtk_print_unix_dialog_get_settings(dialog));
  const GObjectPtr<GtkPrintJob> job = adopt(gtk_print_job_new(
      titleOf(quote), printer, settings.get(), gtk_print_unix_dialog_get_page_setup(dialog)));
  if (gtk_print_job_set_source_file(job.get(), path.get(), nullptr) == FALSE) {
    g_unlink(path.get());
    return false;
  }
  // release hands the path to jobDone, so the GCharPtr here must not free it.
  gtk_print_job_send(job.get(), jobDone, path.release(), nullptr);
  return true;
}

// GTK's paper of the quote's size (US Letter is "na_letter"), or a paper of
// its own for a size GTK does not name.
GtkPaperSize* paperFor(double widthMm, double heightMm) {
  // Example: a 215.9 × 279.4 mm quote matches US Letter within 0.5 mm per side; 100 × 150 mm
  // matches nothing and gets a custom paper. Only the unrotated sides are compared. The caller
  // frees the returned paper.
  GList* sizes = gtk_paper_size_get_paper_sizes(FALSE);
  GtkPaperSize* found = nullptr;
  for (GList* item = sizes; item != nullptr && found == nullptr; item = item->next) {
    auto* size = static_cast<GtkPaperSize*>(item->data);
    if (std::abs(gtk_paper_size_get_width(size, GTK_UNIT_MM) - widthMm) < paperTolerance &&
        std::abs(gtk_paper_size_get_height(size, GTK_UNIT_MM) - heightMm) < paperTolerance) {
      found = gtk_paper_size_copy(size);
    }
  }
  g_list_free_full(sizes, reinterpret_cast<GDestroyNotify>(gtk_paper_size_free));
  return found != nullptr
             ? found
             : gtk_paper_size_new_custom("tarnwick-quote", "Quote", widthMm, heightMm, GTK_UNIT_MM);
}

// One quote handed over: its document, and the reply the page awaits.
struct PrintRequest {
  // The reply is referenced in printRequested so it outlives that handler and can be answered
  // later from responded.
  QuoteDocument quote;
  GObjectPtr<JSCValue> message;
  GOwned<WebKitScriptMessageReply, webkit_script_message_reply_unref> reply;
};

// Tells the page whether the quote went to the printer.
void answer(const PrintRequest& request, bool printed) {
  // The boolean is created in the message's own JavaScript context before it is returned as the
  // reply.
  const GObjectPtr<JSCValue> value = adopt(
      jsc_value_new_boolean(jsc_value_get_context(request.message.get()), printed ? TRUE : FALSE));
  webkit_script_message_reply_return_value(request.reply.get(), value.get());
}

void responded(GtkWidget* dialog, gint response, PrintRequest* request) {
  // A cancelled or closed dialog answers false without looking at the printer.
  const bool printed =
      response == GTK_RESPONSE_OK && sendToPrinter(GTK_PRINT_UNIX_DIALOG(dialog), request->quote);
  answer(*request, printed);
  // The request goes with the dialog's handlers.
  gtk_widget_destroy(dialog);
}

bool isPdf(GBytes* document) {
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(document, &size));
  // Null data from an empty buffer counts as not a PDF.
  return data != nullptr && startsAsPdf(std::string_view(data, size));
}

gboolean printRequested(WebKitUserContentManager* /*manager*/, JSCValue* message,
                        WebKitScriptMessageReply* reply, QuotePrinter* printer) {
  // Every path below answers the reply exactly once: at once when rejected or recorded, else later
  // from responded. Returning TRUE says the reply is handled.
  auto request = std::make_unique<PrintRequest>(
      PrintRequest{.quote = quoteOf(message),
                   .message = share(message),
                   .reply = decltype(PrintRequest::reply)(webkit_script_message_reply_ref(reply))});
  GBytes* document = request->quote.pdf.get();
  if (!isPdf(document)) {
    answer(*request, false);
    return TRUE;
  }
  // Record mode skips the dialog and answers with whether the file was written.
  if (!printer->recordPath.empty()) {
    answer(*request, writeFile(printer->recordPath, document));
    return TRUE;
  }
  GtkWidget* dialog = quotePrintDialog(printer->window, request->quote);
  // The request moves into the handler's data, so it lives as long as the dialog's connection.
  connect(dialog, "response", responded, std::move(request));
  gtk_widget_show(dialog);
  return TRUE;
}

}  // namespace

GtkWidget* quotePrintDialog(GtkWindow* window, const QuoteDocument& quote) {
  GtkWidget* widget = gtk_print_unix_dialog_new(titleOf(quote), window);
  auto* dialog = GTK_PRINT_UNIX_DIALOG(widget);
  // Only printers that take a PDF file as it is are offered.
  gtk_print_unix_dialog_set_manual_capabilities(
      dialog, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_COPIES |
                                                GTK_PRINT_CAPABILITY_GENERATE_PDF));
  const GObjectPtr<GtkPrintSettings> settings = adopt(gtk_print_settings_new());
  const GObjectPtr<GtkPageSetup> setup = adopt(gtk_page_setup_new());
  // Only when both sides are positive is the paper set; otherwise the new page setup's default
  // paper stays.
  if (quote.pageWidthMm > 0 && quote.pageHeightMm > 0) {
    GtkPaperSize* paper = paperFor(quote.pageWidthMm, quote.pageHeightMm);
    gtk_page_setup_set_paper_size_and_default_margins(setup.get(), paper);
    gtk_page_setup_set_orientation(setup.get(), GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_print_settings_set_paper_size(settings.get(), paper);
    gtk_paper_size_free(paper);
  }
  // Print to File offers a free name in Downloads; if the path cannot become a URI, the dialog's
  // own default output stays.
  const auto offered = downloads::firstFree(downloadsFolder(), quote.fileName);
  const GCharPtr uri(g_filename_to_uri(offered.c_str(), nullptr, nullptr));
  if (uri != nullptr) {
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
  }
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_unix_dialog_set_settings(dialog, settings.get());
  gtk_print_unix_dialog_set_page_setup(dialog, setup.get());
  gtk_window_set_modal(GTK_WINDOW(widget), TRUE);
  return widget;
}

SignalConnection printQuotes(WebKitWebView* view, QuotePrinter printer) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  // Registered with reply, so the page's message resolves to the boolean answer.
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, messageName,
                                                                         nullptr);
  const std::string signal = std::string("script-message-with-reply-received::") + messageName;
  // The connection owns the QuotePrinter, and the returned SignalConnection ties the handler to
  // the manager.
  return {manager, connect(manager, signal.c_str(), printRequested,
                           std::make_unique<QuotePrinter>(std::move(printer)))};
}

}  // namespace tarnwick::shell::gtk
