// Where device calls run: off the window's thread, so that a device that
// holds a call (a network printer that stops reading, a silent scale) never
// holds the window.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace kelvaro::devices {

// Jobs queued on one lane (one device) run one at a time, in the order they
// were queued; jobs on different lanes run side by side, on at most
// `max_threads` threads that are started when work arrives and end when none
// is left.
class Lanes {
 public:
  explicit Lanes(std::size_t max_threads);

  // Queues `job` on `lane` and moves it out of `job`. False, leaving `job`
  // as it was, only when no thread could be started and none is running.
  bool run(const std::string& lane, std::function<void()>& job);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// The lanes of the shell's device commands, for the life of the process.
Lanes& device_lanes();
inline constexpr std::size_t kDeviceThreads = 4;

}  // namespace kelvaro::devices
