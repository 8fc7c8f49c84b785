#include "main_loop.hpp"

#include <optional>
#include <stdexcept>
#include <thread>

#include "shell/gtk/glib_ptr.hpp"

namespace tarnwick::testing {

bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    if (g_main_context_iteration(nullptr, FALSE) == FALSE) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return true;
}

void runFor(std::chrono::milliseconds span) {
  runUntil([] { return false; }, span);
}

std::string evaluate(WebKitWebView* view, const std::string& script) {
  struct Outcome {
    std::optional<std::string> value;
  } outcome;
  webkit_web_view_evaluate_javascript(
      view, script.c_str(), -1, nullptr, nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto& out = *static_cast<Outcome*>(data);
        GError* error = nullptr;
        const auto value = shell::gtk::adopt(
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error));
        if (value == nullptr) {
          out.value = std::string("error: ") + error->message;
          g_error_free(error);
          return;
        }
        out.value = shell::gtk::GCharPtr(jsc_value_to_string(value.get())).get();
      },
      &outcome);
  if (!runUntil([&] { return outcome.value.has_value(); })) {
    throw std::runtime_error("the script did not finish: " + script);
  }
  return *outcome.value;
}

}  // namespace tarnwick::testing
