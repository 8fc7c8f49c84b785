// Runs the real host binary and checks how its process ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "answering_instance.hpp"
#include "lib/command_line.hpp"
#include "lib/config.hpp"
#include "shell/posix/single_instance.hpp"
#include "temp_folder.hpp"

namespace tarnwick {
namespace {

// status is -1 when the host could not be started, or when it ended by a signal instead of by
// exiting.
struct Outcome {
  int status;
  std::string standardOutput;
  std::string standardError;
};

// Reads until end of file or an error. End of file comes only once every copy of the pipe's write
// end is closed, the child's included.
std::string readAll(int fd) {
  std::string text;
  std::array<char, 256> buffer{};
  ssize_t count = 0;
  while ((count = ::read(fd, buffer.data(), buffer.size())) > 0) {
    text.append(buffer.data(), static_cast<std::size_t>(count));
  }
  return text;
}

// Starts the host with `arguments` on a profile of its own under `home`,
// without any display.
Outcome runHost(const std::filesystem::path& home, std::vector<std::string> arguments = {}) {
  // Only these variables are passed, so the child inherits none of the test's environment, no
  // display setting included. Its data, cache and config folders all lie under the temporary home.
  std::vector<std::string> environment{
      "HOME=" + home.string(),
      "XDG_DATA_HOME=" + (home / "data").string(),
      "XDG_CACHE_HOME=" + (home / "cache").string(),
      "XDG_CONFIG_HOME=" + (home / "config").string(),
      "PATH=/usr/bin:/bin",
  };
  // Builds the null-terminated char* array that posix_spawn expects. The pointers point into the
  // strings, so both vectors must stay alive until the spawn call returns.
  const auto pointers = [](std::vector<std::string>& texts) {
    std::vector<char*> list;
    list.reserve(texts.size() + 1);
    for (auto& text : texts) {
      list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
  };
  std::string binary = TARNWICK_HOST_BINARY;
  // The binary's path also goes first in argv, as the program's own name.
  arguments.insert(arguments.begin(), binary);
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);

  std::array<int, 2> out{};
  std::array<int, 2> err{};
  // O_CLOEXEC keeps the pipes' read ends out of the child. The dup2 actions still give the child
  // the write ends as its standard output and error.
  if (::pipe2(out.data(), O_CLOEXEC) != 0 || ::pipe2(err.data(), O_CLOEXEC) != 0) {
    return {-1, {}, "pipe failed"};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  // The parent's write ends are closed right after the spawn; if they stayed open, readAll would
  // never see end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  Outcome outcome{-1, {}, {}};
  if (spawned == 0) {
    // The host writes a few lines at most, well within a pipe's buffer.
    outcome.standardOutput = readAll(out[0]);
    outcome.standardError = readAll(err[0]);
    int wait = 0;
    ::waitpid(pid, &wait, 0);
    // For example, a normal exit with status 2 gives 2, while death by a signal gives -1.
    outcome.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  }
  ::close(out[0]);
  ::close(err[0]);
  return outcome;
}

// With no display in the environment, the test expects status 101, the fixed error line, and
// nothing at all on standard output.
TEST(HostProcess, WithoutADisplayEndsWithStatus101) {
  const testing::TempFolder home;
  const Outcome outcome = runHost(home.path());
  EXPECT_EQ(outcome.status, 101);
  EXPECT_EQ(outcome.standardOutput, "");
  EXPECT_EQ(outcome.standardError, "running the application failed: cannot open a display\n");
}

// Answered before any display or profile is needed.
TEST(HostProcess, AnswersItsOptionsWithoutADisplay) {
  struct Case {
    std::string argument;
    int status;
    std::string standardOutput;
    std::string standardError;
  };
  // usage() gives the same text the host prints, so the help output and the unknown-argument error
  // are compared with it exactly.
  const std::string usageText(usage());
  const std::vector<Case> cases{
      {"--version", 0, "Tarnwick " TARNWICK_PROJECT_VERSION "\n", ""},
      {"--help", 0, usageText, ""},
      {"--size=10", 2, "", "tarnwick: unknown argument '--size=10'\n" + usageText},
  };
  for (const auto& [argument, status, standardOutput, standardError] : cases) {
    const testing::TempFolder home;
    const Outcome outcome = runHost(home.path(), {argument});
    EXPECT_EQ(outcome.status, status) << argument;
    EXPECT_EQ(outcome.standardOutput, standardOutput) << argument;
    EXPECT_EQ(outcome.standardError, standardError) << argument;
    // No data folder appears for any option, which shows that these options are answered before
    // the profile is created.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "data")) << argument;
  }
}

TEST(HostProcess, DataFolderThatIsAFileEndsWithStatus101) {
  const testing::TempFolder home;
  // A plain file at XDG_DATA_HOME makes it impossible to create the profile folder below it.
  std::ofstream(home.path() / "data") << "not a folder";
  const Outcome outcome = runHost(home.path());
  EXPECT_EQ(outcome.status, 101);
  EXPECT_EQ(outcome.standardError,
            "running the application failed: cannot create the profile folder " +
                (home.path() / "data" / std::string(config::appId)).string() + "\n");
}

TEST(HostProcess, SecondStartAsksTheRunningOneAndEnds) {
  const testing::TempFolder home;
  // The profile path is built as the host builds it, data home plus appId, so this claim is on the
  // same profile the started host will try.
  const auto profile = home.path() / "data" / std::string(config::appId);
  std::filesystem::create_directories(profile);
  // A zero wait is enough here: the profile is free, so the claim becomes primary without asking
  // anyone.
  auto running = shell::instance::claim(profile, std::chrono::milliseconds(0));
  ASSERT_TRUE(std::holds_alternative<shell::instance::Primary>(running));

  // Answers requests that arrive on the primary's descriptor while the second host runs; taken()
  // then tells whether one arrived.
  const testing::AnsweringInstance answering(
      std::get<shell::instance::Primary>(running).requests.get());

  const Outcome outcome = runHost(home.path());
  // The second host must end with status 0 once its request is taken; if it does not, its error
  // text is printed.
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(outcome.standardError, "");
  EXPECT_TRUE(answering.taken());
}

}  // namespace
}  // namespace tarnwick
