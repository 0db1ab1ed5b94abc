/*
 * Computes keyed SipHash digests of a byte string, as one 64-bit word or as two. Each public
 * function has absorb mix the key and the message into a four-word State, then XORs a constant
 * into one word, runs the finalisation rounds and folds the four words into an output word. The
 * 128-bit forms carry on from that same state for their second word, so the order of the steps
 * decides the digest. No state outlives a call.
 */
#include "assets/siphash.hpp"

#include <bit>
#include <cstring>

namespace kelvaro::assets {
namespace {

// b must lie in 1..63, because 0 would shift x right by 64, which is undefined. The amounts used
// here run from 13 to 32.
inline std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

// The memcpy lets p have any alignment, and the swap on big-endian hosts keeps digests equal
// across machines.
inline std::uint64_t load_le64(const unsigned char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

// The last len % 8 bytes, little-endian, with the length in the top byte.
inline std::uint64_t load_tail(const unsigned char* p, std::size_t len) {
  // Only the low 8 bits of the length survive the shift: 259 leaves 3 in the top byte.
  std::uint64_t b = static_cast<std::uint64_t>(len) << 56;
  switch (len & 7) {
    case 7: b |= static_cast<std::uint64_t>(p[6]) << 48; [[fallthrough]];
    case 6: b |= static_cast<std::uint64_t>(p[5]) << 40; [[fallthrough]];
    case 5: b |= static_cast<std::uint64_t>(p[4]) << 32; [[fallthrough]];
    case 4: b |= static_cast<std::uint64_t>(p[3]) << 24; [[fallthrough]];
    case 3: b |= static_cast<std::uint64_t>(p[2]) << 16; [[fallthrough]];
    case 2: b |= static_cast<std::uint64_t>(p[1]) << 8; [[fallthrough]];
    case 1: b |= static_cast<std::uint64_t>(p[0]); break;
    default: break;
  }
  return b;
}

struct State {
  std::uint64_t v0, v1, v2, v3;

  inline void round() {
    v0 += v1; v1 = rotl(v1, 13); v1 ^= v0; v0 = rotl(v0, 32);
    v2 += v3; v3 = rotl(v3, 16); v3 ^= v2;
    v0 += v3; v3 = rotl(v3, 21); v3 ^= v0;
    v2 += v1; v1 = rotl(v1, 17); v1 ^= v2; v2 = rotl(v2, 32);
  }
};

// Compress the whole message; leaves the state ready for finalisation.
template <typename Rounds>
inline State absorb(const void* data, std::size_t len, std::uint64_t k0, std::uint64_t k1,
                    bool wide, int c_rounds, Rounds&& rounds) {
  State s{0x736f6d6570736575ULL ^ k0, 0x646f72616e646f6dULL ^ k1,
          0x6c7967656e657261ULL ^ k0, 0x7465646279746573ULL ^ k1};
  // Sets the 128-bit form apart from the first round on, so its h1 is not the siphash64 result.
  if (wide) s.v1 ^= 0xee;
  const auto* p = static_cast<const unsigned char*>(data);
  const std::size_t full = len & ~std::size_t{7};
  for (std::size_t i = 0; i < full; i += 8) {
    const std::uint64_t m = load_le64(p + i);
    s.v3 ^= m;
    rounds(s, c_rounds);
    s.v0 ^= m;
  }
  // Runs even when no bytes are left over, so the length is mixed in for empty messages and
  // multiples of 8 too.
  const std::uint64_t b = load_tail(p + full, len);
  s.v3 ^= b;
  rounds(s, c_rounds);
  s.v0 ^= b;
  return s;
}

inline void run_rounds(State& s, int n) {
  for (int i = 0; i < n; ++i) s.round();
}

}  // namespace

Hash128 siphash128(const void* data, std::size_t len, std::uint64_t k0, std::uint64_t k1,
                   int c_rounds, int d_rounds) {
  State s = absorb(data, len, k0, k1, true, c_rounds, run_rounds);
  s.v2 ^= 0xee;
  run_rounds(s, d_rounds);
  const std::uint64_t h1 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  s.v1 ^= 0xdd;
  run_rounds(s, d_rounds);
  const std::uint64_t h2 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  return {h1, h2};
}

std::uint64_t siphash64(const void* data, std::size_t len, std::uint64_t k0, std::uint64_t k1,
                        int c_rounds, int d_rounds) {
  State s = absorb(data, len, k0, k1, false, c_rounds, run_rounds);
  s.v2 ^= 0xff;
  run_rounds(s, d_rounds);
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

Hash128 siphash13_128(const void* data, std::size_t len, std::uint64_t k0, std::uint64_t k1) {
  // Same code as siphash128 with the round counts fixed, so the compiler
  // unrolls them; the tests check both give the same digests.
  State s = absorb(data, len, k0, k1, true, 1, [](State& st, int) { st.round(); });
  s.v2 ^= 0xee;
  s.round(); s.round(); s.round();
  const std::uint64_t h1 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  s.v1 ^= 0xdd;
  s.round(); s.round(); s.round();
  const std::uint64_t h2 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  return {h1, h2};
}

}  // namespace kelvaro::assets
