// Raw TCP printing against listeners on the loopback interface.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "call.hpp"
#include "devices/devices.hpp"
#include "platform/linux/net_printer.hpp"

namespace kelvaro::test {
namespace {

// A printer on 127.0.0.1 (or ::1) that keeps every byte it receives.
class Listener {
 public:
  // With port 0 the kernel picks a free port, which getsockname reads back into port_. A failed
  // step throws nothing and only leaves ok_ false, so a test has to look at ok() before it starts
  // a reader or connects.
  explicit Listener(int family = AF_INET, std::uint16_t port = 0, int backlog = 8) {
    fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Allows a fixed port such as 9100 to be bound again while connections from an earlier run are
    // still in TIME_WAIT.
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Large enough for either family, so bind and getsockname can share one buffer; len carries
    // the size of the address really in it.
    sockaddr_storage ss{};
    socklen_t len;
    if (family == AF_INET) {
      auto* a = reinterpret_cast<sockaddr_in*>(&ss);
      a->sin_family = AF_INET;
      a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      a->sin_port = htons(port);
      len = sizeof *a;
    } else {
      auto* a = reinterpret_cast<sockaddr_in6*>(&ss);
      a->sin6_family = AF_INET6;
      a->sin6_addr = in6addr_loopback;
      a->sin6_port = htons(port);
      len = sizeof *a;
    }
    ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&ss), len) == 0 &&
          ::listen(fd_, backlog) == 0;
    if (ok_) {
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&ss), &len);
      port_ = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&ss)->sin_port
                                      : reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port);
    }
  }
  // The thread uses fd_ and the members, so it is joined before the descriptor is closed. It
  // blocks in accept until something connects: a test that starts a reader must also make a
  // connection, or the join does not return.
  ~Listener() {
    if (reader_.joinable()) reader_.join();
    if (fd_ >= 0) ::close(fd_);
  }

  bool ok() const { return ok_; }
  std::uint16_t port() const { return port_; }
  int fd() const { return fd_; }

  // Accepts one connection and reads it to its end, in the background.
  void receive_one() {
    // The thread fills received_ and closed_ without a lock; that works because received() and
    // closed_by_peer() join it before they look. A Listener serves one connection at a time:
    // assigning to reader_ while it is still joinable would terminate the program.
    reader_ = std::thread([this] {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::uint8_t buf[65536];
      ssize_t n;
      while ((n = ::read(c, buf, sizeof buf)) > 0) received_.insert(received_.end(), buf, buf + n);
      // read gives 0 when the sender closed in an orderly way and -1 on a reset, so only the
      // former counts as closed.
      closed_ = n == 0;
      ::close(c);
    });
  }
  // Accepts one connection and resets it once the sender is writing.
  void reset_one() {
    reader_ = std::thread([this] {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      // Leaves the sender time to connect and fill the socket buffers, so that the reset meets a
      // write and not the connect.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      // Lingering switched on with a time of zero makes close send a reset in place of the normal
      // end of stream.
      linger l{1, 0};
      ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
      ::close(c);
    });
  }
  // Blocks until the connection has ended, so call it after the send. A sender that left its
  // socket open would hang the test here.
  const std::vector<std::uint8_t>& received() {
    if (reader_.joinable()) reader_.join();
    return received_;
  }
  bool closed_by_peer() {
    if (reader_.joinable()) reader_.join();
    return closed_;
  }

 private:
  int fd_ = -1;
  bool ok_ = false;
  std::uint16_t port_ = 0;
  std::thread reader_;
  std::vector<std::uint8_t> received_;
  bool closed_ = false;
};

// print_raw takes its data as a JSON array with one number per byte, so zeros and bytes above 127
// need no escaping.
Json bytes_json(const std::vector<std::uint8_t>& v) {
  Json a = Json::array();
  for (auto b : v) a.push_back(b);
  return a;
}

