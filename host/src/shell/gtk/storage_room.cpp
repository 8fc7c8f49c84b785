/*
 * Answers a named script message from the page with the number of bytes available on the file
 * system that holds the storage folder. The Storage record with the folder is owned by the signal
 * connection. The returned SignalConnection disconnects the handler when it is destroyed.
 */
#include "shell/gtk/storage_room.hpp"

#include <memory>
#include <string>
#include <system_error>

namespace tarnwick::shell::gtk {

namespace {

constexpr const char* messageName = "storageRoom";

struct Storage {
  std::filesystem::path folder;
};

gboolean roomAsked(WebKitUserContentManager* /*manager*/, JSCValue* message,
                   WebKitScriptMessageReply* reply, Storage* storage) {
  std::error_code error;
  // The error_code overload reports failure, such as a missing folder, through error instead of
  // throwing; the page then gets the message as its error.
  const auto space = std::filesystem::space(storage->folder, error);
  if (error) {
    webkit_script_message_reply_return_error_message(reply, error.message().c_str());
    return TRUE;
  }
  // available is what an unprivileged process may use; as a double it stays exact up to 2^53
  // bytes.
  JSCValue* room =
      jsc_value_new_number(jsc_value_get_context(message), static_cast<double>(space.available));
  webkit_script_message_reply_return_value(reply, room);
  g_object_unref(room);
  return TRUE;
}

}  // namespace

SignalConnection answerStorageRoom(WebKitWebView* view, const std::filesystem::path& folder) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  // A null world name registers the handler in the default script world.
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, messageName,
                                                                         nullptr);
  // The detail after "::" makes the handler run only for this message name.
  const std::string signal = std::string("script-message-with-reply-received::") + messageName;
  return {manager,
          connect(manager, signal.c_str(), roomAsked, std::make_unique<Storage>(Storage{folder}))};
}

}  // namespace tarnwick::shell::gtk
