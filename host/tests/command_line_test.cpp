/*
 * Checks readCommandLine against a table of argument lists: the request it gives, the unknown
 * argument it reports and whether the sandbox stays on.
 */
#include "lib/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {
namespace {

struct Case {
  std::vector<std::string_view> arguments;
  Request request;
  std::string_view unknown;
  bool sandbox = true;
};

TEST(CommandLine, KnownOptionsAnswerAndAnythingElseRefusesTheLine) {
  // The first of --help, -h and --version decides the request. Any other argument, such as an
  // empty one, "--", a form with "=", a case change or combined flags, refuses the whole line, and
  // the first unknown one is reported. --no-sandbox can go anywhere and turns the sandbox off
  // alongside the request.
  const std::vector<Case> cases{
      {{}, Request::openWindow, ""},
      {{"--help"}, Request::showHelp, ""},
      {{"-h"}, Request::showHelp, ""},
      {{"--version"}, Request::showVersion, ""},
      {{"--version", "--help"}, Request::showVersion, ""},
      {{"-h", "--version"}, Request::showHelp, ""},
      {{"--verbose"}, Request::refuse, "--verbose"},
      {{""}, Request::refuse, ""},
      {{"--help=all"}, Request::refuse, "--help=all"},
      {{"--Version"}, Request::refuse, "--Version"},
      {{"-hv"}, Request::refuse, "-hv"},
      {{"order.csv"}, Request::refuse, "order.csv"},
      {{"--version", "-x", "-y"}, Request::refuse, "-x"},
      {{"--", "--help"}, Request::refuse, "--"},
      {{"--no-sandbox"}, Request::openWindow, "", false},
      {{"--no-sandbox", "--version"}, Request::showVersion, "", false},
      {{"--help", "--no-sandbox"}, Request::showHelp, "", false},
      {{"--no-sandbox=yes"}, Request::refuse, "--no-sandbox=yes"},
      {{"--nosandbox"}, Request::refuse, "--nosandbox"},
  };
  for (const auto& [arguments, request, unknown, sandbox] : cases) {
    const CommandLine command = readCommandLine(arguments);
    std::string shown;
    // Quoting each argument makes an empty argument visible in a failure message.
    for (const std::string_view argument : arguments) {
      shown += " '" + std::string(argument) + "'";
    }
    EXPECT_EQ(command.request, request) << shown;
    EXPECT_EQ(command.unknown, unknown) << shown;
    EXPECT_EQ(command.sandbox, sandbox) << shown;
  }
}

}  // namespace
}  // namespace tarnwick
