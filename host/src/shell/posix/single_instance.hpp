#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <variant>

#include "shell/posix/unique_fd.hpp"

// One running instance per profile folder. The first start holds an advisory
// lock on a file in the folder for as long as it lives (the system drops it
// when the process ends, however it ends) and reads a FIFO beside it; a later
// start finds the lock taken, writes one byte to the FIFO so the first
// instance shows its window, and ends once the first has read it. Unlike a D-Bus name this needs no
// session bus, and unlike a socket it has no path length limit.
namespace tarnwick::shell::instance {

// This process is the one instance; `requests` becomes readable whenever a
// later start asks for the window.
struct Primary {
  UniqueFd lock;
  UniqueFd requests;
};

// The running instance has taken the request to show its window.
struct Forwarded {};

using Claim = std::variant<Primary, Forwarded, std::string>;

// Claims the profile folder (which must exist). While the running instance
// is still starting or just ending, neither the lock nor the FIFO is
// available, or its request is not read yet; this waits up to `patience`
// for them. An instance that holds the profile and has not read the request
// by then is running but not answering (frozen): that is the error.
Claim claim(const std::filesystem::path& folder, std::chrono::milliseconds patience);

// Reads every pending request; true if there was any.
bool takeRequests(int requests);

}  // namespace tarnwick::shell::instance
