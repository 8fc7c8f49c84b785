#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <string>

namespace tarnwick::shell::gtk {

// Checks at start that the page's storage folder can be written. When it
// cannot, every save would look fine and be gone at the next start, so the
// page is told after each load and shows it in its notice area.
class StorageWarning {
 public:
  StorageWarning(WebKitWebView* view, const std::filesystem::path& folder);
  StorageWarning(const StorageWarning&) = delete;
  StorageWarning(StorageWarning&&) = delete;
  StorageWarning& operator=(const StorageWarning&) = delete;
  StorageWarning& operator=(StorageWarning&&) = delete;
  ~StorageWarning();

 private:
  static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);

  // Cleared by GLib when the view is destroyed.
  WebKitWebView* view_;
  std::string text_;
  gulong handler_ = 0;
};

}  // namespace tarnwick::shell::gtk
