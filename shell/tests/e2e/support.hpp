// Helpers for running the whole program under a virtual X server: the X
// server itself, a loopback listener the test page reports to, child
// processes, and the X11 calls that find, close and photograph a window.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kelvaro::e2e {

using Clock = std::chrono::steady_clock;

// A private Xvfb on a free display, stopped on destruction.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  const std::string& name() const { return name_; }  // ":<n>"
  bool ok() const { return !name_.empty(); }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

struct Request {
  std::string method;
  std::string path;
  std::string body;
  Clock::time_point at;
};

// Accepts HTTP requests on 127.0.0.1:<port> and answers 204.
class Listener {
 public:
  explicit Listener(std::uint16_t port);
  ~Listener();
  bool ok() const { return fd_ >= 0; }
  // The first not yet taken request for `path`, waiting up to `timeout`.
  std::optional<Request> take(const std::string& path, std::chrono::milliseconds timeout);
  // Every request received so far for `path`, taken or not.
  int count(const std::string& path);
  // Requests for `path` get `body` (text/plain) instead of an empty answer.
  void answer(const std::string& path, const std::string& body);

 private:
  void serve();
  int fd_ = -1;
  std::thread thread_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<Request> pending_;
  std::map<std::string, int> counts_;
  std::map<std::string, std::string> answers_;
  bool stop_ = false;
};

// A print scheduler of the test's own with no printers, listening on a
// local socket (CUPS_SERVER for the program). Needs root and cupsd.
class PrivateCups {
 public:
  PrivateCups();
  ~PrivateCups();
  bool ok() const { return pid_ > 0; }
  const std::string& socket() const { return socket_; }
  const std::string& why() const { return why_; }

 private:
  std::string dir_, socket_, why_;
  pid_t pid_ = -1;
};

// True when a listener accepts connections on the local socket `path`.
bool can_connect(const std::string& path);

// Makes this process the reaper of its orphaned descendants, so a program
// that starts itself again can still be waited for.
void become_subreaper();

struct Child {
  pid_t pid = -1;
  std::string stderr_path;
};

// Kills the process at scope exit unless it was waited for.
struct ChildGuard {
  pid_t pid;
  ~ChildGuard();
};

// `env` is added to this process's environment; an empty value removes the
// variable. With `own_group` the child leads a process group of its own.
Child spawn(const std::string& exe, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& env, const std::string& stderr_path,
            bool own_group = false);

// Exit status (or 128 + signal) of `pid`, or absent after `timeout`.
std::optional<int> wait_exit(pid_t pid, std::chrono::milliseconds timeout);
// Any child that ended, with its status, waiting up to `timeout`.
std::optional<std::pair<pid_t, int>> wait_any(std::chrono::milliseconds timeout);
void kill_hard(pid_t pid);
// Kills the process group led by `pid` (spawned with `own_group`) and reaps its leader.
void kill_group(pid_t pid);

std::string read_file(const std::string& path);

// A shown top-level window that belongs to `pid` (by _NET_WM_PID), has a
// title and is not `except`.
struct WindowInfo {
  unsigned long id = 0;
  std::string title;
  int width = 0, height = 0;
};
std::optional<WindowInfo> find_window(const std::string& display, pid_t pid, std::chrono::milliseconds timeout,
                                      unsigned long except = 0);
// The same, with the title `with_title` only.
std::optional<WindowInfo> find_window(const std::string& display, pid_t pid, std::chrono::milliseconds timeout,
                                      unsigned long except, const std::string& with_title);
// Every shown top-level window of `pid`, with or without a title.
std::vector<WindowInfo> windows_of(const std::string& display, pid_t pid);
// The names of the atoms in the window's _NET_WM_STATE.
std::vector<std::string> window_states(const std::string& display, unsigned long window);
// Asks the window to close, as a window manager's close button does.
bool close_window(const std::string& display, unsigned long window);
// Clicks the first mouse button at (x, y) of the window, as a user would
// (through the XTEST extension, so the page sees a user gesture).
bool click(const std::string& display, unsigned long window, int x, int y);
// Drags `uri_list` (text/uri-list, lines ending in CRLF) from a window of
// the test onto (x, y) of `window` and drops it there, as a file manager
// does (XDND). False when the window did not take the drop.
bool drop_files(const std::string& display, unsigned long window, int x, int y, const std::string& uri_list);
// Gives `window` the keyboard focus and presses the key of `keysym` there.
bool press_key(const std::string& display, unsigned long window, unsigned long keysym);
// Gives `window` the keyboard focus and presses the key of `keysym` there
// every `every` until `stop` is set, as a typist would; the time of each
// press, in milliseconds since the epoch (the clock a page reads as
// performance.timeOrigin + performance.now()).
std::vector<double> type_until(const std::string& display, unsigned long window, unsigned long keysym,
               std::chrono::milliseconds every, const std::atomic<bool>& stop);
// Takes the keyboard focus from every window, and tells which has it.
bool clear_input_focus(const std::string& display);
unsigned long input_focus(const std::string& display);
// Saves the window's contents as a PNG file.
bool screenshot(const std::string& display, unsigned long window, const std::string& png_path);

}  // namespace kelvaro::e2e
