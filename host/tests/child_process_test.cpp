/*
 * Tests childrenNamed and watchEnd on a real forked child. NamedChild forks a child that renames
 * itself with prctl and then blocks reading one pipe. The parent waits on a second pipe until the
 * rename is done, so later lookups see the new name. end lets the child exit, and wait reaps it.
 */
#include "shell/posix/child_process.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>

namespace tarnwick {
namespace {

namespace process = shell::process;

// A child of this process under a name of the test's choosing, which lives
// until end() lets it go.
class NamedChild {
 public:
  explicit NamedChild(const std::string& name) {
    std::array<int, 2> hold{};
    std::array<int, 2> named{};
    // If a pipe cannot be made, pid_ stays -1, and the test's ASSERT_GT on pid() stops there.
    if (::pipe(hold.data()) != 0 || ::pipe(named.data()) != 0) {
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(hold[1]);
      ::close(named[0]);
      ::prctl(PR_SET_NAME, name.c_str());
      ::close(named[1]);
      // The child closed its own write end of hold, so this read returns only when the parent
      // closes release_.
      char ignored = 0;
      (void)::read(hold[0], &ignored, 1);
      ::_exit(0);
    }
    ::close(hold[0]);
    ::close(named[1]);
    release_ = hold[1];
    // Its end of the pipe closes once it carries the name.
    char ignored = 0;
    (void)::read(named[0], &ignored, 1);
    ::close(named[0]);
  }
  NamedChild(const NamedChild&) = delete;
  NamedChild& operator=(const NamedChild&) = delete;
  NamedChild(NamedChild&&) = delete;
  NamedChild& operator=(NamedChild&&) = delete;
  ~NamedChild() { end(); }

  [[nodiscard]] pid_t pid() const { return pid_; }

  // Closing the write end gives the child end of file; setting it to -1 makes a second call do
  // nothing.
  void end() {
    if (release_ >= 0) {
      ::close(release_);
      release_ = -1;
    }
  }

  // Reaping removes the zombie, so afterwards the pid no longer names any process.
  void wait() {
    end();
    if (pid_ > 0) {
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

bool readableWithin(const shell::UniqueFd& fd, int milliseconds) {
  pollfd watched{.fd = fd.get(), .events = POLLIN, .revents = 0};
  return ::poll(&watched, 1, milliseconds) == 1 && (watched.revents & POLLIN) != 0;
}

TEST(ChildProcess, FindsAChildByItsNameAndSeesItEnd) {
  // Blanks and parentheses in a name must not confuse reading it back.
  for (const std::string name : {"tarnwick-probe", "a) (b c"}) {
    NamedChild child(name);
    ASSERT_GT(child.pid(), 0);
    EXPECT_EQ(process::childrenNamed(name), std::vector<pid_t>{child.pid()}) << name;
    // The match must be exact: a name with one extra character finds nothing.
    EXPECT_TRUE(process::childrenNamed(name + "x").empty()) << name;

    const shell::UniqueFd ended = process::watchEnd(child.pid());
    ASSERT_TRUE(ended) << name;
    // With a zero timeout, poll only checks and does not wait.
    EXPECT_FALSE(readableWithin(ended, 0)) << "still running: " << name;
    child.end();
    EXPECT_TRUE(readableWithin(ended, 5000)) << "ended: " << name;
    // Here the child has ended but has not been reaped, so it is a zombie, which childrenNamed
    // skips.
    EXPECT_TRUE(process::childrenNamed(name).empty()) << "an ended child is not found: " << name;
    const pid_t gone = child.pid();
    child.wait();
    // After waitpid the pid is gone, so watchEnd gives an empty descriptor.
    EXPECT_FALSE(process::watchEnd(gone)) << name;
  }
}

}  // namespace
}  // namespace tarnwick
