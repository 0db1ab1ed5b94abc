// send_raw_tcp for Linux: numeric address, connect with a time-out, write all
// with a time-out on a printer that stops taking bytes.
#include "platform/linux/net_printer.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "devices/devices.hpp"
#include "devices/os_text.hpp"

namespace kelvaro::platform {
namespace {

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  ~Fd() { if (fd >= 0) ::close(fd); }
};

constexpr int kTimedOut = -1;
constexpr int kWroteNothing = -2;

// Connects within the printer time-out. Returns 0, an errno value, or
// kTimedOut when the time ran out.
int connect_with_timeout(int fd, const PrinterAddress& a) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return errno;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&a.addr), a.len) < 0) {
    if (errno != EINPROGRESS) return errno;
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(kPrinterConnectTimeoutMs);
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return kTimedOut;
      pollfd p{fd, POLLOUT, 0};
      int r = ::poll(&p, 1, static_cast<int>(left.count()));
      if (r < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (r == 0) return kTimedOut;
      int err = 0;
      socklen_t len = sizeof err;
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) < 0) return errno;
      if (err != 0) return err;
      break;
    }
  }
  return 0;  // left non-blocking, for write_with_timeout
}

// Writes every byte, waiting at most the write time-out each time the printer
// takes nothing. Returns 0, an errno value, kTimedOut or kWroteNothing.
int write_with_timeout(int fd, devices::Bytes data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) return kWroteNothing;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    pollfd p{fd, POLLOUT, 0};
    int r = ::poll(&p, 1, kPrinterWriteTimeoutMs);
    if (r < 0 && errno != EINTR) return errno;
    if (r == 0) return kTimedOut;
  }
  return 0;
}

}  // namespace

}  // namespace kelvaro::platform

namespace kelvaro::devices {

Status send_raw_tcp(const std::string& address, Bytes data) {
  auto target = platform::printer_target(address);
  if (!target) return std::string(platform::kInvalidPrinterAddress);
  const platform::PrinterAddress* parsed = &target->address;

  platform::Fd sock;
  sock.fd = ::socket(parsed->addr.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (sock.fd < 0) return "اتصال به چاپگر: " + os_error_text(errno);
  if (int err = platform::connect_with_timeout(sock.fd, *parsed)) {
    return "اتصال به چاپگر: " +
           (err == platform::kTimedOut ? std::string("connection timed out") : os_error_text(err));
  }

  if (int err = platform::write_with_timeout(sock.fd, data)) {
    // A printer that stopped taking bytes is reported like one that could not
    // be reached; a write that failed is the socket layer's text alone.
    if (err == platform::kTimedOut) return "اتصال به چاپگر: " + os_error_text(ETIMEDOUT);
    if (err == platform::kWroteNothing) return std::string("failed to write whole buffer");
    return os_error_text(err);
  }
  return std::nullopt;  // the socket closes here, nothing read back
}

}  // namespace kelvaro::devices
