#include "shell/posix/sandbox_probe.hpp"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace tarnwick::shell::sandbox {

namespace {

constexpr int confined = CLONE_NEWNS | CLONE_NEWPID | CLONE_NEWIPC | CLONE_NEWUTS;

// The child's exit status: 0 when the namespaces could be made, else the
// error of the try with a new user namespace, which is the one an ordinary
// user depends on.
int tryNamespaces() {
  if (::unshare(CLONE_NEWUSER | confined) == 0) {
    return 0;
  }
  const int error = errno;
  return ::unshare(confined) == 0 ? 0 : error;
}

}  // namespace

std::optional<std::string> whyNamespacesDenied() {
  const pid_t child = ::fork();
  if (child < 0) {
    return std::string("cannot start a process: ") + std::strerror(errno);
  }
  if (child == 0) {
    ::_exit(tryNamespaces());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return std::string("the namespace probe did not finish");
  }
  const int error = WEXITSTATUS(status);
  if (error == 0) {
    return std::nullopt;
  }
  return std::string("this system does not let programs create user namespaces (") +
         std::strerror(error) + ")";
}

}  // namespace tarnwick::shell::sandbox
