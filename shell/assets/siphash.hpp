// SipHash with 64- and 128-bit output. The round counts are parameters so the
// well-known SipHash-2-4 reference vectors can vouch for the same code that
// computes SipHash-1-3, the variant the asset table's perfect hash uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvaro::assets {

struct Hash128 {
  std::uint64_t h1;  // first output word (bytes 0..7 of the digest, little-endian)
  std::uint64_t h2;  // second output word (bytes 8..15)
};

// SipHash-c-d with 128-bit output, keyed (k0, k1).
Hash128 siphash128(const void* data, std::size_t len, std::uint64_t k0, std::uint64_t k1,
                   int c_rounds, int d_rounds);
// SipHash-c-d with 64-bit output, keyed (k0, k1).
std::uint64_t siphash64(const void* data, std::size_t len, std::uint64_t k0, std::uint64_t k1,
                        int c_rounds, int d_rounds);

// SipHash-1-3-128 (the fast path used by every table lookup).
Hash128 siphash13_128(const void* data, std::size_t len, std::uint64_t k0, std::uint64_t k1);

// The three numbers the perfect hash takes from a key's hash.
struct PhfHashes {
  std::uint32_t g;   // high 32 bits of h1: picks the displacement pair
  std::uint32_t f1;  // low 32 bits of h1
  std::uint32_t f2;  // low 32 bits of h2
};

// SipHash-1-3-128 keyed (0, hash_key) over the key's bytes only.
inline PhfHashes phf_hash(std::string_view key, std::uint64_t hash_key) {
  const Hash128 h = siphash13_128(key.data(), key.size(), 0, hash_key);
  return {static_cast<std::uint32_t>(h.h1 >> 32), static_cast<std::uint32_t>(h.h1),
          static_cast<std::uint32_t>(h.h2)};
}

// (d2 + f1*d1 + f2) mod 2^32.
inline std::uint32_t phf_displace(std::uint32_t f1, std::uint32_t f2, std::uint32_t d1,
                                  std::uint32_t d2) {
  return d2 + f1 * d1 + f2;
}

}  // namespace kelvaro::assets
