#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tarnwick {

// What the arguments after the program's name ask for.
enum class Request { openWindow, showHelp, showVersion, refuse };

struct CommandLine {
  Request request = Request::openWindow;
  // The first argument the program does not know; set when refused.
  std::string_view unknown;
  // --no-sandbox: the page runs without the engine's sandbox.
  bool sandbox = true;
};

// The exit status after a refused command line, as for other command-line
// programs.
inline constexpr int usageExitStatus = 2;

// No argument opens the window. An argument that is not a known option
// refuses the whole line; otherwise the first of --help and --version wins,
// and --no-sandbox goes with any of them.
CommandLine readCommandLine(std::span<const std::string_view> arguments);

// The short usage, for --help and after a refused command line.
std::string_view usage();

// The answer to --version: the product name and its version.
std::string versionLine();

}  // namespace tarnwick