// The 300000 bytes need several reads on both ends. Since 7 is odd, i * 7 cut to a byte runs
// through all 256 values before it repeats (i = 37 gives 259, stored as 3), so a byte that is
// altered, lost or moved shows up in the comparison.
TEST(NetPrinter, SendsTheBytesUnchangedAndCloses) {
  Listener printer;
  ASSERT_TRUE(printer.ok());
  printer.receive_one();
  std::vector<std::uint8_t> data;
  for (int i = 0; i < 300000; ++i) data.push_back(static_cast<std::uint8_t>(i * 7));
  Outcome out = invoke("print_raw", {{"kind", "network"},
                                     {"address", "127.0.0.1:" + std::to_string(printer.port())},
                                     {"data", bytes_json(data)}});
  EXPECT_EQ(out.answers, 1);
  EXPECT_TRUE(out.resolved) << out.value;
  EXPECT_EQ(out.value, Json(nullptr));
  EXPECT_EQ(printer.received(), data);
  EXPECT_TRUE(printer.closed_by_peer());
}

// With nothing written, the orderly close is the only trace of the call: closed_ is set only after
// accept succeeded, so it proves that a connection was made.
TEST(NetPrinter, EmptyDataConnectsWritesNothingAndSucceeds) {
  Listener printer;
  ASSERT_TRUE(printer.ok());
  printer.receive_one();
  auto error = devices::send_raw_tcp("127.0.0.1:" + std::to_string(printer.port()), {});
  EXPECT_FALSE(error) << *error;
  EXPECT_TRUE(printer.received().empty());
  EXPECT_TRUE(printer.closed_by_peer());
}

TEST(NetPrinter, AddressWithoutPortUsesPort9100) {
  Listener printer(AF_INET, 9100);
  // The default port cannot be left to the kernel, and a print service may already hold it, so a
  // failed bind skips the test.
  if (!printer.ok()) GTEST_SKIP() << "port 9100 on 127.0.0.1 is taken on this machine";
  printer.receive_one();
  const std::vector<std::uint8_t> data = {0x1B, 0x40, 0x0A};
  auto error = devices::send_raw_tcp("127.0.0.1", data);
  EXPECT_FALSE(error) << *error;
  EXPECT_EQ(printer.received(), data);
}

TEST(NetPrinter, BracketedIpv6) {
  Listener printer(AF_INET6);
  if (!printer.ok()) GTEST_SKIP() << "no IPv6 loopback on this machine";
  printer.receive_one();
  const std::vector<std::uint8_t> data = {1, 2, 3};
  auto error = devices::send_raw_tcp("[::1]:" + std::to_string(printer.port()), data);
  EXPECT_FALSE(error) << *error;
  EXPECT_EQ(printer.received(), data);
}

// Leading zeros are allowed in the port ("09100" is 9100) but not in an IPv4 part ("050"). Port 0
// parses, while 65536 is one past the largest. IPv6 needs both the brackets and a port. The port
// column means something only for valid forms.
TEST(NetPrinter, AddressForms) {
  struct Form {
    const char* text;
    bool valid;
    int port;
  };
  const Form forms[] = {
      {"192.168.1.50:9100", true, 9100},
      {"192.168.1.50:9101", true, 9101},
      {"0.0.0.0:0", true, 0},
      {"10.0.0.1:09100", true, 9100},
      {"[fe80::1]:9100", true, 9100},
      {"[fe80::1%2]:9100", true, 9100},
      {"[::ffff:10.0.0.1]:80", true, 80},
      {"printer.local:9100", false, 0},
      {"localhost:9100", false, 0},
      {"fe80::1", false, 0},
      {"192.168.1.50:", false, 0},
      {"192.168.1.50:65536", false, 0},
      {"192.168.1.050:9100", false, 0},
      {"192.168.1.256:9100", false, 0},
      {"192.168.1:9100", false, 0},
      {"192.168.1.50.1:9100", false, 0},
      {" 192.168.1.50:9100", false, 0},
      {"192.168.1.50:9100 ", false, 0},
      {"[fe80::1]", false, 0},
      {"[fe80::1]:", false, 0},
      {"[fe80::g]:9100", false, 0},
      {"[]:9100", false, 0},
      {":9100", false, 0},
  };
  for (const auto& f : forms) {
    auto parsed = platform::parse_socket_address(f.text);
    EXPECT_EQ(parsed.has_value(), f.valid) << f.text;
    // Reads the port only where one is expected; a form accepted by mistake has already failed the
    // check above.
    if (parsed && f.valid) {
      auto port = parsed->addr.ss_family == AF_INET
                      ? reinterpret_cast<const sockaddr_in*>(&parsed->addr)->sin_port
                      : reinterpret_cast<const sockaddr_in6*>(&parsed->addr)->sin6_port;
      EXPECT_EQ(ntohs(port), f.port) << f.text;
    }
  }
}

