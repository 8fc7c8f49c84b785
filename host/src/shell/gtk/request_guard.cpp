/*
 * Keeps the view's requests to the page scheme, data: and blob: by compiling a content filter and
 * adding it to the view's user content manager. filterRules writes the JSON rule list.
 * guardRequests asks the filter store to compile it and runs a nested main loop until compiled
 * stores the filter or error in the Compile record and quits that loop.
 */
#include "shell/gtk/request_guard.hpp"

#include <string_view>

#include "lib/config.hpp"
#include "shell/gtk/glib_ptr.hpp"

namespace tarnwick::shell::gtk {

namespace {

constexpr std::string_view filterId = "offline";

// Block everything, then let the allowed schemes through. Content filter
// patterns know no alternation, hence one rule per scheme.
std::string filterRules() {
  std::string rules = R"([{"trigger":{"url-filter":".*"},"action":{"type":"block"}})";
  for (const std::string_view scheme :
       {config::pageScheme, std::string_view("data"), std::string_view("blob")}) {
    // Example: for "data" this adds a rule with url-filter "^data:" whose ignore-previous-rules
    // undoes the block-everything rule above.
    rules += R"(,{"trigger":{"url-filter":"^)";
    rules += scheme;
    rules += R"(:"},"action":{"type":"ignore-previous-rules"}})";
  }
  rules += "]";
  return rules;
}

struct Compile {
  GMainLoopPtr loop{g_main_loop_new(nullptr, FALSE)};
  GOwned<WebKitUserContentFilter, webkit_user_content_filter_unref> filter;
  GErrorPtr error;
};

void compiled(GObject* store, GAsyncResult* result, gpointer data) {
  auto& compile = *static_cast<Compile*>(data);
  GError* error = nullptr;
  compile.filter.reset(webkit_user_content_filter_store_save_finish(
      WEBKIT_USER_CONTENT_FILTER_STORE(store), result, &error));
  compile.error.reset(error);
  g_main_loop_quit(compile.loop.get());
}

}  // namespace

std::optional<std::string> guardRequests(WebKitWebView* view, const std::string& storeFolder) {
  const GObjectPtr<WebKitUserContentFilterStore> store =
      adopt(webkit_user_content_filter_store_new(storeFolder.c_str()));
  const std::string rules = filterRules();
  const GBytesPtr source(g_bytes_new(rules.data(), rules.size()));
  Compile compile;
  webkit_user_content_filter_store_save(store.get(), std::string(filterId).c_str(), source.get(),
                                        nullptr, compiled, &compile);
  // Blocks until compiled quits the loop; compile lives on this stack frame, which the wait keeps
  // alive until the callback has run.
  g_main_loop_run(compile.loop.get());
  if (!compile.filter) {
    return "cannot set up the request filter in " + storeFolder + ": " +
           (compile.error ? compile.error->message : "no filter");
  }
  webkit_user_content_manager_add_filter(webkit_web_view_get_user_content_manager(view),
                                         compile.filter.get());
  return std::nullopt;
}

}  // namespace tarnwick::shell::gtk
