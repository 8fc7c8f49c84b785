// Runs the real host binary and checks how its process ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "lib/config.hpp"
#include "shell/posix/single_instance.hpp"
#include "temp_folder.hpp"

namespace tarnwick {
namespace {

struct Outcome {
  int status;
  std::string standardError;
};

// Starts the host on a profile of its own under `home`, without any display.
Outcome runHost(const std::filesystem::path& home) {
  std::vector<std::string> environment{
      "HOME=" + home.string(),
      "XDG_DATA_HOME=" + (home / "data").string(),
      "XDG_CACHE_HOME=" + (home / "cache").string(),
      "XDG_CONFIG_HOME=" + (home / "config").string(),
      "PATH=/usr/bin:/bin",
  };
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (auto& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);

  std::array<int, 2> pipe{};
  if (::pipe2(pipe.data(), O_CLOEXEC) != 0) {
    return {-1, "pipe failed"};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
  std::string binary = TARNWICK_HOST_BINARY;
  std::array<char*, 2> argv{binary.data(), nullptr};
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  Outcome outcome{-1, {}};
  if (spawned == 0) {
    std::array<char, 256> buffer{};
    ssize_t count = 0;
    while ((count = ::read(pipe[0], buffer.data(), buffer.size())) > 0) {
      outcome.standardError.append(buffer.data(), static_cast<std::size_t>(count));
    }
    int wait = 0;
    ::waitpid(pid, &wait, 0);
    outcome.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  }
  ::close(pipe[0]);
  return outcome;
}

TEST(HostProcess, WithoutADisplayEndsWithStatus101) {
  const testing::TempFolder home;
  const Outcome outcome = runHost(home.path());
  EXPECT_EQ(outcome.status, 101);
  EXPECT_EQ(outcome.standardError, "running the application failed: cannot open a display\n");
}

TEST(HostProcess, DataFolderThatIsAFileEndsWithStatus101) {
  const testing::TempFolder home;
  std::ofstream(home.path() / "data") << "not a folder";
  const Outcome outcome = runHost(home.path());
  EXPECT_EQ(outcome.status, 101);
  EXPECT_EQ(outcome.standardError,
            "running the application failed: cannot create the profile folder " +
                (home.path() / "data" / std::string(config::appId)).string() + "\n");
}

TEST(HostProcess, SecondStartAsksTheRunningOneAndEnds) {
  const testing::TempFolder home;
  const auto profile = home.path() / "data" / std::string(config::appId);
  std::filesystem::create_directories(profile);
  auto running = shell::instance::claim(profile, std::chrono::milliseconds(0));
  ASSERT_TRUE(std::holds_alternative<shell::instance::Primary>(running));

  const Outcome outcome = runHost(home.path());
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(outcome.standardError, "");
  EXPECT_TRUE(
      shell::instance::takeRequests(std::get<shell::instance::Primary>(running).requests.get()));
}

}  // namespace
}  // namespace tarnwick
