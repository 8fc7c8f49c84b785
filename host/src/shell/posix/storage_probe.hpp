#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tarnwick::shell::storage {

// Whether files can be kept in `folder`: creates it when missing, then
// creates, writes and removes a file of its own there. Nothing when that
// works, else why it does not.
std::optional<std::string> whyNotWritable(const std::filesystem::path& folder);

}  // namespace tarnwick::shell::storage
