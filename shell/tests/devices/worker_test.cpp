// Device calls run off the window's thread: a device that holds its call does
// not hold the next one, and every answer comes back through the post, on the
// thread that drains it (here the test's own, standing in for the window's).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "call.hpp"
#include "devices/devices.hpp"
#include "devices/socket_address.hpp"
#include "devices/worker.hpp"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

// The window's thread as the handler sees it: tasks posted from any thread,
// run when the test drains them. What is posted after the test ended (one
// that failed with a call still out) waits unrun.
class WindowQueue {
 public:
  fw::PostToWindow post() {
    return [q = q_](std::function<void()> task) {
      std::lock_guard lock(q->mutex);
      q->tasks.push_back(std::move(task));
      q->ready.notify_all();
    };
  }
  // Runs posted tasks until `done` holds or `limit` passes.
  bool drain_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      std::unique_lock lock(q_->mutex);
      if (!q_->ready.wait_until(lock, deadline, [&] { return !q_->tasks.empty(); })) return done();
      auto task = std::move(q_->tasks.front());
      q_->tasks.pop_front();
      lock.unlock();
      task();
    }
    return true;
  }

 private:
  struct Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> tasks;
  };
  std::shared_ptr<Queue> q_ = std::make_shared<Queue>();
};

// Records the thread each answer was given on.
class ThreadRecordingResponder : public RecordingResponder {
 public:
  void resolve(const Json& value) override {
    thread = std::this_thread::get_id();
    RecordingResponder::resolve(value);
  }
  void reject(const Json& error) override {
    thread = std::this_thread::get_id();
    RecordingResponder::reject(error);
  }
  std::thread::id thread;
};

// Arguments a test frees when it ends: a long receipt's take longer to free
// (seconds on a busy machine) than to read, and a stuck printer's time runs
// from when its print starts.
using Kept = std::vector<Json>;

std::shared_ptr<ThreadRecordingResponder> start(WindowQueue& window, const std::string& command, Json args,
                                                Kept* kept = nullptr) {
  auto responder = std::make_shared<ThreadRecordingResponder>();
  fw::Invoke call;
  call.command = command;
  call.args = std::move(args);
  call.window_label = "main";
  call.responder = responder;
  call.post = window.post();
  EXPECT_TRUE(devices::command_handler(call));
  if (kept != nullptr) kept->push_back(std::move(call.args));
  return responder;
}

// A network printer that accepts the connection and never reads, with a
// small receive buffer so that a receipt fills it.
class StuckPrinter {
 public:
  StuckPrinter() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int small = 4096;
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) == 0 && ::listen(fd_, 4) == 0 &&
          ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    port_ = ntohs(a.sin_port);
    accepter_ = std::thread([this] { held_ = ::accept(fd_, nullptr, nullptr); });
  }
  ~StuckPrinter() {
    ::shutdown(fd_, SHUT_RDWR);
    accepter_.join();
    if (held_ >= 0) ::close(held_);
    ::close(fd_);
  }
  bool ok() const { return ok_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int held_ = -1;
  bool ok_ = false;
  std::uint16_t port_ = 0;
  std::thread accepter_;
};

TEST(DeviceWorker, StuckPrinterHoldsNeitherTheWindowNorOtherCommandsAndTimesOut) {
  StuckPrinter printer;
  ASSERT_TRUE(printer.ok());
  WindowQueue window;
  Kept kept;

  // Far more than the socket buffers hold, within the bound on data.
  Json data = Json::array();
  for (std::size_t i = 0; i < (std::size_t{8} << 20); ++i) data.push_back(0x55);
  auto print = start(window, "print_raw", {{"kind", "network"}, {"address", printer.address()}, {"data", std::move(data)}},
                     &kept);
  // The handler returned at once; the print is still out.
  EXPECT_EQ(print->answers, 0);

  auto list = start(window, "list_printers", Json::object());
  // What shows the window is free is the order: the list answers while the
  // print is still out (it gives up only after 10 s without progress). The
  // wait itself is generous so a loaded machine does not fail the test.
  ASSERT_TRUE(window.drain_until([&] { return list->answers == 1 || print->answers == 1; }, 30s));
  EXPECT_EQ(list->answers, 1);
  EXPECT_EQ(print->answers, 0) << "list_printers waited for the print: " << print->value;

  ASSERT_TRUE(window.drain_until([&] { return print->answers == 1; }, 20s)) << "the stuck print never ended";
  EXPECT_FALSE(print->resolved);
  EXPECT_EQ(print->value, Json("اتصال به چاپگر: Connection timed out (os error 110)"));
  EXPECT_EQ(print->thread, std::this_thread::get_id());
  EXPECT_EQ(list->thread, std::this_thread::get_id());
}

