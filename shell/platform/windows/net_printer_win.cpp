// send_raw_tcp on Windows: numeric address, Winsock connect with a time-out,
// write all with a time-out on a printer that stops taking bytes.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>

#include "devices/devices.hpp"
#include "devices/os_text.hpp"
#include "devices/socket_address.hpp"

namespace kelvaro::platform {
namespace {

// Winsock is started once for the process and stays up.
int start_winsock() {
  static int result = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data);
  }();
  return result;
}

struct Socket {
  SOCKET s = INVALID_SOCKET;
  ~Socket() {
    if (s != INVALID_SOCKET) closesocket(s);
  }
};

constexpr int kTimedOut = -1;

// Connects within the printer time-out. Returns 0, a Winsock error, or
// kTimedOut when the time ran out.
int connect_with_timeout(SOCKET s, const PrinterAddress& a) {
  u_long on = 1;
  if (ioctlsocket(s, FIONBIO, &on) != 0) return WSAGetLastError();
  if (connect(s, reinterpret_cast<const sockaddr*>(&a.addr), static_cast<int>(a.len)) != 0) {
    int err = WSAGetLastError();
    if (err != WSAEWOULDBLOCK && err != WSAEINPROGRESS) return err;
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(kPrinterConnectTimeoutMs);
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
      if (left.count() <= 0) return kTimedOut;
      fd_set writable, failed;
      FD_ZERO(&writable);
      FD_ZERO(&failed);
      FD_SET(s, &writable);
      FD_SET(s, &failed);
      timeval tv{static_cast<long>(left.count() / 1000000), static_cast<long>(left.count() % 1000000)};
      int r = select(0, nullptr, &writable, &failed, &tv);
      if (r == SOCKET_ERROR) return WSAGetLastError();
      if (r == 0) return kTimedOut;
      int so_error = 0;
      int len = sizeof so_error;
      if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&so_error), &len) != 0)
        return WSAGetLastError();
      if (so_error != 0) return so_error;
      if (FD_ISSET(s, &failed)) return WSAECONNREFUSED;
      break;
    }
  }
  return 0;  // left non-blocking, for write_with_timeout
}

// Writes every byte, waiting at most the write time-out each time the printer
// takes nothing. Returns 0, a Winsock error or kTimedOut.
int write_with_timeout(SOCKET s, devices::Bytes data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    const std::size_t chunk = std::min<std::size_t>(data.size() - sent, 1 << 20);
    int n = send(s, reinterpret_cast<const char*>(data.data() + sent), static_cast<int>(chunk), 0);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    int err = n == 0 ? WSAECONNRESET : WSAGetLastError();
    if (err == WSAEINTR) continue;
    if (err != WSAEWOULDBLOCK) return err;
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(s, &writable);
    timeval tv{kPrinterWriteTimeoutMs / 1000, (kPrinterWriteTimeoutMs % 1000) * 1000};
    int r = select(0, nullptr, &writable, nullptr, &tv);
    if (r == SOCKET_ERROR) return WSAGetLastError();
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
  if (int err = platform::start_winsock()) return "اتصال به چاپگر: " + os_error_text(err);
  platform::Socket sock;
  sock.s = socket(parsed->addr.ss_family, SOCK_STREAM, IPPROTO_TCP);
  if (sock.s == INVALID_SOCKET) return "اتصال به چاپگر: " + os_error_text(WSAGetLastError());
  SetHandleInformation(reinterpret_cast<HANDLE>(sock.s), HANDLE_FLAG_INHERIT, 0);
  if (int err = platform::connect_with_timeout(sock.s, *parsed)) {
    return "اتصال به چاپگر: " +
           (err == platform::kTimedOut ? std::string("connection timed out") : os_error_text(err));
  }
  if (int err = platform::write_with_timeout(sock.s, data)) {
    // A printer that stopped taking bytes is reported like one that could not
    // be reached; a write that failed is the socket layer's text alone.
    if (err == platform::kTimedOut) return "اتصال به چاپگر: " + os_error_text(WSAETIMEDOUT);
    return os_error_text(err);
  }
  return std::nullopt;  // the socket closes here, nothing read back
}

}  // namespace kelvaro::devices
