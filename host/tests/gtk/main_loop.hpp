#pragma once

#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarnwick::testing {

// Runs the default main context until `done` holds or `timeout` has passed;
// whether it held.
bool runUntil(const std::function<bool()>& done,
              std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs the default main context for `span`, for effects that would come late.
void runFor(std::chrono::milliseconds span);

// A script running in the view's page; its value, as text, once it is done.
class Evaluation {
 public:
  Evaluation(WebKitWebView* view, const std::string& script);
  [[nodiscard]] const std::optional<std::string>& value() const { return *value_; }

 private:
  std::shared_ptr<std::optional<std::string>> value_;
};

// The value of a script run in the view's page, as text.
std::string evaluate(WebKitWebView* view, const std::string& script);

// Runs `start` (which begins a load in the view) and the main context until
// the view has finished loading or `timeout` has passed; whether it finished.
bool loadAndWait(WebKitWebView* view, const std::function<void()>& start,
                 std::chrono::milliseconds timeout = std::chrono::seconds(30));

}  // namespace tarnwick::testing
