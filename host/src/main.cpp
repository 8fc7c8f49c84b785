/*
 * Turns the command line into help, the version, a refusal with usage on standard error, or a run
 * of the window.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "lib/command_line.hpp"
#include "lib/run.hpp"

int main(int argc, char* argv[]) {
  // argv[0], the program's name, is skipped.
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const tarnwick::CommandLine command = tarnwick::readCommandLine(arguments);
  switch (command.request) {
    case tarnwick::Request::showHelp:
      std::cout << tarnwick::usage();
      return 0;
    case tarnwick::Request::showVersion:
      std::cout << tarnwick::versionLine();
      return 0;
    case tarnwick::Request::refuse:
      std::cerr << "tarnwick: unknown argument '" << command.unknown << "'\n" << tarnwick::usage();
      return tarnwick::usageExitStatus;
    case tarnwick::Request::openWindow:
      break;
  }
  // A failure inside never returns here: runApplication ends the process through fatal().
  tarnwick::runApplication({.sandbox = command.sandbox});
  return 0;
}
