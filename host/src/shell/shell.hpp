#pragma once

#include <optional>
#include <string>

#include "lib/app_context.hpp"

// The desktop shell: creates the window `main` from the configuration, serves
// the page origin from the bundle and runs the event loop. Each platform has
// its own backend; this is the only part of the host that touches one.
namespace tarnwick::shell {

// How the command line asks the window to run.
struct Options {
  // Off with --no-sandbox: the page's web process is not confined.
  bool sandbox = true;
};

// Opens the window `main` and runs the event loop. Returns once the window
// has been closed (or another running instance was asked to show its window
// instead); the description of what went wrong if the application cannot
// run.
std::optional<std::string> runMainWindow(const AppContext& context, const Options& options);

// Tells the user why the application cannot run, in a message box they close,
// when a display can be opened; otherwise does nothing.
void showFailure(const std::string& reason);

}  // namespace tarnwick::shell
