/*
 * Checks RestartPolicy with a budget of three restarts in a 30-second window. Each row lists the
 * seconds at which the process ended and whether each end got a restart.
 */
#include "lib/restart_policy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

using std::chrono::seconds;

struct Case {
  std::string name;
  std::vector<int> endsAtSecond;
  std::vector<bool> restarted;
};

// Three restarts are allowed within 30 seconds.
TEST(RestartPolicy, RestartsUntilTooManyEndsComeTooQuickly) {
  // In the row 0, 1, 2, 20, 30, the end at 20 is refused because three restarts lie within 30
  // seconds. At 30 the restart at 0 has just left the window and the refusal at 20 does not count,
  // so a restart is allowed.
  const std::vector<Case> cases{
      {"one end", {0}, {true}},
      {"three quick ends", {0, 1, 2}, {true, true, true}},
      {"the fourth quick end gives up", {0, 1, 2, 3}, {true, true, true, false}},
      {"giving up stays while the ends keep coming",
       {0, 1, 2, 3, 4},
       {true, true, true, false, false}},
      {"an end just inside the period still counts", {0, 10, 20, 29}, {true, true, true, false}},
      {"the oldest restart leaves the period", {0, 10, 20, 30}, {true, true, true, true}},
      {"after giving up, a quiet period allows restarts again",
       {0, 1, 2, 3, 40},
       {true, true, true, false, true}},
      {"refused ends do not extend the period", {0, 1, 2, 20, 30}, {true, true, true, false, true}},
      {"ends spread out never give up",
       {0, 20, 40, 60, 80, 100},
       {true, true, true, true, true, true}},
  };
  for (const auto& [name, ends, expected] : cases) {
    RestartPolicy policy(3, seconds(30));
    // The time points only need to be in order, so all of them are measured from a
    // default-constructed start.
    const RestartPolicy::Clock::time_point start{};
    std::vector<bool> restarted;
    restarted.reserve(ends.size());
    for (const int second : ends) {
      restarted.push_back(policy.shouldRestart(start + seconds(second)));
    }
    EXPECT_EQ(restarted, expected) << name;
  }
}

}  // namespace
}  // namespace tarnwick
