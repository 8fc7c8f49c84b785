/*
 * Reads the program's arguments into one request, and supplies the usage and version texts that
 * main prints for them.
 */
#include "lib/command_line.hpp"

#include <algorithm>
#include <array>

#include "lib/config.hpp"
#include "lib/version.hpp"

namespace tarnwick {

namespace {

struct Option {
  std::string_view name;
  Request request;
};

constexpr std::array<Option, 3> options{{
    {"--help", Request::showHelp},
    {"-h", Request::showHelp},
    {"--version", Request::showVersion},
}};

constexpr std::string_view noSandbox = "--no-sandbox";

}  // namespace

CommandLine readCommandLine(std::span<const std::string_view> arguments) {
  CommandLine command;
  for (const std::string_view argument : arguments) {
    // --no-sandbox is checked before the option table, so it never counts as a request or as
    // unknown.
    if (argument == noSandbox) {
      command.sandbox = false;
      continue;
    }
    const auto* known = std::ranges::find(options, argument, &Option::name);
    if (known == options.end()) {
      // An unknown argument returns at once, dropping any request or --no-sandbox read before it.
      return {.request = Request::refuse, .unknown = argument};
    }
    // Only the first of --help and --version is kept: "--version --help" yields showVersion.
    if (command.request == Request::openWindow) {
      command.request = known->request;
    }
  }
  return command;
}

std::string_view usage() {
  return "Usage: tarnwick [--no-sandbox] [--help | --version]\n"
         "Works out the density-based freight class of a less-than-truckload\n"
         "shipment. Without an option it opens its window.\n"
         "\n"
         "  -h, --help        show this help and exit\n"
         "      --version     show the version and exit\n"
         "      --no-sandbox  run the page without the web engine's sandbox, for\n"
         "                    systems that do not allow it; weaker: a fault in the\n"
         "                    engine is then not confined\n";
}

std::string versionLine() {
  return std::string(config::productName) + ' ' + std::string(versionText) + '\n';
}

}  // namespace tarnwick
