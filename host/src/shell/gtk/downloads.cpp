#include "shell/gtk/downloads.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/notice.hpp"
#include "shell/posix/download_file.hpp"

namespace tarnwick::shell::gtk {

namespace {

// One download: where it goes, whether it failed, and the notice that tells
// the user. The download's handlers share it; one of them owns it.
struct Saving {
  GObjectPtr<GtkWidget> notice;
  std::filesystem::path path;
  bool failed = false;
};

// The context's handler keeps the notice it reports to.
struct Reporter {
  GObjectPtr<GtkWidget> notice;
};

std::string fileUri(const std::filesystem::path& path) {
  const GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
  return uri == nullptr ? std::string() : std::string(uri.get());
}

gboolean decideDestination(WebKitDownload* download, const gchar* suggested, Saving* saving) {
  auto reserved = downloads::reserve(downloadsFolder(), suggested == nullptr ? "" : suggested);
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

void failed(WebKitDownload* /*download*/, GError* error, Saving* saving) {
  saving->failed = true;
  const auto& path = saving->path;
  if (path.empty()) {
    return;
  }
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored) &&
      std::filesystem::file_size(path, ignored) == 0) {
    std::filesystem::remove(path, ignored);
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
  showNotice(saving->notice.get(),
             "Saved \u201c" + path.filename().string() + "\u201d in " + path.parent_path().string(),
             GTK_MESSAGE_INFO);
}

void started(WebKitWebContext* /*context*/, WebKitDownload* download, Reporter* reporter) {
  auto owned = std::make_unique<Saving>(
      Saving{.notice = share(reporter->notice.get()), .path = {}, .failed = false});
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

SignalConnection saveDownloads(WebKitWebContext* context, GtkWidget* notice) {
  return {context, connect(context, "download-started", started,
                           std::make_unique<Reporter>(Reporter{share(notice)}))};
}

}  // namespace tarnwick::shell::gtk
