#include "shell/gtk/storage_warning.hpp"

#include "shell/posix/storage_probe.hpp"

namespace tarnwick::shell::gtk {

namespace {

// The page listens for this event and shows its text in its notice area.
constexpr const char* tellPage =
    "window.dispatchEvent(new CustomEvent('tarnwick-host-notice', { detail: text }));";

}  // namespace

StorageWarning::StorageWarning(WebKitWebView* view, const std::filesystem::path& folder) {
  const auto reason = storage::whyNotWritable(folder);
  if (!reason) {
    return;
  }
  text_ = "Changes will not be kept: the storage folder " + folder.string() +
          " cannot be written (" + *reason + ").";
  loaded_.emplace(view, connect(view, "load-changed", loadChanged, this));
}

void StorageWarning::loadChanged(WebKitWebView* view, WebKitLoadEvent event, StorageWarning* self) {
  if (event != WEBKIT_LOAD_FINISHED) {
    return;
  }
  const auto& warning = *self;
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "text", "s", warning.text_.c_str());
  // The dictionary's value is floating and taken by the call.
  webkit_web_view_call_async_javascript_function(view, tellPage, -1, g_variant_dict_end(&arguments),
                                                 nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace tarnwick::shell::gtk
