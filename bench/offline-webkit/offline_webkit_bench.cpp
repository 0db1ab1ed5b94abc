// The offline store in the program's own web view: the program, built with
// the front end's benchmark page as its only asset, applies 20,000 items +
// 2,000 persons + 20,000 stock rows to its IndexedDB and times the barcode
// lookup, under a private Xvfb with a fresh profile. Prints the figures
// against the goals (pull under 1 s, lookup under 0.2 ms).
//
//   bench/offline-webkit/kelvaro_offline_webkit_bench
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <vector>

#include "support.hpp"

using namespace kelvaro::e2e;
using namespace std::chrono_literals;

int main() {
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
                                            {"HOME", home},
                                            {"XDG_DATA_HOME", home + "/data"},
                                            {"XDG_CACHE_HOME", home + "/cache"},
                                            {"NO_AT_BRIDGE", "1"}};
  Child child = spawn(KELVARO_BENCH_EXE, {}, env, home + "/stderr");
  auto report = listener.take("/report", 600s);
  kill_hard(child.pid);
  if (!report) {
    std::cerr << "the page did not report; stderr:\n" << read_file(home + "/stderr");
    return 1;
  }
  auto result = nlohmann::json::parse(report->body, nullptr, false);
  if (result.is_discarded() || result.contains("error") || !result.contains("figures")) {
    std::cerr << "the page failed: " << report->body << "\n";
    return 1;
  }
  const auto& f = result["figures"];
  std::vector<double> pulls = f["pullMs"].get<std::vector<double>>();
  std::sort(pulls.begin(), pulls.end());
  double median = pulls[pulls.size() / 2];
  std::printf("program's web view (%s)\n", result.value("engine", std::string("?")).c_str());
  std::printf("  pull: median %.0f ms of %zu (min %.0f, max %.0f), goal 1000 ms, ratio %.2f\n", median, pulls.size(),
              pulls.front(), pulls.back(), median / 1000);
  double lookup = f["lookupMs"].get<double>();
  std::printf("  barcode lookup: %.3f ms per hit (first after opening %.1f ms), %.3f ms per miss; goal 0.2 ms, ratio %.2f\n",
              lookup, f["lookupColdMs"].get<double>(), f["missMs"].get<double>(), lookup / 0.2);
  return 0;
}
