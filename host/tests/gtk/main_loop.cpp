/*
 * Drives GLib's default main context from test code. runUntil iterates the context without
 * blocking until a predicate holds or a deadline passes, and the other helpers wait through it.
 * Evaluation starts a script asynchronously and its callback fills a shared slot; evaluate polls
 * that slot. loadAndWait connects to load-changed before starting the load.
 */
#include "main_loop.hpp"

#include <stdexcept>
#include <thread>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/signal.hpp"

namespace tarnwick::testing {

bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The predicate is checked before the deadline, so a condition that already holds returns true
  // even with a zero timeout.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    // A non-blocking iteration returns FALSE when nothing was dispatched; the 5 ms sleep stops the
    // loop from spinning while the X server or the web process works.
    if (g_main_context_iteration(nullptr, FALSE) == FALSE) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return true;
}

void runFor(std::chrono::milliseconds span) {
  // The predicate never holds, so this always runs until the deadline.
  runUntil([] { return false; }, span);
}

Evaluation::Evaluation(WebKitWebView* view, const std::string& script)
    : value_(std::make_shared<std::optional<std::string>>()) {
  // The callback keeps the result alive even if this goes first.
  webkit_web_view_evaluate_javascript(
      view, script.c_str(), -1, nullptr, nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        // This takes back the heap shared_ptr that the constructor passes as user data, and frees
        // it on both return paths.
        const std::unique_ptr<std::shared_ptr<std::optional<std::string>>> out(
            static_cast<std::shared_ptr<std::optional<std::string>>*>(data));
        GError* error = nullptr;
        const auto value = shell::gtk::adopt(
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error));
        // On failure, the slot gets an "error: " text rather than staying empty, so waiters still
        // see a value and stop waiting.
        if (value == nullptr) {
          **out = std::string("error: ") + error->message;
          g_error_free(error);
          return;
        }
        **out = shell::gtk::GCharPtr(jsc_value_to_string(value.get())).get();
      },
      // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): freed by the callback above
      new std::shared_ptr<std::optional<std::string>>(value_));
}

std::string evaluate(WebKitWebView* view, const std::string& script) {
  const Evaluation evaluation(view, script);
  // The wait uses runUntil's 10 s default; a timeout throws, so an empty string is never returned
  // in its place.
  if (!runUntil([&] { return evaluation.value().has_value(); })) {
    throw std::runtime_error("the script did not finish: " + script);
  }
  return *evaluation.value();
}

bool loadAndWait(WebKitWebView* view, const std::function<void()>& start,
                 std::chrono::milliseconds timeout) {
  bool loaded = false;
  const shell::gtk::SignalConnection watch(
      view, shell::gtk::connect(
                view, "load-changed",
                [](WebKitWebView* /*view*/, WebKitLoadEvent event, bool* done) {
                  *done = *done || event == WEBKIT_LOAD_FINISHED;
                },
                &loaded));
  // start runs only after the handler is connected, so a load that finishes during start is still
  // seen.
  start();
  return runUntil([&] { return loaded; }, timeout);
}

}  // namespace tarnwick::testing
