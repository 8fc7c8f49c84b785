#pragma once

namespace tarnwick {

// Builds the application context, opens the window and returns once it has
// been closed. Every failure ends the process through fatal().
void run();

}  // namespace tarnwick
