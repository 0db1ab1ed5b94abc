// Numeric socket addresses of network printers, on every platform.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <optional>
#include <string>
#include <string_view>

namespace kelvaro::platform {

inline constexpr int kPrinterConnectTimeoutMs = 4000;
// The longest a write may wait for the printer to take more bytes (one out of
// paper, or not reading at all); the call then fails as a connection error.
inline constexpr int kPrinterWriteTimeoutMs = 10000;

// A numeric socket address: "a.b.c.d:port" or "[v6]:port" (an optional
// numeric scope id after '%'). No name lookup. Nothing when the text is not
// such a literal.
struct PrinterAddress {
  sockaddr_storage addr{};
  socklen_t len = 0;
};
std::optional<PrinterAddress> parse_socket_address(std::string_view text);

// Where a network printer's address leads: the address as typed, port 9100
// when it has no colon, read as a numeric socket address; an IPv6 address
// that is an IPv4 one (::ffff:a.b.c.d) is taken as that IPv4 address. `key`
// names the printer the same way however it was typed ("a.b.c.d:port",
// "[v6]:port" in the shortest form, "[v6%scope]:port"): the calls of one
// printer wait in one line.
struct PrinterTarget {
  PrinterAddress address;
  std::string key;
};
std::optional<PrinterTarget> printer_target(std::string_view address);
inline constexpr const char* kInvalidPrinterAddress = "آدرس نامعتبر: invalid socket address syntax";

}  // namespace kelvaro::platform
