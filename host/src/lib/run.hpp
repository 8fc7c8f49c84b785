#pragma once

#include "shell/shell.hpp"

namespace tarnwick {

// Builds the application context, opens the window and returns once it has
// been closed. Every failure ends the process through fatal().
void runApplication(const shell::Options& options);

}  // namespace tarnwick
