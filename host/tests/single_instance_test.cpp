#include "shell/posix/single_instance.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include "temp_folder.hpp"

namespace tarnwick {
namespace {

namespace instance = shell::instance;
using std::chrono::milliseconds;

TEST(SingleInstance, SecondClaimAsksTheFirstForItsWindow) {
  const testing::TempFolder profile;
  auto first = instance::claim(profile.path(), milliseconds(0));
  ASSERT_TRUE(std::holds_alternative<instance::Primary>(first));
  const int requests = std::get<instance::Primary>(first).requests.get();
  EXPECT_FALSE(instance::takeRequests(requests));

  for (int start = 0; start < 2; ++start) {
    EXPECT_TRUE(std::holds_alternative<instance::Forwarded>(
        instance::claim(profile.path(), milliseconds(0))));
  }
  EXPECT_TRUE(instance::takeRequests(requests));
  EXPECT_FALSE(instance::takeRequests(requests));
}

TEST(SingleInstance, ProfileIsFreeAgainOnceTheFirstHasEnded) {
  const testing::TempFolder profile;
  {
    auto first = instance::claim(profile.path(), milliseconds(0));
    ASSERT_TRUE(std::holds_alternative<instance::Primary>(first));
  }
  EXPECT_TRUE(
      std::holds_alternative<instance::Primary>(instance::claim(profile.path(), milliseconds(0))));
}

TEST(SingleInstance, SeparateProfilesDoNotMeet) {
  const testing::TempFolder one;
  const testing::TempFolder two;
  auto first = instance::claim(one.path(), milliseconds(0));
  auto second = instance::claim(two.path(), milliseconds(0));
  EXPECT_TRUE(std::holds_alternative<instance::Primary>(first));
  EXPECT_TRUE(std::holds_alternative<instance::Primary>(second));
}

TEST(SingleInstance, GivesUpOnAHolderThatNeverAnswers) {
  const testing::TempFolder profile;
  // Holds the lock without reading requests, like an instance that hangs.
  const shell::UniqueFd lock(
      ::open((profile.path() / "instance.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  ASSERT_EQ(::flock(lock.get(), LOCK_EX | LOCK_NB), 0);
  const auto claim = instance::claim(profile.path(), milliseconds(100));
  ASSERT_TRUE(std::holds_alternative<std::string>(claim));
  EXPECT_NE(std::get<std::string>(claim).find("does not answer"), std::string::npos);
}

TEST(SingleInstance, ReportsAProfileFolderThatDoesNotExist) {
  const testing::TempFolder profile;
  const auto claim = instance::claim(profile.path() / "missing", milliseconds(0));
  EXPECT_TRUE(std::holds_alternative<std::string>(claim));
}

}  // namespace
}  // namespace tarnwick
