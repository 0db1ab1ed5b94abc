// The fatal-error boundary of the starting thread and the reports it writes.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "framework/thread.hpp"

namespace kelvaro::fw {

// Exit status of every start-up failure and of any fatal error.
inline constexpr int kFatalExitStatus = 101;

// One line: "thread '<name>' (<id>) panicked at <file>:<line>: <message>"
// (the place only when it is known).
std::string fatal_report(const thread::Failure& failure);
thread::Failure failure_of(std::exception_ptr error);

// Writes `line` and a newline to standard error and ends the process at once
// with status 101, without unwinding.
[[noreturn]] void fatal_exit(std::string_view line);

// The runtime's start routine for the starting thread: stack-overflow report,
// the thread's name "main", then `body` inside the fatal-error boundary. A
// fatal error escaping `body` is reported and ends the process with 101. A
// `body` that returns ends the process with 0.
[[noreturn]] void start_main_thread(void (*body)());

}  // namespace kelvaro::fw
