// Printing a quote as a user does: the page hands its quote to the host, the
// real GTK print dialog opens, and the user cancels it or prints to a file.
#include "shell/gtk/quote_printing.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "main_loop.hpp"
#include "shell/gtk/downloads.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "temp_folder.hpp"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using testing::evaluate;
using testing::runUntil;

// The first test saves a file under this name in Downloads beforehand, so the dialog has to offer
// a different name.
constexpr const char* quoteName = "freight-class-100-2026-12-13-Q-000001.pdf";

// The open print dialog, or null.
GtkPrintUnixDialog* openPrintDialog() {
  // The toplevels are not individually referenced, so only the list itself is freed below.
  GList* windows = gtk_window_list_toplevels();
  GtkPrintUnixDialog* found = nullptr;
  for (GList* item = windows; item != nullptr; item = item->next) {
    // Hidden dialogs are skipped, so this returns null before the dialog is shown and after it is
    // dismissed; if several are visible, the last one wins.
    if (GTK_IS_PRINT_UNIX_DIALOG(item->data) &&
        gtk_widget_get_visible(GTK_WIDGET(item->data)) != FALSE) {
      found = GTK_PRINT_UNIX_DIALOG(item->data);
    }
  }
  g_list_free(windows);
  return found;
}

// A depth-first search that returns the first tree view at or under `widget`, or null; the
// dialog's first tree view is taken to be the printer list.
GtkTreeView* printerList(GtkWidget* widget) {
  if (GTK_IS_TREE_VIEW(widget)) {
    return GTK_TREE_VIEW(widget);
  }
  GtkTreeView* found = nullptr;
  if (GTK_IS_CONTAINER(widget)) {
    // gtk_container_get_children returns a new list, which is freed after the search.
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* item = children; item != nullptr && found == nullptr; item = item->next) {
      found = printerList(GTK_WIDGET(item->data));
    }
    g_list_free(children);
  }
  return found;
}

// Picks "Print to File" in the dialog's printer list, as the user clicks it,
// once the list shows it; whether it was there.
bool choosePrintToFile(GtkPrintUnixDialog* dialog) {
  // A dialog with no tree view fails at once instead of waiting 30 s.
  GtkTreeView* list = printerList(GTK_WIDGET(dialog));
  if (list == nullptr) {
    return false;
  }
  // Printers join the list as print backends report them, so the model is scanned again on every
  // iteration for up to 30 s.
  return runUntil(
      [&] {
        GtkTreeModel* model = gtk_tree_view_get_model(list);
        GtkTreeIter row;
        for (gboolean more = gtk_tree_model_get_iter_first(model, &row); more != FALSE;
             more = gtk_tree_model_iter_next(model, &row)) {
          // The printer list's second column is the printer's name.
          gchar* raw = nullptr;
          // gtk_tree_model_get returns a copy of the string, which GCharPtr frees.
          gtk_tree_model_get(model, &row, 1, &raw, -1);
          const shell::gtk::GCharPtr name(raw);
          if (name != nullptr && std::string(name.get()) == "Print to File") {
            // Selecting the row is the click; the tests then wait for the dialog's output URI to
            // change.
            gtk_tree_selection_select_iter(gtk_tree_view_get_selection(list), &row);
            return true;
          }
        }
        return false;
      },
      30s);
}

std::string outputUri(GtkPrintUnixDialog* dialog) {
  // The dialog returns a new settings object, which the adopting pointer releases.
  const shell::gtk::GObjectPtr<GtkPrintSettings> settings =
      shell::gtk::adopt(gtk_print_unix_dialog_get_settings(dialog));
  const char* uri = gtk_print_settings_get(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI);
  // Before a file printer is chosen there is no output URI, so callers polling for a match simply
  // keep waiting.
  return uri == nullptr ? std::string() : std::string(uri);
}

std::string fileUri(const std::filesystem::path& path) {
  // GLib builds the URI with its own escaping, so the text compares equal to the URI the dialog
  // reports.
  const shell::gtk::GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
  return uri.get();
}

