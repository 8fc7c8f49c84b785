#include "shell/posix/single_instance.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

namespace tarnwick::shell::instance {

namespace {

constexpr std::chrono::milliseconds retryInterval{25};

std::string systemError(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Opens the FIFO for reading; the read-write mode keeps a writer of our own
// so the end of a later start's write never reads as end of file.
std::variant<UniqueFd, std::string> openRequests(const std::filesystem::path& fifo) {
  struct stat info {};
  if (::lstat(fifo.c_str(), &info) == 0 && !S_ISFIFO(info.st_mode)) {
    ::unlink(fifo.c_str());
  }
  if (::mkfifo(fifo.c_str(), S_IRUSR | S_IWUSR) != 0 && errno != EEXIST) {
    return systemError("cannot create", fifo);
  }
  UniqueFd fd(::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    return systemError("cannot open", fifo);
  }
  return fd;
}

// Asks the running instance for its window; the FIFO's end the request was
// written to, or none if the instance is not reading.
UniqueFd forward(const std::filesystem::path& fifo) {
  UniqueFd fd(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    return fd;
  }
  const char request = 1;
  // A full pipe already holds a request, which is all that is needed.
  if (::write(fd.get(), &request, 1) != 1 && errno != EAGAIN) {
    return {};
  }
  return fd;
}

// Whether the running instance took what was written to the FIFO before the
// deadline: a pipe tells either end how much it still holds. An instance
// whose loop is frozen leaves it there.
bool taken(int fifo, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    int unread = 0;
    if (::ioctl(fifo, FIONREAD, &unread) != 0 || unread == 0) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(retryInterval);
  }
}

std::string notAnswering(const std::filesystem::path& folder) {
  return "Tarnwick is running but not answering (another instance holds " + folder.string() +
         "). Wait for it, or end it, and start Tarnwick again";
}

}  // namespace

Claim claim(const std::filesystem::path& folder, std::chrono::milliseconds patience) {
  const auto lockPath = folder / "instance.lock";
  const auto fifoPath = folder / "instance.fifo";
  UniqueFd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (!lock) {
    return systemError("cannot open", lockPath);
  }
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0) {
      auto requests = openRequests(fifoPath);
      if (auto* error = std::get_if<std::string>(&requests)) {
        return std::move(*error);
      }
      return Primary{std::move(lock), std::get<UniqueFd>(std::move(requests))};
    }
    if (errno != EWOULDBLOCK) {
      return systemError("cannot lock", lockPath);
    }
    if (const UniqueFd request = forward(fifoPath)) {
      if (taken(request.get(), deadline)) {
        return Forwarded{};
      }
      return notAnswering(folder);
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return notAnswering(folder);
    }
    std::this_thread::sleep_for(retryInterval);
  }
}

bool takeRequests(int requests) {
  bool any = false;
  std::array<char, 64> buffer{};
  while (::read(requests, buffer.data(), buffer.size()) > 0) {
    any = true;
  }
  return any;
}

}  // namespace tarnwick::shell::instance
