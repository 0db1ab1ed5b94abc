/*
 * Makes a key of 32 lowercase hex digits from 16 bytes of the system's random generator, high half
 * of each byte first, so 0x0f gives "0f". If the generator fails it throws and returns no key.
 */
#include "framework/invoke_key.hpp"

#include <windows.h>
#include <bcrypt.h>

#include "framework/error.hpp"
#include "platform/windows/wide.hpp"

namespace kelvaro::fw {

std::string make_invoke_key() {
  unsigned char bytes[16];
  NTSTATUS st = BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  if (!BCRYPT_SUCCESS(st))
    throw Error("failed to read the secure random source: " +
                win::system_message(static_cast<unsigned long>(st)));
  static const char* hex = "0123456789abcdef";
  std::string key;
  for (unsigned char b : bytes) {
    key += hex[b >> 4];
    key += hex[b & 15];
  }
  return key;
}

}  // namespace kelvaro::fw
