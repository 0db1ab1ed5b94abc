// The device bodies on Windows under Wine: the spooler (Wine's, over a
// private CUPS scheduler), raw TCP printers on loopback, and a COM port that
// is a pseudo-terminal (device_fixtures.sh). Expected system texts are built
// with FormatMessageW, as Wine's wording differs from Windows'.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "devices/devices.hpp"
#include "platform/windows/serial_win.hpp"
#include "platform/windows/system_error_text.hpp"
#include "platform/windows/wide.hpp"

namespace kelvaro::devices {
namespace {

using namespace std::chrono_literals;

// An unset variable and an empty one both give "", so the fixtures below need only one empty()
// test to decide on a skip.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

// The path bytes are taken as UTF-8, not in the ANSI code page. A file that cannot be opened reads
// as "", which lets a caller poll for one that does not exist yet.
std::string read_file(const std::string& path) {
  std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The global object starts Winsock before main runs, so the sockets in the tests need no setup of
// their own.
struct Winsock {
  Winsock() {
    WSADATA d;
    WSAStartup(MAKEWORD(2, 2), &d);
  }
} winsock;

// A loopback listener that takes one connection and keeps what it sent.
class Listener {
 public:
  explicit Listener(int family = AF_INET) {
    s_ = socket(family, SOCK_STREAM, IPPROTO_TCP);
    // Zeroed storage leaves the port at 0, which makes bind pick a free one; getsockname below
    // reads back the number chosen.
    sockaddr_storage a{};
    int len;
    if (family == AF_INET) {
      auto* v4 = reinterpret_cast<sockaddr_in*>(&a);
      v4->sin_family = AF_INET;
      v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      len = sizeof *v4;
    } else {
      auto* v6 = reinterpret_cast<sockaddr_in6*>(&a);
      v6->sin6_family = AF_INET6;
      v6->sin6_addr = in6addr_loopback;
      len = sizeof *v6;
    }
    // Stays false when the address family is unavailable, which the IPv6 case uses to skip. The
    // thread still starts then, but its accept fails and it returns at once.
    ok_ = bind(s_, reinterpret_cast<sockaddr*>(&a), len) == 0 && listen(s_, 1) == 0;
    getsockname(s_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&a)->sin_port
                                    : reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
    // Started in the constructor body, when got_ already exists although it is declared after
    // thread_. The loop ends when the client closes its side (recv gives 0) or on an error
    // (negative).
    thread_ = std::thread([this] {
      SOCKET c = accept(s_, nullptr, nullptr);
      if (c == INVALID_SOCKET) return;
      char buf[65536];
      int n;
      while ((n = recv(c, buf, sizeof buf, 0)) > 0) got_.append(buf, static_cast<std::size_t>(n));
      closesocket(c);
    });
  }
  ~Listener() {
    // Closing before the join matters: if no client ever connected, the thread is still blocked in
    // accept, and only the close makes it return.
    closesocket(s_);
    if (thread_.joinable()) thread_.join();
  }
  bool ok() const { return ok_; }
  int port() const { return port_; }
  // Blocks until the client has connected and closed, so call it after the send. The join also
  // means that got_ has no writer left and needs no lock.
  std::string received() {
    if (thread_.joinable()) thread_.join();
    return got_;
  }

 private:
  SOCKET s_;
  bool ok_ = false;
  int port_ = 0;
  std::thread thread_;
  std::string got_;
};

// For WSAECONNREFUSED this gives the system's text followed by " (os error 10061)".
std::string socket_text(int err) {
  return win::system_message(static_cast<unsigned long>(err)) + " (os error " + std::to_string(err) + ")";
}

TEST(WindowsNetworkPrinter, BytesArriveWholeOverIPv4AndIPv6) {
  std::vector<std::uint8_t> data(300000);
  // 7 is odd, so the pattern runs through all 256 byte values before it repeats: index 37 gives
  // 259, stored as 3. At 300000 bytes the data exceeds the listener's 65536-byte buffer, so it
  // takes several reads and lost or reordered pieces show up.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
  {
    Listener l;
    ASSERT_TRUE(l.ok());
    EXPECT_EQ(print_raw("network", "127.0.0.1:" + std::to_string(l.port()), data), std::nullopt);
    EXPECT_EQ(l.received(), std::string(data.begin(), data.end()));
  }
  {
    Listener l(AF_INET6);
    if (!l.ok()) GTEST_SKIP() << "no IPv6 loopback here";
    EXPECT_EQ(print_raw("network", "[::1]:" + std::to_string(l.port()), data), std::nullopt);
    EXPECT_EQ(l.received().size(), data.size());
  }
  {
    // Nothing to send: connects, writes nothing, closes, succeeds.
    Listener l;
    EXPECT_EQ(print_raw("network", "127.0.0.1:" + std::to_string(l.port()), {}), std::nullopt);
    EXPECT_EQ(l.received(), "");
  }
}

TEST(WindowsNetworkPrinter, AddressesAndRefusals) {
  // In order: a host name instead of an address, IPv6 without brackets or port, an empty port, a
  // missing port, and a port above 65535.
  for (const char* bad : {"printer.local", "fe80::1", "10.0.0.1:", "[::1]", "1.2.3.4:70000"})
    EXPECT_EQ(print_raw("network", bad, {}), std::optional<std::string>("آدرس نامعتبر: invalid socket address syntax"))
        << bad;
  // A port nobody listens on.
  int port;
  {
    // The system picks a free port and the destructor closes it at the end of the block, so the
    // number is valid but a connection to it is refused.
    Listener l;
    port = l.port();
  }
  EXPECT_EQ(print_raw("network", "127.0.0.1:" + std::to_string(port), {}),
            std::optional<std::string>("اتصال به چاپگر: " + socket_text(WSAECONNREFUSED)));
  // The kind is case-sensitive: "usb" is accepted further down, "USB" is not.
  EXPECT_EQ(print_raw("USB", "x", {}), std::optional<std::string>("نوع چاپگر نامعتبر است"));
}

TEST(WindowsSpooler, UnknownPrinterFailsWithTheSystemText) {
  // ERROR_INVALID_PRINTER_NAME as the system words it, with its HRESULT.
  const std::string expected = win::system_message(0x80070709u) + " (0x80070709)";
  // The Win32 code is 1801, or 0x709; placed in the low half of 0x80070000 it becomes the
  // 0x80070709 expected above.
  EXPECT_EQ(win::system_error_text(ERROR_INVALID_PRINTER_NAME), expected);
  EXPECT_EQ(spool_raw_job("no such printer", std::vector<std::uint8_t>{1, 2, 3}), std::optional<std::string>(expected));
}

TEST(WindowsSpooler, ErrorTextOfCodes) {
  EXPECT_EQ(win::hresult_from_win32(5), 0x80070005u);
  // A value that already has the top bit set is an HRESULT and passes through unchanged instead of
  // being wrapped again.
  EXPECT_EQ(win::hresult_from_win32(0x80004005u), 0x80004005u);
  EXPECT_EQ(win::system_error_text(5), win::system_message(0x80070005u) + " (0x80070005)");
  // A code the system has no message for is written alone.
  EXPECT_EQ(win::system_error_text(0xE0001234u), "0xE0001234");
}

// Needs the scheduler's output folder from the environment. A skip in SetUp keeps the test body
// from running, so the tests can rely on out_ being set.
class WindowsCups : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = env("KELVARO_CUPS_OUT");
    if (out_.empty()) GTEST_SKIP() << "no private CUPS scheduler (it needs root)";
  }
  std::string out_;
};

TEST_F(WindowsCups, QueuesAreListedAsUsbPrinters) {
  auto list = enumerate_printers();
  ASSERT_TRUE(list.has_value()) << list.error();
  std::vector<std::string> names;
  for (const auto& p : list.value()) {
    EXPECT_EQ(p.kind, "usb");
    // Since address and name are equal, a listed printer's address can go straight to print_raw,
    // as the next test does with a queue name.
    EXPECT_EQ(p.address, p.name);
    names.push_back(p.name);
  }
  EXPECT_NE(std::find(names.begin(), names.end(), "kelvaro-alpha"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "kelvaro-zeta"), names.end());
}

TEST_F(WindowsCups, ARawJobArrivesByteForByte) {
  std::vector<std::uint8_t> data;
  // Each byte value occurs 16 times, among them 0, CR, LF and 0x1A, so any text translation on the
  // way would change the result.
  for (int i = 0; i < 4096; ++i) data.push_back(static_cast<std::uint8_t>(i % 256));
  ASSERT_EQ(print_raw("usb", "kelvaro-alpha", data), std::nullopt);
  const std::string file = out_ + "/kelvaro-alpha";
  std::string got;
  // The job may reach the file after print_raw has returned, so this polls for up to 200 x 100 ms,
  // or 20 seconds, and stops once enough bytes are there.
  for (int i = 0; i < 200 && got.size() < data.size(); ++i) {
    std::this_thread::sleep_for(100ms);
    got = read_file(file);
  }
  EXPECT_EQ(got, std::string(data.begin(), data.end()));
  EXPECT_EQ(read_file(file + ".title"), kJobName);
}

// --- COM7: a pseudo-terminal -------------------------------------------------

std::string ask_pty(const std::string& line) {
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<u_short>(std::stoi(env("KELVARO_PTY_PORT"))));
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return "";
  std::string msg = line + "\n";
  send(s, msg.data(), static_cast<int>(msg.size()), 0);
  std::string reply;
  char buf[256];
  int n;
  while ((n = recv(s, buf, sizeof buf, 0)) > 0) {
    reply.append(buf, static_cast<std::size_t>(n));
    // back() is valid here because recv returned at least one byte. Stopping at the newline avoids
    // waiting for the other side to close.
    if (reply.back() == '\n') break;
  }
  closesocket(s);
  return reply;
}

