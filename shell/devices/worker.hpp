// Where device calls run: off the window's thread, so that a device that
// holds a call (a network printer that stops reading, a silent scale) never
// holds the window, and fairly, so that it holds no other device either.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace kelvaro::devices {

struct LaneLimits {
  // Lanes served at once: each busy lane holds one thread, never more.
  std::size_t threads = 1;
  // Jobs that may wait on one lane, behind the one it is running or, while
  // every thread is busy elsewhere, for its turn.
  std::size_t waiting = 16;
  // How long a job may wait for its turn before it is given up.
  std::chrono::milliseconds wait{60000};
};

// Jobs queued on one lane (one device) run one at a time, in the order they
// were queued; jobs on different lanes run side by side, on at most
// `threads` threads that are started when work arrives and end when none is
// left. When more lanes have work than there are threads, the lanes take
// turns: a thread that finishes a job takes the lane that has waited longest,
// and the lane it left goes to the back.
class Lanes {
 public:
  explicit Lanes(LaneLimits limits);

  struct Job {
    std::function<void()> run;
    // Called, instead of `run`, on another thread as soon as the job has
    // waited longer than the limit. Empty: the job waits as long as it takes.
    std::function<void()> expire;
  };

  enum class Queued {
    yes,        // the job was moved out of `job`
    full,       // the lane has as many jobs waiting as it may
    no_thread,  // no thread could be started and none is running
  };
  // Queues `job` on `lane`. Unless the answer is `yes`, `job` is left as it
  // was and nothing of it runs.
  Queued run(const std::string& lane, Job& job);

  // True while a job of `lane` runs.
  bool running(const std::string& lane) const;

  // Changes the limits; jobs already waiting are measured by the new ones.
  void limit(LaneLimits limits);
  LaneLimits limits() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// The lanes of the shell's device commands, for the life of the process: the
// printers' (and the printer list's), and the scales' apart, so that no
// number of stuck printers keeps a scale waiting.
Lanes& printer_lanes();
Lanes& scale_lanes();
inline constexpr LaneLimits kPrinterLaneLimits{8, 16, std::chrono::milliseconds(60000)};
inline constexpr LaneLimits kScaleLaneLimits{4, 16, std::chrono::milliseconds(60000)};

}  // namespace kelvaro::devices
