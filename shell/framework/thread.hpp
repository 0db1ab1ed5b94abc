// Threads of the framework: names for reports, large-stack threads, and the
// stack-overflow report.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <source_location>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro::fw::thread {

// This thread's name as reports show it ("<unnamed>" until set). When
// `os_name` is true the system's thread name is set too, cut to the 15 bytes
// pthread_setname_np allows.
void set_name(std::string_view name, bool os_name = true);
std::string_view name();

// The system's id of the calling thread.
long id();

// Installs the process-wide handler that reports a stack overflow as
// "thread '<name>' (<id>) has overflowed its stack" and aborts, and gives the
// calling thread its alternate signal stack. Idempotent per thread.
void guard_current_thread();

// What ended a thread with a fatal error.
struct Failure {
  std::string message;
  std::optional<std::source_location> where;
  long thread_id = 0;
  std::string thread_name;
};

// A started thread; join() waits for it and returns its fatal error, if any.
class Handle {
 public:
  Handle(Handle&&) noexcept;
  Handle& operator=(Handle&&) noexcept;
  ~Handle();
  std::optional<Failure> join();

  struct State;
  explicit Handle(std::unique_ptr<State>);

 private:
  std::unique_ptr<State> state_;
};

// Starts `body` on a thread named `name` with a stack of `stack_size` bytes.
// Throws std::system_error when the thread cannot be created. An exception
// escaping `body` ends the thread and is handed to join().
Handle spawn(std::string name, std::size_t stack_size, std::function<void()> body);

}  // namespace kelvaro::fw::thread
