/*
 * Turns an exception that escapes the main body into one line on stderr and ends the process with
 * the fatal status. failure_of takes the id and name of the calling thread, so it has to run on
 * the thread that failed.
 */
#include "framework/fatal.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "framework/error.hpp"

namespace kelvaro::fw {

thread::Failure failure_of(std::exception_ptr error) {
  thread::Failure f;
  f.thread_id = thread::id();
  f.thread_name = std::string(thread::name());
  try {
    // Rethrowing recovers the type. Fatal must be caught before std::exception, its base, or its
    // location would be lost.
    std::rethrow_exception(error);
  } catch (const Fatal& e) {
    f.message = e.what();
    f.where = e.where();
  } catch (const std::exception& e) {
    f.message = e.what();
  } catch (...) {
    f.message = "unknown fatal error";
  }
  return f;
}

std::string fatal_report(const thread::Failure& f) {
  std::string line = "thread '" + f.thread_name + "' (" + std::to_string(f.thread_id) + ") panicked";
  if (f.where) {
    line += " at ";
    line += f.where->file_name();
    line += ":" + std::to_string(f.where->line());
  }
  line += ": ";
  line += f.message;
  return line;
}

// _exit runs no exit handlers or static destructors and flushes no stdio buffers, hence the
// explicit flushes.
void fatal_exit(std::string_view line) {
  std::fflush(stdout);
  std::string text(line);
  text += '\n';
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  ::_exit(kFatalExitStatus);
}

void start_main_thread(void (*body)()) {
  thread::guard_current_thread();
  // Named for reports only: renaming the starting thread on Linux would also
  // rename the process as ps and pidof show it.
  thread::set_name("main", /*os_name=*/false);
  try {
    body();
  } catch (...) {
    fatal_exit(fatal_report(failure_of(std::current_exception())));
  }
  std::exit(0);
}

}  // namespace kelvaro::fw
