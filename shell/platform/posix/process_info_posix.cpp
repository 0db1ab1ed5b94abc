// What the framework records about the process, the POSIX side (glibc on
// Linux): the arguments and the executable's path (/proc/self/exe), read
// before `main`, and the starting thread.
#include "framework/process_info.hpp"

#include <pthread.h>

#include <filesystem>
#include <system_error>

namespace kelvaro::fw::process {
namespace {

struct Recorded {
  std::string exe;
  std::vector<std::string> args;
  pthread_t starting_thread{};
};

Recorded& recorded() {
  static Recorded r;
  return r;
}

// glibc calls the functions of .init_array with the arguments of `main`, so
// the arguments and the executable's path are known before `main` runs.
void record(int argc, char** argv, char**) {
  Recorded& r = recorded();
  r.starting_thread = pthread_self();
  for (int i = 0; i < argc && argv != nullptr; ++i) r.args.emplace_back(argv[i] ? argv[i] : "");
  std::error_code ec;
  auto path = std::filesystem::canonical("/proc/self/exe", ec);
  if (!ec) r.exe = path.string();
}

__attribute__((section(".init_array"), used)) void (*const record_before_main)(int, char**, char**) = &record;

}  // namespace

const std::string& current_exe() { return recorded().exe; }
const std::vector<std::string>& startup_args() { return recorded().args; }
bool on_starting_thread() { return pthread_equal(pthread_self(), recorded().starting_thread) != 0; }

}  // namespace kelvaro::fw::process
