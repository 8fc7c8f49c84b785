#pragma once

#include <atomic>
#include <chrono>
#include <stop_token>
#include <thread>

#include "shell/posix/single_instance.hpp"

namespace tarnwick::testing {

// A first instance's loop: takes requests as the host's main loop does, on a
// thread of its own, until it ends.
class AnsweringInstance {
 public:
  explicit AnsweringInstance(int requests)
      : loop_([this, requests](const std::stop_token& stop) {
          while (!stop.stop_requested()) {
            if (shell::instance::takeRequests(requests)) {
              taken_ = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
        }) {}

  [[nodiscard]] bool taken() const { return taken_; }

 private:
  std::atomic<bool> taken_ = false;
  std::jthread loop_;
};

}  // namespace tarnwick::testing