TEST(DeviceWorker, CallsToOneDeviceRunInTurn) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  char name[128];
  ASSERT_TRUE(::grantpt(master) == 0 && ::unlockpt(master) == 0 && ::ptsname_r(master, name, sizeof name) == 0);
  int keep = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);  // keeps the terminal between opens
  ASSERT_GE(keep, 0);
  termios t{};
  ::tcgetattr(keep, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(keep, TCSANOW, &t);
  WindowQueue window;

  // Both calls are queued before the scale sends anything. Side by side, the
  // second would find the port held and fail at once.
  auto first = start(window, "read_scale", {{"port", name}, {"baud", 9600}});
  auto second = start(window, "read_scale", {{"port", name}, {"baud", 9600}});
  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(::write(master, "1kg\n", 4), 4);
  ASSERT_TRUE(window.drain_until([&] { return first->answers == 1; }, 5s));
  EXPECT_EQ(first->value, Json("1kg"));
  EXPECT_EQ(second->answers, 0) << second->value;
  std::this_thread::sleep_for(300ms);  // the second opens the port now
  ASSERT_EQ(::write(master, "2kg\n", 4), 4);
  ASSERT_TRUE(window.drain_until([&] { return second->answers == 1; }, 5s));
  EXPECT_EQ(second->value, Json("2kg"));
  ::close(keep);
  ::close(master);
}

TEST(DeviceWorker, ArgumentErrorsAreAnsweredAtOnce) {
  WindowQueue window;
  auto out = start(window, "print_raw", {{"kind", "network"}});
  EXPECT_EQ(out->answers, 1);
  EXPECT_EQ(out->thread, std::this_thread::get_id());
}

// ---- Fairness, the bound on waiting calls and the limit on waiting ----------

// A receipt far larger than the socket buffers hold, within the bound on
// data: a stuck printer holds its print until the 10 s write time-out.
const Json& long_receipt() {
  static const Json data = [] {
    Json d = Json::array();
    for (std::size_t i = 0; i < (std::size_t{8} << 20); ++i) d.push_back(0x55);
    return d;
  }();
  return data;
}

Json print_args(const std::string& address, Json data) {
  return {{"kind", "network"}, {"address", address}, {"data", std::move(data)}};
}

// A network printer that reads what it is sent.
class FreePrinter {
 public:
  FreePrinter() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) == 0 && ::listen(fd_, 4) == 0 &&
          ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    port_ = ntohs(a.sin_port);
    reader_ = std::thread([this] {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buf[4096];
      while (::read(c, buf, sizeof buf) > 0) {
      }
      ::close(c);
    });
  }
  ~FreePrinter() {
    ::shutdown(fd_, SHUT_RDWR);
    reader_.join();
    ::close(fd_);
  }
  bool ok() const { return ok_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  bool ok_ = false;
  std::uint16_t port_ = 0;
  std::thread reader_;
};

// A scale on a pseudo-terminal: silent until the test writes to it. Hung up,
// its port fails at once.
class ScalePort {
 public:
  ScalePort() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128];
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name, sizeof name) != 0)
      return;
    path_ = name;
    keep_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);  // keeps the terminal between opens
    termios t{};
    ::tcgetattr(keep_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(keep_, TCSANOW, &t);
  }
  ~ScalePort() { hang_up(); }
  bool ok() const { return keep_ >= 0; }
  const std::string& path() const { return path_; }
  bool send(const std::string& line) {
    return ::write(master_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  }
  void hang_up() {
    if (keep_ >= 0) ::close(keep_);
    if (master_ >= 0) ::close(master_);
    keep_ = master_ = -1;
  }

 private:
  int master_ = -1;
  int keep_ = -1;
  std::string path_;
};

