#pragma once

#include <string_view>

namespace tarnwick {

// The exit status of every failure that stops the program.
inline constexpr int fatalExitStatus = 101;

// Writes the message as one line to standard error and ends the process.
[[noreturn]] void fatal(std::string_view message);

}  // namespace tarnwick
