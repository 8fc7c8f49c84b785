#pragma once

#include <sys/types.h>

#include <string_view>
#include <vector>

#include "shell/posix/unique_fd.hpp"

// The processes this one started, as the system sees them: found by the
// command name the kernel keeps (at most 15 characters) and watched through
// a process descriptor, without waiting for them, which stays the starter's
// job.
namespace tarnwick::shell::process {

// The live children of this process whose command name is `name`.
std::vector<pid_t> childrenNamed(std::string_view name);

// A descriptor that becomes readable once the process `pid` has ended;
// empty when it is already gone (or the system cannot watch it).
UniqueFd watchEnd(pid_t pid);

}  // namespace tarnwick::shell::process
