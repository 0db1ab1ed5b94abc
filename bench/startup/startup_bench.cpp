// Start-up time: from starting the program to the load event of its start
// page, under a private Xvfb, with a warm web view profile. Prints every run
// and the median.
//
//   bench/startup/kelvaro_startup_bench [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "support.hpp"

using namespace kelvaro::e2e;
using namespace std::chrono_literals;

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  VirtualDisplay display;
  if (!display.ok()) {
    std::cerr << "Xvfb could not be started\n";
    return 1;
  }
  Listener listener(KELVARO_BENCH_PORT);
  if (!listener.ok()) {
    std::cerr << "port " << KELVARO_BENCH_PORT << " is taken\n";
    return 1;
  }
  std::string home = std::string(KELVARO_BENCH_OUT) + "/profile";
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home + "/data");
  std::filesystem::create_directories(home + "/cache");
  std::map<std::string, std::string> env = {{"DISPLAY", display.name()},
                                            {"XDG_DATA_HOME", home + "/data"},
                                            {"XDG_CACHE_HOME", home + "/cache"},
                                            {"NO_AT_BRIDGE", "1"}};
  std::vector<double> ms;
  for (int i = 0; i <= runs; ++i) {  // run 0 warms the profile and the caches
    auto start = Clock::now();
    Child child = spawn(KELVARO_BENCH_EXE, {}, env, home + "/stderr");
    auto loaded = listener.take("/loaded", 60s);
    if (!loaded) {
      std::cerr << "run " << i << ": no load event; stderr:\n" << read_file(home + "/stderr");
      kill_hard(child.pid);
      return 1;
    }
    double elapsed = std::chrono::duration<double, std::milli>(loaded->at - start).count();
    if (i > 0) {
      ms.push_back(elapsed);
      std::printf("run %2d: %7.1f ms\n", i, elapsed);
    }
    auto window = find_window(display.name(), child.pid, 10s);
    if (window) close_window(display.name(), window->id);
    auto status = wait_exit(child.pid, 20s);
    if (!status) kill_hard(child.pid);
  }
  std::sort(ms.begin(), ms.end());
  double median = ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
  std::printf("start to load event, median of %zu runs: %.1f ms (min %.1f, max %.1f)\n", ms.size(), median,
              ms.front(), ms.back());
  return 0;
}