// Commands to the pseudo-terminal end at a newline, so raw line ends in the data would cut them
// short; "\r\n" travels as "0d0a".
std::string hex(const std::string& bytes) {
  static const char* d = "0123456789abcdef";
  std::string out;
  // With a signed char, 0xff would be negative and index outside the digit table; as unsigned it
  // gives "ff".
  for (unsigned char c : bytes) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

class WindowsScale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (env("KELVARO_PTY_PORT").empty()) GTEST_SKIP() << "no pseudo-terminal linked as COM7";
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void scale_sends(const std::string& bytes) { ASSERT_EQ(ask_pty("send " + hex(bytes)), "ok\n"); }
};

TEST_F(WindowsScale, FirstNonBlankLineTrimmedAndPortSettings) {
  // The first two lines are empty or hold only spaces and are passed over; the third loses its
  // leading spaces and line end.
  scale_sends("\r\n  \r\n  ST,GS,+0012.345kg\r\n");
  auto r = read_scale("COM7", 9600);
  ASSERT_TRUE(r.has_value()) << r.error();
  EXPECT_EQ(r.value(), "ST,GS,+0012.345kg");
  // Wine turned the scale's DCB into these terminal settings.
  EXPECT_EQ(ask_pty("settings"), "baud=9600 bits=8 parity=0 stop2=0 rtscts=0 ixon=0 ixoff=0\n");

  // 0xff and 0xfe never occur in UTF-8, so the first line is undecodable and the reading comes
  // from the second. This pass also uses the full device path and another speed.
  scale_sends("\xff\xfe bad\nW 1.5 kg\n");
  r = read_scale("\\\\.\\COM7", 19200);
  ASSERT_TRUE(r.has_value()) << r.error();
  EXPECT_EQ(r.value(), "W 1.5 kg");
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(ask_pty("settings").rfind("baud=19200 bits=8 ", 0), 0u);
}

