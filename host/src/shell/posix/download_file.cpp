/*
 * Picks and claims file names for saved downloads. fileName cuts a suggestion down to its last
 * path component, and numbered puts " (n)" before the last extension. reserve and firstFree both
 * walk name, "name (1)", "name (2)" and so on up to maxNumber. reserve claims a name by creating
 * the file exclusively, so two callers never get the same path; firstFree only checks what exists
 * and creates nothing. roomRanOut compares a length with the free space of the folder's file
 * system.
 */
#include "shell/posix/download_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "shell/posix/unique_fd.hpp"

namespace tarnwick::shell::downloads {

namespace {
// The highest number tried, so a search makes at most 10000 attempts (0 through 9999) before it
// gives up.
constexpr unsigned maxNumber = 9999;
}

std::string fileName(std::string_view suggested) {
  // Only '/' splits components, so "../../etc/passwd" gives "passwd" and "folder/" leaves an empty
  // name that becomes "download".
  const std::size_t slash = suggested.find_last_of('/');
  const std::string_view name =
      slash == std::string_view::npos ? suggested : suggested.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    return "download";
  }
  return std::string(name);
}

std::string numbered(std::string_view name, unsigned number) {
  if (number == 0) {
    return std::string(name);
  }
  // With the last dot as the split, ("history.backup.csv", 2) gives "history.backup (2).csv" and
  // "trailing." gives "trailing (1)."; with no dot the number is added at the end.
  const std::size_t dot = name.find_last_of('.');
  // A leading dot starts a hidden file's name, not an extension.
  const std::size_t split = dot == std::string_view::npos || dot == 0 ? name.size() : dot;
  return std::string(name.substr(0, split)) + " (" + std::to_string(number) + ")" +
         std::string(name.substr(split));
}

std::variant<std::filesystem::path, std::string> reserve(const std::filesystem::path& folder,
                                                         std::string_view suggested) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return "cannot create " + folder.string() + ": " + error.message();
  }
  const std::string name = fileName(suggested);
  // O_EXCL makes open fail with EEXIST whenever the name already exists, even if another caller
  // created it between two tries, so only one caller ever gets each path; the descriptor is closed
  // on return and leaves an empty file.
  for (unsigned number = 0; number <= maxNumber; ++number) {
    const auto path = folder / numbered(name, number);
    const UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                               S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH));
    if (file) {
      return path;
    }
    // Any other error, such as a refused permission, ends the search at once instead of trying
    // more numbers.
    if (errno != EEXIST) {
      return "cannot create " + path.string() + ": " + std::strerror(errno);
    }
  }
  return "no free name for " + name + " in " + folder.string();
}

std::filesystem::path firstFree(const std::filesystem::path& folder, std::string_view suggested) {
  const std::string name = fileName(suggested);
  std::error_code error;
  for (unsigned number = 0; number <= maxNumber; ++number) {
    auto path = folder / numbered(name, number);
    // symlink_status makes a symlink count as taken even when its target is gone; if the status
    // cannot be read, the name counts as free.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
      return path;
    }
  }
  // Reached only when all 10000 names are taken, so the plain name it gives already exists.
  return folder / name;
}

bool roomRanOut(const std::filesystem::path& folder, std::uintmax_t length) {
  std::error_code error;
  const auto space = std::filesystem::space(folder, error);
  // A failed query (for example, a missing folder) gives false; free space equal to the length
  // still counts as enough.
  return !error && space.available < length;
}

}  // namespace tarnwick::shell::downloads
