#pragma once

#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <string>

namespace tarnwick::testing {

// Runs the default main context until `done` holds or `timeout` has passed;
// whether it held.
bool runUntil(const std::function<bool()>& done,
              std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs the default main context for `span`, for effects that would come late.
void runFor(std::chrono::milliseconds span);

// The value of a script run in the view's page, as text.
std::string evaluate(WebKitWebView* view, const std::string& script);

}  // namespace tarnwick::testing