TEST_F(WindowsScale, SilentScaleAnswersNothingAfterFivePasses) {
  auto start = std::chrono::steady_clock::now();
  auto r = read_scale("COM7", 9600);
  auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), "پاسخی از ترازو دریافت نشد");
  // Only a lower bound is checked, so a slow machine cannot fail the test.
  EXPECT_GE(took, 5s);
}

TEST(WindowsSerial, MissingPortIsNamedWithTheSystemText) {
  auto r = read_scale("COM42", 9600);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), "پورت COM42: " + platform::serial_message(ERROR_FILE_NOT_FOUND));
  // A bare name gains the device prefix, which Windows requires for ports above COM9; a name that
  // already has it is not prefixed twice.
  EXPECT_EQ(platform::serial_device_path("COM3"), "\\\\.\\COM3");
  EXPECT_EQ(platform::serial_device_path("\\\\.\\COM12"), "\\\\.\\COM12");
}

TEST(WindowsSerial, LineSettingsChangeOnlyWhatTheScaleNeeds) {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  // The fields start out non-zero so that a pass proves something: the limits, EvtChar and
  // fTXContinueOnXoff must survive the call, while flow control, parity and fNull must be
  // overwritten.
  dcb.XonLim = 2048;
  dcb.XoffLim = 512;
  dcb.EvtChar = 0x7e;
  dcb.fTXContinueOnXoff = TRUE;
  dcb.fOutxCtsFlow = TRUE;
  dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
  dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
  dcb.Parity = EVENPARITY;
  dcb.fNull = TRUE;
  platform::apply_line_settings(dcb, 115200);
  EXPECT_EQ(dcb.BaudRate, 115200u);
  EXPECT_EQ(dcb.ByteSize, 8);
  EXPECT_EQ(dcb.Parity, NOPARITY);
  EXPECT_EQ(dcb.StopBits, ONESTOPBIT);
  EXPECT_FALSE(dcb.fOutxCtsFlow);
  EXPECT_EQ(dcb.fDtrControl, static_cast<DWORD>(DTR_CONTROL_DISABLE));
  EXPECT_EQ(dcb.fRtsControl, static_cast<DWORD>(RTS_CONTROL_DISABLE));
  EXPECT_FALSE(dcb.fNull);
  EXPECT_EQ(dcb.XonChar, 0x11);
  EXPECT_EQ(dcb.XoffChar, 0x13);
  EXPECT_EQ(dcb.EofChar, 0x1A);
  // Kept as they were.
  EXPECT_EQ(dcb.XonLim, 2048);
  EXPECT_EQ(dcb.XoffLim, 512);
  EXPECT_EQ(dcb.EvtChar, 0x7e);
  EXPECT_TRUE(dcb.fTXContinueOnXoff);
  COMMTIMEOUTS t = platform::scale_timeouts();
  // With both of these at MAXDWORD, Windows returns buffered bytes at once and otherwise waits for
  // the first byte, up to the constant of 1500 ms. A silent port therefore ends a read instead of
  // blocking it.
  EXPECT_EQ(t.ReadIntervalTimeout, MAXDWORD);
  EXPECT_EQ(t.ReadTotalTimeoutMultiplier, MAXDWORD);
  EXPECT_EQ(t.ReadTotalTimeoutConstant, 1500u);
  EXPECT_EQ(t.WriteTotalTimeoutConstant, 1500u);
}

TEST(WindowsSerial, PortHeldByAnotherProgram) {
  GTEST_SKIP() << "Wine lets a COM port be opened twice, so an exclusive open cannot be shown here";
}

}  // namespace
}  // namespace kelvaro::devices
