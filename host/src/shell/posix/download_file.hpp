#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

// Where a download is saved: the name the page gives, inside the Downloads
// folder, never over an existing file.
namespace tarnwick::shell::downloads {

// The last component of the suggested name; "download" when nothing usable is left.
std::string fileName(std::string_view suggested);

// "name (n).ext" for n > 0: the number goes before the last extension.
std::string numbered(std::string_view name, unsigned number);

// Creates the first free file among name, "name (1)", "name (2)", ... in the
// folder (which is created if missing) and gives its path. Creating it claims
// the name, so two downloads of the same name at once still get two files.
std::variant<std::filesystem::path, std::string> reserve(const std::filesystem::path& folder,
                                                         std::string_view suggested);

// The first name among name, "name (1)", "name (2)", ... that no file in the
// folder has yet, without claiming it: what a dialog offers, which the user
// may still change or cancel.
std::filesystem::path firstFree(const std::filesystem::path& folder, std::string_view suggested);

// Whether the folder's file system has less free room than `length` bytes:
// a write of that length there fails for lack of space. False when the room
// cannot be told.
bool roomRanOut(const std::filesystem::path& folder, std::uintmax_t length);

}  // namespace tarnwick::shell::downloads
