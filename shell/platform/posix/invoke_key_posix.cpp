// The invoke key on POSIX systems: the kernel's secure random source
// (getrandom).
#include "framework/invoke_key.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "framework/error.hpp"

namespace kelvaro::fw {

// Draws 16 random bytes and returns them as 32 lowercase hex digits, throwing Error rather than
// returning a partial key.
std::string make_invoke_key() {
  unsigned char bytes[16];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Error(std::string("failed to read the secure random source: ") + std::strerror(errno));
    }
    // A call may deliver fewer bytes than asked, so the next one continues at this offset.
    got += static_cast<std::size_t>(n);
  }
  static const char* hex = "0123456789abcdef";
  std::string key;
  for (unsigned char b : bytes) {
    // High nibble first, so byte 0xA7 becomes "a7" and 0x05 keeps its leading zero.
    key += hex[b >> 4];
    key += hex[b & 15];
  }
  return key;
}

}  // namespace kelvaro::fw
