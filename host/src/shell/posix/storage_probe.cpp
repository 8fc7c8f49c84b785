/*
 * Checks that a folder can hold files: it creates the folder if needed, makes a file with a unique
 * name through mkstemp, writes one byte and unlinks the file.
 */
#include "shell/posix/storage_probe.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "shell/posix/unique_fd.hpp"

namespace tarnwick::shell::storage {

std::optional<std::string> whyNotWritable(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return error.message();
  }
  std::string probe = (folder / ".write-probe-XXXXXX").string();
  const UniqueFd file(::mkstemp(probe.data()));
  if (!file) {
    return std::strerror(errno);
  }
  constexpr char byte = 0;
  const bool written = ::write(file.get(), &byte, 1) == 1;
  // errno is saved before unlink, so a failing unlink cannot replace the write's error.
  const int writeError = errno;
  ::unlink(probe.c_str());
  if (!written) {
    return std::strerror(writeError);
  }
  return std::nullopt;
}

}  // namespace tarnwick::shell::storage
