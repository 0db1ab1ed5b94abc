// Restarting the program: the POSIX side.
#include <spawn.h>
#include <unistd.h>

#include <cstring>
#include <iostream>

#include "framework/app.hpp"
#include "framework/process_info.hpp"

// The C library's table of environment strings, handed on so that the new process starts with this
// one's environment.
extern char** environ;

namespace kelvaro::fw {

bool spawn_self() {
  const std::string& exe = process::current_exe();
  if (exe.empty()) {
    std::cerr << "failed to restart the application: the path of the executable is unknown" << std::endl;
    return false;
  }
  std::vector<std::string> args = process::startup_args();
  // With no recorded arguments, the path stands in as argument zero.
  if (args.empty()) args.push_back(exe);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, hence strerror(rc) below. Success means only that
  // the child was started; this process goes on running.
  int rc = ::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    std::cerr << "failed to restart the application: " << std::strerror(rc) << std::endl;
    return false;
  }
  return true;
}

}  // namespace kelvaro::fw
