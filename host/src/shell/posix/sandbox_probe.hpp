#pragma once

#include <optional>
#include <string>

namespace tarnwick::shell::sandbox {

// Whether the engine's sandbox (bubblewrap) can confine a process here: it
// needs new mount, process and other namespaces, made inside a new user
// namespace or, for a process that may make them itself, without one.
// Tried in a child process; nothing when that works, else why it does not.
std::optional<std::string> whyNamespacesDenied();

}  // namespace tarnwick::shell::sandbox
