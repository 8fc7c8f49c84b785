#include "shell/posix/child_process.hpp"

#include <sys/syscall.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace tarnwick::shell::process {

namespace {

struct Stat {
  std::string name;
  char state;
  pid_t parent;
};

// /proc/<pid>/stat: "pid (name) state parent ...", where the name may hold
// blanks and parentheses of its own, so it ends at the last ")".
std::optional<Stat> readStat(const std::filesystem::path& file) {
  std::ifstream in(file);
  const std::string line{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto open = line.find('(');
  const auto close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open ||
      close + 4 >= line.size()) {
    return std::nullopt;
  }
  Stat stat{.name = line.substr(open + 1, close - open - 1), .state = line[close + 2], .parent = 0};
  const char* first = line.data() + close + 4;
  if (std::from_chars(first, line.data() + line.size(), stat.parent).ec != std::errc{}) {
    return std::nullopt;
  }
  return stat;
}

}  // namespace

std::vector<pid_t> childrenNamed(std::string_view name) {
  std::vector<pid_t> found;
  const pid_t self = ::getpid();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    pid_t pid = 0;
    const std::string folder = entry.path().filename().string();
    if (std::from_chars(folder.data(), folder.data() + folder.size(), pid).ec != std::errc{}) {
      continue;
    }
    // A process that ended meanwhile has no stat to read; a zombie has ended.
    const auto stat = readStat(entry.path() / "stat");
    if (stat && stat->parent == self && stat->name == name && stat->state != 'Z') {
      found.push_back(pid);
    }
  }
  return found;
}

UniqueFd watchEnd(pid_t pid) {
  return UniqueFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
}

}  // namespace tarnwick::shell::process
