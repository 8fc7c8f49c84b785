#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>
#include <string>

#include "shell/gtk/signal.hpp"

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
  ~StorageWarning() = default;

 private:
  static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, StorageWarning* self);

  std::string text_;
  // Connected only when the folder cannot be written.
  std::optional<SignalConnection> loaded_;
};

}  // namespace tarnwick::shell::gtk