using Calls = std::vector<std::shared_ptr<ThreadRecordingResponder>>;

bool any_answered(const Calls& calls) {
  return std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c->answers > 0; });
}
bool all_answered(const Calls& calls) {
  return std::all_of(calls.begin(), calls.end(), [](const auto& c) { return c->answers > 0; });
}

TEST(DeviceWorker, FourStuckPrintersDelayNeitherTheScaleNorAFreePrinter) {
  std::vector<std::unique_ptr<StuckPrinter>> stuck;
  for (int i = 0; i < 4; ++i) {
    stuck.push_back(std::make_unique<StuckPrinter>());
    ASSERT_TRUE(stuck.back()->ok());
  }
  FreePrinter free;
  ASSERT_TRUE(free.ok());
  ScalePort scale;
  ASSERT_TRUE(scale.ok());
  WindowQueue window;

  Kept kept;
  std::vector<Json> receipts;
  for (auto& p : stuck) receipts.push_back(print_args(p->address(), long_receipt()));
  Calls held;
  for (auto& receipt : receipts) held.push_back(start(window, "print_raw", std::move(receipt), &kept));
  // More receipts wait for the first stuck printer.
  for (int i = 0; i < 4; ++i) held.push_back(start(window, "print_raw", print_args(stuck[0]->address(), {1, 2, 3})));
  ASSERT_TRUE(scale.send("ST,GS,+0012.345kg\r\n"));
  auto reading = start(window, "read_scale", {{"port", scale.path()}, {"baud", 9600}});
  auto print = start(window, "print_raw", print_args(free.address(), {0x1B, 0x40, 0x0A}));

  // What shows nothing waited is the order: both answer while every stuck
  // print is still out (each gives up only after 10 s without progress). The
  // wait itself is generous so a loaded machine does not fail the test.
  ASSERT_TRUE(window.drain_until(
      [&] { return (reading->answers == 1 && print->answers == 1) || any_answered(held); }, 60s));
  EXPECT_FALSE(any_answered(held)) << "the scale or the free printer waited for the stuck printers";
  EXPECT_EQ(reading->value, Json("ST,GS,+0012.345kg"));
  EXPECT_TRUE(print->resolved) << print->value;

  stuck.clear();  // the held prints fail now
  EXPECT_TRUE(window.drain_until([&] { return all_answered(held); }, 60s));
}

// Sets the limits of one of the process's lanes for a test.
class LimitsFor {
 public:
  LimitsFor(devices::Lanes& lanes, std::chrono::milliseconds wait) : lanes_(lanes), saved_(lanes.limits()) {
    auto limits = saved_;
    limits.wait = wait;
    lanes_.limit(limits);
  }
  ~LimitsFor() { lanes_.limit(saved_); }

 private:
  devices::Lanes& lanes_;
  devices::LaneLimits saved_;
};

// A device held by a call: a printer that stopped reading, a silent scale.
struct HeldDevice {
  const char* label;
  std::function<devices::Lanes&()> lanes;
  // The lane of its calls.
  std::function<std::string()> lane;
  // Starts the call that holds the device.
  std::function<void(WindowQueue&, Calls&)> hold;
  // A call that has to wait for it.
  std::function<std::shared_ptr<ThreadRecordingResponder>(WindowQueue&)> next;
  // Lets every call to the device end, in turn; false when one did not.
  std::function<bool(WindowQueue&, const Calls&)> end_all;
  std::string full;
  std::string timed_out;
};

