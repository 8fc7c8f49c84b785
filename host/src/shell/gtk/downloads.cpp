#include "shell/gtk/downloads.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "lib/navigation.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/notice.hpp"
#include "shell/posix/download_file.hpp"

namespace tarnwick::shell::gtk {

namespace {

// One download: the name the page gave, where it goes, whether it failed,
// and the notice that tells the user. The download's handlers share it; one
// of them owns it.
struct Saving {
  GObjectPtr<GtkWidget> notice;
  GObjectPtr<WebKitWebView> view;
  std::string suggested;
  std::filesystem::path path;
  bool failed = false;
};

// The page listens for this event: its own exports learn whether the file
// was written (a quote's number moves on only then).
constexpr const char* tellPage =
    "window.dispatchEvent(new CustomEvent('tarnwick-download', "
    "{ detail: { name, saved: outcome === 'saved' } }));";

void tellPageEnded(const Saving& saving, bool saved) {
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "name", "s", saving.suggested.c_str());
  // The engine takes no boolean arguments.
  g_variant_dict_insert(&arguments, "outcome", "s", saved ? "saved" : "failed");
  // The dictionary's value is floating and taken by the call.
  webkit_web_view_call_async_javascript_function(saving.view.get(), tellPage, -1,
                                                 g_variant_dict_end(&arguments), nullptr, nullptr,
                                                 nullptr, nullptr, nullptr);
}

std::string_view requestUri(WebKitDownload* download) {
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  return uri == nullptr ? std::string_view{} : std::string_view(uri);
}

// What the whole file takes: the length the response announced, else at
// least what had arrived.
std::uintmax_t wholeLength(WebKitDownload* download) {
  WebKitURIResponse* response = webkit_download_get_response(download);
  const guint64 announced =
      response == nullptr ? 0 : webkit_uri_response_get_content_length(response);
  return std::max<std::uintmax_t>(announced,
                                  webkit_download_get_received_data_length(download) + 1);
}

// The context's handler keeps the notice it reports to and the page it tells.
struct Reporter {
  GObjectPtr<GtkWidget> notice;
  GObjectPtr<WebKitWebView> view;
};

std::string fileUri(const std::filesystem::path& path) {
  const GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
  return uri == nullptr ? std::string() : std::string(uri.get());
}

gboolean decideDestination(WebKitDownload* download, const gchar* suggested, Saving* saving) {
  saving->suggested = suggested == nullptr ? "" : suggested;
  if (!isPageExport(requestUri(download), saving->suggested)) {
    showNotice(saving->notice.get(),
               "A download was refused: \u201c" + downloads::fileName(saving->suggested) +
                   "\u201d is not one of Tarnwick's own exports (a quote's PDF or the CSV of "
                   "the history, the addresses or the products), which alone are saved.",
               GTK_MESSAGE_WARNING);
    webkit_download_cancel(download);
    return TRUE;
  }
  auto reserved = downloads::reserve(downloadsFolder(), saving->suggested);
  if (const auto* error = std::get_if<std::string>(&reserved)) {
    showNotice(saving->notice.get(), "The download was not saved: " + *error, GTK_MESSAGE_ERROR);
    webkit_download_cancel(download);
    return TRUE;
  }
  saving->path = std::get<std::filesystem::path>(std::move(reserved));
  // The empty file that claimed the name is ours to replace.
  webkit_download_set_allow_overwrite(download, TRUE);
  webkit_download_set_destination(download, fileUri(saving->path).c_str());
  return TRUE;
}

// The engine names a write that ran out of room only as a cancelled load;
// the folder's free room tells that the disk is full.
void failed(WebKitDownload* download, GError* error, Saving* saving) {
  saving->failed = true;
  tellPageEnded(*saving, false);
  const auto& path = saving->path;
  if (path.empty()) {
    return;
  }
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored) &&
      std::filesystem::file_size(path, ignored) == 0) {
    std::filesystem::remove(path, ignored);
  }
  const auto folder = path.parent_path();
  if (downloads::roomRanOut(folder, wholeLength(download))) {
    showNotice(saving->notice.get(),
               "The disk is full: \u201c" + path.filename().string() + "\u201d was not saved in " +
                   folder.string() + ".",
               GTK_MESSAGE_ERROR);
    return;
  }
  showNotice(saving->notice.get(),
             "Saving " + path.string() + " failed: " + (error != nullptr ? error->message : ""),
             GTK_MESSAGE_ERROR);
}

void finished(WebKitDownload* /*download*/, Saving* saving) {
  const auto& path = saving->path;
  if (path.empty() || saving->failed) {
    return;
  }
  tellPageEnded(*saving, true);
  showNotice(saving->notice.get(),
             "Saved \u201c" + path.filename().string() + "\u201d in " + path.parent_path().string(),
             GTK_MESSAGE_INFO);
}

void started(WebKitWebContext* /*context*/, WebKitDownload* download, Reporter* reporter) {
  auto owned = std::make_unique<Saving>(Saving{.notice = share(reporter->notice.get()),
                                               .view = share(reporter->view.get()),
                                               .suggested = {},
                                               .path = {},
                                               .failed = false});
  Saving* saving = owned.get();
  connect(download, "failed", failed, saving);
  connect(download, "finished", finished, saving);
  // The download drops its handlers together when it goes, so the two above
  // never outlive this one.
  connect(download, "decide-destination", decideDestination, std::move(owned));
}

}  // namespace

std::filesystem::path downloadsFolder() {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (folder != nullptr) {
    return folder;
  }
  return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

SignalConnection saveDownloads(WebKitWebContext* context, WebKitWebView* view, GtkWidget* notice) {
  return {context, connect(context, "download-started", started,
                           std::make_unique<Reporter>(Reporter{share(notice), share(view)}))};
}

}  // namespace tarnwick::shell::gtk
