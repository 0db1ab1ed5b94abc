// kelvaro-safar with the test site, for the tests of the whole program. It is
// the program's own main, except that a test may answer the save dialog from
// a file: KELVARO_E2E_SAVE_ANSWERS names it, one answer per line, taken in
// order ("save <path>", "replace <path>" or "cancel"); every request is
// appended to the same path + ".asked" as "<start folder>\t<suggested name>".
// With KELVARO_E2E_HEARTBEAT set, a timer on the window's thread beats every
// 5 ms and every pause of that thread longer than 20 ms is appended to the
// file it names as "<end, steady-clock ms> <length ms> <busy ms>", where busy
// is the processor time the thread itself spent in the pause (the rest is
// time the system gave to other programs).
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glib.h>

#include <chrono>

#include "framework/desktop.hpp"
#include "framework/fatal.hpp"
#include "src/run.hpp"

namespace {

namespace desktop = kelvaro::fw::desktop;

class AnswerFile final : public desktop::SaveChooser {
 public:
  explicit AnswerFile(std::string path) : path_(std::move(path)) {}

  void choose(const desktop::SaveRequest& request,
              std::function<void(std::optional<desktop::SaveChoice>)> done) override {
    std::ofstream(path_ + ".asked", std::ios::app) << request.start_folder << '\t' << request.suggested_name << '\n';
    std::vector<std::string> lines;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string answer = asked_ < lines.size() ? lines[asked_] : "cancel";
    ++asked_;
    auto space = answer.find(' ');
    std::string verb = answer.substr(0, space);
    std::string path = space == std::string::npos ? "" : answer.substr(space + 1);
    if (verb == "save" || verb == "replace")
      done(desktop::SaveChoice{path, verb == "replace"});
    else
      done(std::nullopt);
  }

 private:
  std::string path_;
  std::size_t asked_ = 0;
};

long thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

struct Heartbeat {
  std::string path;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  long last_cpu = thread_cpu_ms();
};

gboolean beat(gpointer data) {
  auto* h = static_cast<Heartbeat*>(data);
  auto now = std::chrono::steady_clock::now();
  auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(now - h->last).count();
  long cpu = thread_cpu_ms();
  if (gap > 20) {
    auto at = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::ofstream(h->path, std::ios::app) << at << ' ' << gap << ' ' << (cpu - h->last_cpu) << '\n';
  }
  h->last = now;
  h->last_cpu = cpu;
  return G_SOURCE_CONTINUE;
}

void run() {
  if (const char* path = std::getenv("KELVARO_E2E_HEARTBEAT"); path != nullptr && *path != '\0')
    g_timeout_add(5, &beat, new Heartbeat{path});
  if (const char* answers = std::getenv("KELVARO_E2E_SAVE_ANSWERS"); answers != nullptr && *answers != '\0')
    desktop::set_save_chooser(std::make_shared<AnswerFile>(answers));
  kelvaro::shell::run_sequence(&kelvaro::shell::context_thread_body);
}

}  // namespace

int main() { kelvaro::fw::start_main_thread(&run); }
