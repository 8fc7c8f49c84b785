/*
 * Keeps the times of recent restarts and allows another only while fewer than limit_ fall within
 * period_.
 */
#include "lib/restart_policy.hpp"

namespace tarnwick {

bool RestartPolicy::shouldRestart(Clock::time_point now) {
  // Restarts at least period_ old are dropped first: with limit 3 and 60 seconds, a fourth end
  // within a minute is refused.
  while (!restarts_.empty() && now - restarts_.front() >= period_) {
    restarts_.pop_front();
  }
  if (restarts_.size() >= limit_) {
    return false;
  }
  restarts_.push_back(now);
  return true;
}

}  // namespace tarnwick