TEST(NetPrinter, AddressesThatAreNotNumericFailWithoutConnecting) {
  // A name, a bare IPv6 address (it has a colon, so no port is added), a
  // trailing colon, and an empty address.
  for (const char* address : {"printer.local", "localhost", "fe80::1", "::1", "127.0.0.1:", ""}) {
    auto error = devices::send_raw_tcp(address, std::vector<std::uint8_t>{1});
    ASSERT_TRUE(error) << address;
    // The reason is the same for every form, "localhost" included, which a name lookup would have
    // resolved.
    EXPECT_EQ(*error, "آدرس نامعتبر: invalid socket address syntax") << address;
  }
}

TEST(NetPrinter, RefusedConnection) {
  std::uint16_t port;
  {
    // Borrows a port the kernel has just handed out. The end of the block closes the listener, so
    // by the time of the send nothing is listening there.
    Listener closed;
    ASSERT_TRUE(closed.ok());
    port = closed.port();
  }
  auto error = devices::send_raw_tcp("127.0.0.1:" + std::to_string(port), std::vector<std::uint8_t>{1});
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "اتصال به چاپگر: Connection refused (os error 111)");
}

TEST(NetPrinter, ConnectionTimesOutAfterFourSeconds) {
  // A listener whose accept queue is full drops further connection requests,
  // so the next connect hangs as against a silent printer.
  Listener printer(AF_INET, 0, 0);
  ASSERT_TRUE(printer.ok());
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(printer.port());
  std::vector<int> fillers;
  bool full = false;
  // How many connections a backlog of zero still lets in is up to the kernel, so the loop goes on
  // connecting until one hangs, 16 at most.
  for (int i = 0; i < 16 && !full; ++i) {
    // Non-blocking, so that a connect that gets no reply comes back at once and poll can put a
    // limit on the wait.
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    fillers.push_back(s);
    if (::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) continue;
    pollfd p{s, POLLOUT, 0};
    // poll returning 0 means that within 300 ms the connect neither succeeded nor failed, which is
    // the state the send should run into. A refused connect would make poll return 1.
    full = ::poll(&p, 1, 300) == 0;  // this one did not get through
  }
  ASSERT_TRUE(full) << "could not fill the listener's queue";

  auto start = std::chrono::steady_clock::now();
  auto error = devices::send_raw_tcp("127.0.0.1:" + std::to_string(printer.port()),
                                     std::vector<std::uint8_t>{1});
  auto waited = std::chrono::steady_clock::now() - start;
  // The fillers stay open until the send is over, so that the queue stays as it was, and are
  // closed before the assertions, which may leave the test early.
  for (int s : fillers) ::close(s);
  ASSERT_TRUE(error);
  // Without an "(os error ...)" part, unlike the refused connection: the text is not that of a
  // socket error.
  EXPECT_EQ(*error, "اتصال به چاپگر: connection timed out");
  // The lower bound leaves 100 ms for imprecise timing. The upper one allows for a slow machine
  // yet stays far below the kernel's own connect time-out, which takes minutes by default.
  EXPECT_GE(waited, std::chrono::milliseconds(3900));
  EXPECT_LT(waited, std::chrono::seconds(10));
}

TEST(NetPrinter, FailedWriteIsTheSocketTextAlone) {
  Listener printer;
  ASSERT_TRUE(printer.ok());
  printer.reset_one();
  std::vector<std::uint8_t> data(64 << 20, 0x55);  // far more than the socket buffers hold
  auto error = devices::send_raw_tcp("127.0.0.1:" + std::to_string(printer.port()), data);
  // Called only to join the thread; reset_one stores no bytes.
  printer.received();
  ASSERT_TRUE(error);
  // Which of the two comes back depends on timing: a write that meets the reset reports it, while
  // one made after the reset was reported gets a broken pipe. Neither carries the prefix that
  // connect failures have.
  EXPECT_TRUE(*error == "Connection reset by peer (os error 104)" ||
              *error == "Broken pipe (os error 32)")
      << *error;
}

}  // namespace
}  // namespace kelvaro::test
