// read_scale on Windows: the COM port opened for exclusive use, 8N1 without
// flow control, DTR and RTS off, reads that wait at most 1.5 s for the first
// byte. Nothing is written.
#include "platform/windows/serial_win.hpp"

#include <windows.h>

#include <optional>

#include "devices/devices.hpp"
#include "devices/scale_line.hpp"
#include "platform/windows/wide.hpp"

namespace kelvaro::platform {
namespace {

class Port {
 public:
  ~Port() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }

  // Returns 0 or the Win32 error of the step that failed.
  DWORD open(const std::string& path, std::uint32_t baud) {
    h_ = CreateFileW(win::widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h_ == INVALID_HANDLE_VALUE) return GetLastError();
    // Only a character device is read: a file or a pipe named instead fails
    // as a missing port.
    if (GetFileType(h_) != FILE_TYPE_CHAR) return ERROR_FILE_NOT_FOUND;
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(h_, &dcb)) return GetLastError();
    apply_line_settings(dcb, baud);
    if (!SetCommState(h_, &dcb)) return GetLastError();
    COMMTIMEOUTS t = scale_timeouts();
    if (!SetCommTimeouts(h_, &t)) return GetLastError();
    return 0;
  }

  std::optional<std::size_t> read(std::uint8_t* buf, std::size_t cap) {
    DWORD got = 0;
    if (!ReadFile(h_, buf, static_cast<DWORD>(cap), &got, nullptr)) return std::nullopt;
    if (got == 0) return std::nullopt;  // "Operation timed out"
    return static_cast<std::size_t>(got);
  }

 private:
  HANDLE h_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::string serial_device_path(const std::string& port) {
  return !port.empty() && port.front() == '\\' ? port : "\\\\.\\" + port;
}

}  // namespace kelvaro::platform

namespace kelvaro::devices {

std::string serial_port_key(const std::string& port) {
  // Device names are not case-sensitive, and "\\.\" (or "\\?\") only says
  // that a device is named.
  std::string key = platform::serial_device_path(port);
  for (const char* prefix : {"\\\\.\\", "\\\\?\\"}) {
    if (key.rfind(prefix, 0) == 0) {
      key.erase(0, 4);
      break;
    }
  }
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

}  // namespace kelvaro::devices

namespace kelvaro::platform {

void apply_line_settings(DCB& dcb, std::uint32_t baud) {
  dcb.BaudRate = baud;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.fParity = FALSE;
  dcb.StopBits = ONESTOPBIT;
  dcb.fBinary = TRUE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_DISABLE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  dcb.fRtsControl = RTS_CONTROL_DISABLE;
  dcb.fAbortOnError = FALSE;
  dcb.XonChar = 0x11;
  dcb.XoffChar = 0x13;
  dcb.ErrorChar = 0x00;
  dcb.EofChar = 0x1A;
}

COMMTIMEOUTS scale_timeouts() {
  COMMTIMEOUTS t{};
  t.ReadIntervalTimeout = MAXDWORD;
  t.ReadTotalTimeoutMultiplier = MAXDWORD;
  t.ReadTotalTimeoutConstant = devices::kScaleReadTimeoutMs;
  t.WriteTotalTimeoutMultiplier = 0;
  t.WriteTotalTimeoutConstant = devices::kScaleReadTimeoutMs;
  return t;
}

std::string serial_message(DWORD code) {
  std::string text = win::system_message(code);
  if (!text.empty()) {
    // Leading white space too.
    std::size_t start = text.find_first_not_of(" \t\r\n");
    return start == std::string::npos ? std::string() : text.substr(start);
  }
  return "OS Error " + std::to_string(code) + " (FormatMessageW() returned error " + std::to_string(GetLastError()) +
         ")";
}

}  // namespace kelvaro::platform

namespace kelvaro::devices {

Result<std::string> read_scale(const std::string& port, std::uint32_t baud) {
  platform::Port dev;
  if (DWORD err = dev.open(platform::serial_device_path(port), baud))
    return Result<std::string>::fail("پورت " + port + ": " + platform::serial_message(err));
  return read_scale_line([&](std::uint8_t* buf, std::size_t cap) { return dev.read(buf, cap); });
}

}  // namespace kelvaro::devices