std::vector<HeldDevice> held_devices(std::unique_ptr<StuckPrinter>& printer, ScalePort& scale, Kept& kept) {
  return {
      {"printer", devices::printer_lanes,
       [&] { return "print_raw network " + platform::printer_target(printer->address())->key; },
       [&](WindowQueue& w, Calls& calls) {
         calls.push_back(start(w, "print_raw", print_args(printer->address(), long_receipt()), &kept));
       },
       [&](WindowQueue& w) { return start(w, "print_raw", print_args(printer->address(), {1, 2, 3})); },
       [&](WindowQueue& w, const Calls& calls) {
         printer.reset();  // the held print fails, the others find no printer
         return w.drain_until([&] { return all_answered(calls); }, 60s);
       },
       "صف چاپگر پر است؛ کمی بعد دوباره تلاش کنید",
       "اتصال به چاپگر: connection timed out"},
      {"scale", devices::scale_lanes, [&] { return "read_scale " + devices::serial_port_key(scale.path()); },
       [&](WindowQueue& w, Calls& calls) {
         calls.push_back(start(w, "read_scale", {{"port", scale.path()}, {"baud", 9600}}));
       },
       [&](WindowQueue& w) { return start(w, "read_scale", {{"port", scale.path()}, {"baud", 9600}}); },
       [&](WindowQueue& w, const Calls& calls) {
         // A weight for each reading in its turn (hung up, the port's
         // name could be another terminal's before the last call opens it).
         for (const auto& call : calls) {
           if (call->answers > 0) continue;
           if (!scale.send("1kg\n") || !w.drain_until([&] { return call->answers > 0; }, 30s)) return false;
         }
         return true;
       },
       "صف ترازو پر است؛ کمی بعد دوباره تلاش کنید", "پاسخی از ترازو دریافت نشد"},
  };
}

TEST(DeviceWorker, ADeviceWithAFullQueueRefusesTheNextCallAtOnce) {
  auto printer = std::make_unique<StuckPrinter>();
  ASSERT_TRUE(printer->ok());
  ScalePort scale;
  ASSERT_TRUE(scale.ok());
  Kept kept;
  for (const auto& device : held_devices(printer, scale, kept)) {
    WindowQueue window;
    Calls calls;
    device.hold(window, calls);
    // The held call runs before the others queue: they all wait.
    for (int i = 0; i < 1000 && !device.lanes().running(device.lane()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(device.lanes().running(device.lane())) << device.label;
    const std::size_t room = device.lanes().limits().waiting;
    for (std::size_t i = 0; i < room; ++i) calls.push_back(device.next(window));
    EXPECT_FALSE(any_answered(calls)) << device.label;

    auto refused = device.next(window);
    EXPECT_EQ(refused->answers, 1) << device.label << ": not refused at once";
    EXPECT_FALSE(refused->resolved) << device.label;
    EXPECT_EQ(refused->value, Json(device.full)) << device.label;
    EXPECT_EQ(refused->thread, std::this_thread::get_id()) << device.label;

    EXPECT_TRUE(device.end_all(window, calls)) << device.label;
  }
}

TEST(DeviceWorker, ACallThatWaitedTooLongFailsAsTheDeviceTimesOut) {
  auto printer = std::make_unique<StuckPrinter>();
  ASSERT_TRUE(printer->ok());
  ScalePort scale;
  ASSERT_TRUE(scale.ok());
  Kept kept;
  for (const auto& device : held_devices(printer, scale, kept)) {
    // Far less than the held call takes (a stuck print 10 s, a silent scale
    // five reads of 1.5 s).
    LimitsFor limits(device.lanes(), 1s);
    WindowQueue window;
    Calls held;
    device.hold(window, held);
    auto waiting = device.next(window);
    ASSERT_TRUE(window.drain_until([&] { return waiting->answers == 1 || any_answered(held); }, 60s))
        << device.label;
    EXPECT_FALSE(any_answered(held)) << device.label << ": the waiting call was not given up in time";
    EXPECT_EQ(waiting->answers, 1) << device.label;
    EXPECT_FALSE(waiting->resolved) << device.label;
    EXPECT_EQ(waiting->value, Json(device.timed_out)) << device.label;

    EXPECT_TRUE(device.end_all(window, held)) << device.label;
  }
}

}  // namespace
}  // namespace kelvaro::test
