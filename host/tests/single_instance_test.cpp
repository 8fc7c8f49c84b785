/*
 * Checks the single-instance claim on a profile folder. The first claim becomes primary and gets a
 * requests descriptor. A later claim on the same folder sends a request and returns Forwarded once
 * it is answered. If no one reads the request within the wait, the claim returns an error saying
 * the instance is running but not answering. The tests cover a second claim in the same process, a
 * real second process that either claims or only locks, a full FIFO, a leftover ordinary file,
 * release after the primary ends, separate folders and a missing folder.
 */
#include "shell/posix/single_instance.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>

#include "answering_instance.hpp"
#include "temp_folder.hpp"

namespace tarnwick {
namespace {

namespace instance = shell::instance;
using std::chrono::milliseconds;

// Long enough for an answering instance on a loaded machine; a claim that is
// answered returns as soon as it is.
constexpr milliseconds patience{10000};

using Answering = testing::AnsweringInstance;

// std::get throws if the claim is not primary, so callers assert that it is first.
const instance::Primary& primaryOf(const instance::Claim& claim) {
  return std::get<instance::Primary>(claim);
}

// A claim counts as not answering only if it is an error text containing that phrase, so other
// errors fail the check.
bool saysNotAnswering(const instance::Claim& claim) {
  const auto* error = std::get_if<std::string>(&claim);
  return error != nullptr &&
         error->find("Tarnwick is running but not answering") != std::string::npos;
}

TEST(SingleInstance, SecondClaimAsksTheFirstForItsWindow) {
  const testing::TempFolder profile;
  auto first = instance::claim(profile.path(), milliseconds(0));
  ASSERT_TRUE(std::holds_alternative<instance::Primary>(first));
  // No request has been sent yet, so takeRequests reports none.
  EXPECT_FALSE(instance::takeRequests(primaryOf(first).requests.get()));

  const Answering loop(primaryOf(first).requests.get());
  // Two claims in a row show that requests keep working after the first one has been taken.
  for (int start = 0; start < 2; ++start) {
    EXPECT_TRUE(
        std::holds_alternative<instance::Forwarded>(instance::claim(profile.path(), patience)));
  }
  EXPECT_TRUE(loop.taken());
}

// A first instance that holds the profile but whose loop is frozen leaves the
// request unread, however many are already waiting (a full FIFO).
TEST(SingleInstance, AFrozenFirstInstanceIsRunningButNotAnswering) {
  for (const bool fifoFull : {false, true}) {
    SCOPED_TRACE(fifoFull ? "full FIFO" : "empty FIFO");
    const testing::TempFolder profile;
    auto first = instance::claim(profile.path(), milliseconds(0));
    ASSERT_TRUE(std::holds_alternative<instance::Primary>(first));
    // The writer is non-blocking, so writes fail once the FIFO is full instead of waiting.
    const shell::UniqueFd writer(
        ::open((profile.path() / "instance.fifo").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    ASSERT_TRUE(writer);
    // Large writes first, then single bytes into what room is left.
    const std::array<char, 4096> filler{};
    // 4096-byte writes stop once less than that is free; single bytes then fill the rest, so no
    // room is left.
    for (const std::size_t size : {filler.size(), std::size_t{1}}) {
      while (fifoFull && ::write(writer.get(), filler.data(), size) > 0) {
      }
    }

    // With a 100 ms wait and no one reading, the claim gives up with the not-answering error.
    EXPECT_TRUE(saysNotAnswering(instance::claim(profile.path(), milliseconds(100))));
    // Data is left waiting in the FIFO: with an empty FIFO the unread request, with a full one at
    // least the filler.
    EXPECT_TRUE(instance::takeRequests(primaryOf(first).requests.get()));
  }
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

// Another process that holds the profile until told to let go: it claims the
// profile as the host does, or only takes the lock, like an instance that
// hangs before it reads requests. Its exit status says whether a request
// reached it.
class OtherProcess {
 public:
  enum class Holds { Claim, LockOnly };

  // Two pipes link parent and child. The child writes one byte on ready once it holds the profile,
  // then waits until the parent closes release. The constructor blocks on that byte, so holding()
  // is true only after the child holds the profile. A child that fails exits, and the read then
  // sees end of file.
  OtherProcess(const std::filesystem::path& profile, Holds holds) {
    std::array<int, 2> ready{};
    std::array<int, 2> release{};
    if (::pipe(ready.data()) != 0 || ::pipe(release.data()) != 0) {
      return;
    }
    // The child leaves through _exit, so it runs none of the parent's exit handlers or test
    // teardown.
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      ::_exit(hold(profile, holds, ready[1], release[0]));
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = 0;
    holding_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;
  OtherProcess(OtherProcess&&) = delete;
  OtherProcess& operator=(OtherProcess&&) = delete;
  ~OtherProcess() { (void)end(); }

  [[nodiscard]] bool holding() const { return holding_; }

  // Lets go and ends; whether a request had reached it.
  bool end() {
    if (pid_ <= 0) {
      return false;
    }
    ::close(release_);
    // Closing release gives the child end of file, which ends its wait. Its exit status is 1 only
    // if a request reached it, 0 if none did, and 2 if it never took the profile.
    int status = 0;
    ::waitpid(std::exchange(pid_, -1), &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
  }

 private:
  // Returns 2 if the profile could not be taken or ready could not be written; otherwise it
  // returns the result of the wait.
  static int hold(const std::filesystem::path& profile, Holds holds, int ready, int release) {
    int requests = -1;
    std::optional<instance::Claim> claim;
    std::optional<shell::UniqueFd> lock;
    if (holds == Holds::Claim) {
      claim = instance::claim(profile, milliseconds(0));
      if (!std::holds_alternative<instance::Primary>(*claim)) {
        return 2;
      }
      requests = std::get<instance::Primary>(*claim).requests.get();
    } else {
      // LockOnly takes the lock with flock but never calls claim, so nothing reads the requests
      // sent to it.
      lock.emplace(::open((profile / "instance.lock").c_str(), O_RDWR | O_CREAT, 0600));
      if (::flock(lock->get(), LOCK_EX | LOCK_NB) != 0) {
        return 2;
      }
    }
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) {
      return 2;
    }
    // requests is set only in the Claim branch, so it tells which wait to use.
    return requests >= 0 ? answerUntilReleased(requests, release) : waitForRelease(release);
  }

  static int waitForRelease(int release) {
    char ignored = 0;
    (void)::read(release, &ignored, 1);
    return 0;
  }

  // Takes requests as they come, as the host's loop does; 1 if any came.
  static int answerUntilReleased(int requests, int release) {
    bool any = false;
    std::array<pollfd, 2> watched{{{.fd = requests, .events = POLLIN, .revents = 0},
                                   {.fd = release, .events = POLLIN, .revents = 0}}};
    // Waits on both descriptors with no timeout. Any event on release, data or hang-up, stops the
    // loop; otherwise waiting requests are taken.
    while (::poll(watched.data(), watched.size(), -1) > 0 && watched[1].revents == 0) {
      // takeRequests runs before the || so it is never skipped, and any earlier true is kept.
      any = instance::takeRequests(requests) || any;
    }
    return any ? 1 : 0;
  }

  pid_t pid_ = -1;
  int release_ = -1;
  bool holding_ = false;
};

TEST(SingleInstance, AnotherProcessHoldingTheProfileIsAskedForItsWindow) {
  const testing::TempFolder profile;
  OtherProcess running(profile.path(), OtherProcess::Holds::Claim);
  ASSERT_TRUE(running.holding());
  EXPECT_TRUE(
      std::holds_alternative<instance::Forwarded>(instance::claim(profile.path(), patience)));
  // An exit status of 1 confirms that the request reached the other process.
  EXPECT_TRUE(running.end()) << "the request did not reach the running instance";
}

TEST(SingleInstance, GivesUpOnAHolderThatNeverAnswers) {
  const testing::TempFolder profile;
  OtherProcess hanging(profile.path(), OtherProcess::Holds::LockOnly);
  ASSERT_TRUE(hanging.holding());
  // A short wait is enough, since this holder never answers.
  const auto claim = instance::claim(profile.path(), milliseconds(100));
  EXPECT_TRUE(saysNotAnswering(claim));
}

// A crash or a copied profile can leave an ordinary file where the FIFO goes.
TEST(SingleInstance, ReplacesAFileWhereTheFifoBelongs) {
  const testing::TempFolder profile;
  const auto fifo = profile.path() / "instance.fifo";
  // The claim must replace this ordinary file with a FIFO before a second claim can send a request
  // through it.
  std::ofstream(fifo) << "left over";
  auto first = instance::claim(profile.path(), milliseconds(0));
  ASSERT_TRUE(std::holds_alternative<instance::Primary>(first));
  EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);

  const Answering loop(primaryOf(first).requests.get());
  EXPECT_TRUE(
      std::holds_alternative<instance::Forwarded>(instance::claim(profile.path(), patience)));
  EXPECT_TRUE(loop.taken());
}

TEST(SingleInstance, ReportsAProfileFolderThatDoesNotExist) {
  const testing::TempFolder profile;
  // A folder that does not exist is reported as an error text; it is not created.
  const auto claim = instance::claim(profile.path() / "missing", milliseconds(0));
  EXPECT_TRUE(std::holds_alternative<std::string>(claim));
}

}  // namespace
}  // namespace tarnwick
