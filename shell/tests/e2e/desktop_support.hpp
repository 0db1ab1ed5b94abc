// Stand-ins for the desktop's services around the program under test: a
// private session bus with a notification service that records what it is
// asked to show, and a default handler for addresses that records what it is
// asked to open.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GMainLoop GMainLoop;

namespace kelvaro::e2e {

// A dbus-daemon of the test's own (its address goes to the program as
// DBUS_SESSION_BUS_ADDRESS), stopped on destruction.
class PrivateBus {
 public:
  explicit PrivateBus(const std::string& dir);
  ~PrivateBus();
  bool ok() const { return !address_.empty(); }
  const std::string& address() const { return address_; }
  const std::string& why() const { return why_; }

 private:
  pid_t pid_ = -1;
  std::string address_, why_;
};

struct Notice {
  unsigned id = 0;
  std::string app, summary, body;
  std::vector<std::string> actions;
};

// org.freedesktop.Notifications on `bus`, served from a thread of its own.
class NotificationService {
 public:
  explicit NotificationService(const std::string& bus_address);
  ~NotificationService();
  bool ok() const { return ok_; }
  // The first notice shown, waiting up to `timeout`.
  std::optional<Notice> wait_notice(std::chrono::milliseconds timeout);
  // As a click on the notice: its default action, then its closing.
  void click(unsigned id);

 private:
  void serve(const std::string& address);
  std::thread thread_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<Notice> notices_;
  GDBusConnection* bus_ = nullptr;
  GMainLoop* loop_ = nullptr;
  bool ok_ = false, ready_ = false;
  unsigned next_id_ = 1;
};

// Makes a recording program the default handler of http, https, mailto and
// tel addresses for a program run with XDG_DATA_HOME=<home>/data and
// XDG_CONFIG_HOME=<home>/config. Returns the file that gets one line per
// address it was asked to open.
std::string install_recording_handler(const std::string& home);

// The lines of `path` once it has at least `n`, waiting up to `timeout`.
std::vector<std::string> wait_lines(const std::string& path, std::size_t n, std::chrono::milliseconds timeout);

}  // namespace kelvaro::e2e