TEST(QuotePrintDialog, OpensOnLetterAndPrintsToFileUnderTheQuotesNameInDownloads) {
  const auto downloads = shell::gtk::downloadsFolder();
  std::filesystem::create_directories(downloads);
  const std::filesystem::path taken = downloads / quoteName;
  // A quote of that name saved earlier is not offered to be replaced.
  std::ofstream(taken) << "%PDF";
  // 215.9 x 279.4 mm is US Letter in portrait; the checks below expect the dialog to choose Letter
  // from these dimensions.
  const shell::gtk::QuoteDocument quote{.pdf = shell::gtk::GBytesPtr(g_bytes_new("%PDF", 4)),
                                        .fileName = quoteName,
                                        .title = {},
                                        .pageWidthMm = 215.9,
                                        .pageHeightMm = 279.4};
  GtkWidget* widget = shell::gtk::quotePrintDialog(nullptr, quote);
  auto* dialog = GTK_PRINT_UNIX_DIALOG(widget);
  gtk_widget_show(widget);

  GtkPaperSize* paper = gtk_page_setup_get_paper_size(gtk_print_unix_dialog_get_page_setup(dialog));
  EXPECT_STREQ(gtk_paper_size_get_name(paper), GTK_PAPER_NAME_LETTER);
  EXPECT_EQ(gtk_page_setup_get_orientation(gtk_print_unix_dialog_get_page_setup(dialog)),
            GTK_PAGE_ORIENTATION_PORTRAIT);

  ASSERT_TRUE(choosePrintToFile(dialog)) << "no \"Print to File\" in the printer list";
  // The taken name with " (1)" inserted before ".pdf" is the name expected, because a file with
  // the plain name already exists.
  const std::string offered = fileUri(downloads / "freight-class-100-2026-12-13-Q-000001 (1).pdf");
  EXPECT_TRUE(runUntil([&] { return outputUri(dialog) == offered; }, 10s))
      << "offered " << outputUri(dialog);
  // Deleting the file saved earlier lets the next run start with the same folder contents.
  gtk_widget_destroy(widget);
  std::filesystem::remove(taken);
}

// A page that hands a quote over as the real one does and keeps the host's
// answer in `printed`; each test connects the printing it tries.
class PrintingPage : public ::testing::Test {
 protected:
  // A plain WebKit view rather than the host's own view; each test connects printQuotes to it.
  void SetUp() override {
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show_all(window_);
  }
  void TearDown() override { gtk_widget_destroy(window_); }

  void load() {
    ASSERT_TRUE(testing::loadAndWait(view_, [this] {
      webkit_web_view_load_html(view_, "<p>A quote</p>", "https://quote.test/");
    })) << "the page did not load";
  }

  // Hands the quote over, with the message's `more` fields; the answer
  // lands in `printed`.
  void print(const std::string& more = "") {
    // The script resets window.printed to 'waiting', posts the quote and ends with 'sent', so
    // evaluate returns without waiting for the promise. The host's answer arrives later and is
    // read with printed(). `more` is placed after pageHeight, so it can be a field such as a
    // title, or empty, which leaves a trailing comma that is valid JS.
    evaluate(view_,
             "window.printed = 'waiting';"
             "window.webkit.messageHandlers.printQuote.postMessage({pdf: btoa('%PDF-1.3'),"
             "  fileName: 'freight-class-100.pdf', pageWidth: 215.9, pageHeight: 279.4, " +
                 more +
                 "})"
                 "  .then((answer) => { window.printed = String(answer); });"
                 "'sent'");
  }

  // String(answer) turns the host's boolean into "true" or "false".
  std::string printed() { return evaluate(view_, "window.printed"); }

  [[nodiscard]] WebKitWebView* view() const { return view_; }
  [[nodiscard]] GtkWindow* window() const { return GTK_WINDOW(window_); }

 private:
  WebKitWebView* view_ = nullptr;
  GtkWidget* window_ = nullptr;
};

