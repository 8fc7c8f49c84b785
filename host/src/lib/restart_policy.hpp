#pragma once

#include <chrono>
#include <cstddef>
#include <deque>

namespace tarnwick {

// Decides whether a part that ended unexpectedly is started again: yes,
// unless it has already been restarted `limit` times within the last
// `period`, in which case restarting would only repeat the failure.
class RestartPolicy {
 public:
  using Clock = std::chrono::steady_clock;

  RestartPolicy(std::size_t limit, Clock::duration period) : limit_(limit), period_(period) {}

  // Records an end at `now`; true when the part should be started again.
  bool shouldRestart(Clock::time_point now);

 private:
  std::size_t limit_;
  Clock::duration period_;
  std::deque<Clock::time_point> restarts_;
};

}  // namespace tarnwick
