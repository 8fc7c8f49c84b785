#include "shell/gtk/storage_warning.hpp"

#include "shell/posix/storage_probe.hpp"

namespace tarnwick::shell::gtk {

namespace {

// The page listens for this event and shows its text in its notice area.
constexpr const char* tellPage =
    "window.dispatchEvent(new CustomEvent('tarnwick-host-notice', { detail: text }));";

}  // namespace

StorageWarning::StorageWarning(WebKitWebView* view, const std::filesystem::path& folder)
    : view_(view) {
  const auto reason = storage::whyNotWritable(folder);
  if (!reason) {
    return;
  }
  text_ = "Changes will not be kept: the storage folder " + folder.string() +
          " cannot be written (" + *reason + ").";
  g_object_add_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  handler_ = g_signal_connect(view_, "load-changed", G_CALLBACK(loadChanged), this);
}

StorageWarning::~StorageWarning() {
  if (handler_ == 0 || view_ == nullptr) {
    return;
  }
  g_signal_handler_disconnect(view_, handler_);
  g_object_remove_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
}

void StorageWarning::loadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  if (event != WEBKIT_LOAD_FINISHED) {
    return;
  }
  const auto& warning = *static_cast<StorageWarning*>(self);
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "text", "s", warning.text_.c_str());
  // The dictionary's value is floating and taken by the call.
  webkit_web_view_call_async_javascript_function(view, tellPage, -1, g_variant_dict_end(&arguments),
                                                 nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace tarnwick::shell::gtk