TEST_F(PrintingPage, ACancelledDialogTellsThePageNothingWasPrinted) {
  // No record path is given, so the host opens the real print dialog.
  const shell::gtk::SignalConnection printing = shell::gtk::printQuotes(view(), {window(), {}});
  load();
  print();
  ASSERT_TRUE(runUntil([] { return openPrintDialog() != nullptr; }, 30s)) << "no print dialog";
  // While the dialog is open, the page's promise has not settled.
  EXPECT_EQ(printed(), "waiting");
  gtk_dialog_response(GTK_DIALOG(openPrintDialog()), GTK_RESPONSE_CANCEL);
  // Cancelling should answer "false" and leave no visible print dialog.
  EXPECT_TRUE(runUntil([&] { return printed() != "waiting"; }, 10s)) << "no answer";
  EXPECT_EQ(printed(), "false");
  EXPECT_EQ(openPrintDialog(), nullptr);
}

// The dialog says which paper it prints: a bill by its name, a quote as one.
TEST_F(PrintingPage, TheDialogIsTitledWithTheDocumentsName) {
  const shell::gtk::SignalConnection printing = shell::gtk::printQuotes(view(), {window(), {}});
  load();
  // The second case sends no title, so the dialog should fall back to "Freight quote".
  const std::array<std::pair<std::string, std::string>, 2> cases{{
      {"title: 'Bill of lading 04000000000000015'", "Bill of lading 04000000000000015"},
      {"", "Freight quote"},
  }};
  for (const auto& [more, title] : cases) {
    print(more);
    ASSERT_TRUE(runUntil([] { return openPrintDialog() != nullptr; }, 30s)) << "no print dialog";
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(openPrintDialog())), title.c_str()) << more;
    gtk_dialog_response(GTK_DIALOG(openPrintDialog()), GTK_RESPONSE_CANCEL);
    // print() resets window.printed to 'waiting' before the next round, so that round cannot see
    // the previous "false".
    EXPECT_TRUE(runUntil([&] { return printed() == "false"; }, 10s)) << "no answer";
  }
}

TEST_F(PrintingPage, PrintingToAFileTellsThePageItWasPrinted) {
  std::filesystem::create_directories(shell::gtk::downloadsFolder());
  const auto file = shell::gtk::downloadsFolder() / "freight-class-100.pdf";
  const shell::gtk::SignalConnection printing = shell::gtk::printQuotes(view(), {window(), {}});
  load();
  print();
  ASSERT_TRUE(runUntil([] { return openPrintDialog() != nullptr; }, 30s)) << "no print dialog";
  GtkPrintUnixDialog* dialog = openPrintDialog();
  ASSERT_TRUE(choosePrintToFile(dialog));
  // The offered URI matches the message's fileName only while no file of that name is in
  // Downloads; if one exists, a " (1)" name is offered, as the first test shows.
  ASSERT_TRUE(runUntil([&] { return outputUri(dialog) == fileUri(file); }, 10s));
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  EXPECT_TRUE(runUntil([&] { return printed() != "waiting"; }, 10s)) << "no answer";
  EXPECT_EQ(printed(), "true");
  // The file can appear after the page has its answer, so its existence is polled.
  EXPECT_TRUE(runUntil([&] { return std::filesystem::exists(file); }, 10s)) << file;
  std::filesystem::remove(file);
}

TEST_F(PrintingPage, TheTestBuildsRecordIsAPrintedQuote) {
  const testing::TempFolder temp;
  const auto record = temp.path() / "printed.pdf";
  // With a record path, no dialog is awaited: the page should get "true" directly, and the PDF
  // should appear at `record`.
  const shell::gtk::SignalConnection printing =
      shell::gtk::printQuotes(view(), {window(), record.string()});
  load();
  print();
  EXPECT_TRUE(runUntil([&] { return printed() != "waiting"; }, 10s)) << "no answer";
  EXPECT_EQ(printed(), "true");
  EXPECT_TRUE(std::filesystem::exists(record));
}

}  // namespace
}  // namespace tarnwick
