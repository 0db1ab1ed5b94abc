// read_scale for Linux: exclusive open, 8N1 without flow control, DTR and RTS
// off, reads that wait at most 1.5 s for the first byte. Nothing is written.
#include "platform/linux/serial_termios.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "devices/devices.hpp"
#include "devices/os_text.hpp"
#include "devices/scale_line.hpp"

namespace kelvaro::platform {
namespace {

std::optional<speed_t> speed_code(std::uint32_t baud) {
  switch (baud) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 500000: return B500000;
    case 576000: return B576000;
    case 921600: return B921600;
    case 1000000: return B1000000;
    case 1152000: return B1152000;
    case 1500000: return B1500000;
    case 2000000: return B2000000;
    case 2500000: return B2500000;
    case 3000000: return B3000000;
    case 3500000: return B3500000;
    case 4000000: return B4000000;
    default: return std::nullopt;
  }
}

// An open, configured port; closed (and unlocked) on destruction.
class Port {
 public:
  ~Port() {
    if (fd_ < 0) return;
    if (exclusive_) ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
  }

  // Returns 0 or the errno value of the step that failed. Only a character
  // device is opened: any other path (missing, a regular file, a folder, a
  // pipe) fails as a missing port, the same whether it exists or not, and is
  // never opened.
  int open(const std::string& path, std::uint32_t baud) {
    struct stat before {};
    if (::stat(path.c_str(), &before) < 0 || !S_ISCHR(before.st_mode)) return ENOENT;
    auto speed = speed_code(baud);
    if (!speed) return EINVAL;
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return errno;
    // Still the device that was looked at, not something put in its place.
    struct stat opened {};
    if (::fstat(fd_, &opened) < 0 || !S_ISCHR(opened.st_mode) || opened.st_rdev != before.st_rdev) return ENOENT;
    // Exclusive use: a lock that a second opener in any process fails on,
    // and the terminal's own exclusive mode for openers without privileges.
    if (::flock(fd_, LOCK_EX | LOCK_NB) < 0) return errno == EWOULDBLOCK ? EBUSY : errno;
    if (::ioctl(fd_, TIOCEXCL) < 0) return errno;
    exclusive_ = true;

    termios t{};
    if (::tcgetattr(fd_, &t) < 0) return errno;
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    // Binary input: no parity check, no break or CR/NL handling, no XON/XOFF.
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | IGNPAR | PARMRK | INPCK | ISTRIP |
                                        INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHOE | ECHONL | ISIG | IEXTEN);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    t.c_cc[VSTART] = 0x11;
    t.c_cc[VSTOP] = 0x13;
    if (::cfsetispeed(&t, *speed) < 0 || ::cfsetospeed(&t, *speed) < 0) return errno;
    if (::tcsetattr(fd_, TCSANOW, &t) < 0) return errno;

    // Hold DTR and RTS off. Ports without modem lines (a pseudo-terminal, some
    // adapters) do not support this and are used as they are.
    int lines = TIOCM_DTR | TIOCM_RTS;
    if (::ioctl(fd_, TIOCMBIC, &lines) < 0 && errno != ENOTTY && errno != EINVAL) return errno;
    return 0;
  }

  // Waits up to the read time-out for data, then takes what is there.
  std::optional<std::size_t> read(std::uint8_t* buf, std::size_t cap) {
    for (;;) {
      pollfd p{fd_, POLLIN, 0};
      int r = ::poll(&p, 1, devices::kScaleReadTimeoutMs);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return std::nullopt;  // time-out or error
      ssize_t n = ::read(fd_, buf, cap);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) return std::nullopt;  // error, or the device hung up
      return static_cast<std::size_t>(n);
    }
  }

 private:
  int fd_ = -1;
  bool exclusive_ = false;
};

}  // namespace

std::string serial_device_path(const std::string& port) {
  return !port.empty() && port.front() == '/' ? port : "/dev/" + port;
}

}  // namespace kelvaro::platform

namespace kelvaro::devices {

std::string serial_port_key(const std::string& port) {
  std::string path = platform::serial_device_path(port);
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string key = real;
  std::free(real);
  return key;
}


Result<std::string> read_scale(const std::string& port, std::uint32_t baud) {
  platform::Port dev;
  if (int err = dev.open(platform::serial_device_path(port), baud)) {
    return Result<std::string>::fail("پورت " + port + ": " + os_message(err));
  }
  return read_scale_line([&](std::uint8_t* buf, std::size_t cap) { return dev.read(buf, cap); });
}

}  // namespace kelvaro::devices
