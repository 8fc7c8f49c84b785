#include "shell/gtk/downloads.hpp"

#include <filesystem>
#include <string>
#include <variant>

#include "shell/gtk/notice.hpp"
#include "shell/posix/download_file.hpp"

namespace tarnwick::shell::gtk {

namespace {

constexpr const char* pathKey = "tarnwick-download-path";
constexpr const char* failedKey = "tarnwick-download-failed";

std::filesystem::path downloadsFolder() {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (folder != nullptr) {
    return folder;
  }
  return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

std::string fileUri(const std::filesystem::path& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string text = uri == nullptr ? std::string() : std::string(uri);
  g_free(uri);
  return text;
}

const char* savedPath(WebKitDownload* download) {
  return static_cast<const char*>(g_object_get_data(G_OBJECT(download), pathKey));
}

gboolean decideDestination(WebKitDownload* download, const gchar* suggested, gpointer notice) {
  auto reserved = downloads::reserve(downloadsFolder(), suggested == nullptr ? "" : suggested);
  if (const auto* error = std::get_if<std::string>(&reserved)) {
    showNotice(GTK_WIDGET(notice), "The download was not saved: " + *error, GTK_MESSAGE_ERROR);
    webkit_download_cancel(download);
    return TRUE;
  }
  const auto& path = std::get<std::filesystem::path>(reserved);
  g_object_set_data_full(G_OBJECT(download), pathKey, g_strdup(path.c_str()), g_free);
  // The empty file that claimed the name is ours to replace.
  webkit_download_set_allow_overwrite(download, TRUE);
  webkit_download_set_destination(download, fileUri(path).c_str());
  return TRUE;
}

void failed(WebKitDownload* download, GError* error, gpointer notice) {
  g_object_set_data(G_OBJECT(download), failedKey, GINT_TO_POINTER(1));
  const char* path = savedPath(download);
  if (path == nullptr) {
    return;
  }
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored) &&
      std::filesystem::file_size(path, ignored) == 0) {
    std::filesystem::remove(path, ignored);
  }
  showNotice(GTK_WIDGET(notice),
             std::string("Saving ") + path + " failed: " + (error != nullptr ? error->message : ""),
             GTK_MESSAGE_ERROR);
}

void finished(WebKitDownload* download, gpointer notice) {
  const char* path = savedPath(download);
  if (path == nullptr || g_object_get_data(G_OBJECT(download), failedKey) != nullptr) {
    return;
  }
  const std::filesystem::path saved(path);
  showNotice(
      GTK_WIDGET(notice),
      "Saved \u201c" + saved.filename().string() + "\u201d in " + saved.parent_path().string(),
      GTK_MESSAGE_INFO);
}

void started(WebKitWebContext* /*context*/, WebKitDownload* download, gpointer notice) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(decideDestination), notice);
  g_signal_connect(download, "failed", G_CALLBACK(failed), notice);
  g_signal_connect(download, "finished", G_CALLBACK(finished), notice);
}

}  // namespace

void saveDownloads(WebKitWebContext* context, GtkWidget* notice) {
  g_signal_connect(context, "download-started", G_CALLBACK(started), notice);
}

}  // namespace tarnwick::shell::gtk
