/*
 * Reports a failure on standard error and exits with fatalExitStatus.
 */
#include "lib/fatal.hpp"

#include <cstdlib>
#include <iostream>

namespace tarnwick {

void fatal(std::string_view message) {
  std::cerr << message << '\n' << std::flush;
  std::exit(fatalExitStatus);
}

}  // namespace tarnwick
