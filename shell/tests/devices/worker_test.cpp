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

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "call.hpp"
#include "devices/worker.hpp"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

// The window's thread as the handler sees it: tasks posted from any thread,
// run when the test drains them.
class WindowQueue {
 public:
  fw::PostToWindow post() {
    return [this](std::function<void()> task) {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      ready_.notify_all();
    };
  }
  // Runs posted tasks until `done` holds or `limit` passes.
  bool drain_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      std::unique_lock lock(mutex_);
      if (!ready_.wait_until(lock, deadline, [&] { return !tasks_.empty(); })) return done();
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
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

std::shared_ptr<ThreadRecordingResponder> start(WindowQueue& window, const std::string& command, Json args) {
  auto responder = std::make_shared<ThreadRecordingResponder>();
  fw::Invoke call;
  call.command = command;
  call.args = std::move(args);
  call.window_label = "main";
  call.responder = responder;
  call.post = window.post();
  EXPECT_TRUE(devices::command_handler(call));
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

  // Far more than the socket buffers hold, within the bound on data.
  Json data = Json::array();
  for (std::size_t i = 0; i < (std::size_t{8} << 20); ++i) data.push_back(0x55);
  auto print = start(window, "print_raw", {{"kind", "network"}, {"address", printer.address()}, {"data", std::move(data)}});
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

TEST(Lanes, OneLaneInOrderOtherLanesAlongside) {
  devices::Lanes lanes(2);
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::string> order;
  bool release_a = false;
  auto job = [&](std::string tag, bool wait) {
    return std::function<void()>([&, tag, wait] {
      std::unique_lock lock(m);
      if (wait) cv.wait(lock, [&] { return release_a; });
      order.push_back(tag);
      cv.notify_all();
    });
  };
  auto a1 = job("a1", true), a2 = job("a2", false), b1 = job("b1", false);
  ASSERT_TRUE(lanes.run("a", a1));
  ASSERT_TRUE(lanes.run("a", a2));
  ASSERT_TRUE(lanes.run("b", b1));
  std::unique_lock lock(m);
  ASSERT_TRUE(cv.wait_for(lock, 5s, [&] { return order.size() == 1; }));
  EXPECT_EQ(order, std::vector<std::string>{"b1"}) << "lane b waited for lane a";
  release_a = true;
  cv.notify_all();
  ASSERT_TRUE(cv.wait_for(lock, 5s, [&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<std::string>{"b1", "a1", "a2"}));
}

}  // namespace
}  // namespace kelvaro::test
