// SipHash: the published SipHash-2-4 reference values pin the shared code;
// OpenSSL's independent SipHash (whose round counts are parameters) checks
// both SipHash-2-4 and SipHash-1-3 over every message length 0..63.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <array>
#include <cstring>
#include <random>
#include <string>

#include "assets/siphash.hpp"

namespace kelvaro::assets {
namespace {

// The reference paper's key 00 01 .. 0f and messages 00 01 .. (len-1).
constexpr std::uint64_t kK0 = 0x0706050403020100ULL;
// Bytes 08 to 0f of the key read as a little-endian word. Together with kK0 this must stay equal
// to the byte key that openssl_siphash builds, or the comparisons would hash under different keys.
constexpr std::uint64_t kK1 = 0x0f0e0d0c0b0a0908ULL;

// Byte i has the value i, so one array serves all message lengths: a test passes the same pointer
// with a shorter length.
std::array<std::uint8_t, 64> message() {
  std::array<std::uint8_t, 64> m{};
  for (int i = 0; i < 64; ++i) m[i] = static_cast<std::uint8_t>(i);
  return m;
}

// Writes two lowercase digits per byte, high half first, in the form of the expected strings.
std::string hex(const std::uint8_t* p, std::size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    s.push_back(digits[p[i] >> 4]);
    s.push_back(digits[p[i] & 15]);
  }
  return s;
}

// The digest bytes: h1 then h2, each little-endian.
std::string digest_hex(Hash128 h) {
  // For the empty message under SipHash-2-4, h1 is 0xe6a825ba047f81a3, which comes out as a3 81 7f
  // 04 ba 25 a8 e6.
  std::uint8_t out[16];
  for (int i = 0; i < 8; ++i) {
    out[i] = static_cast<std::uint8_t>(h.h1 >> (8 * i));
    out[8 + i] = static_cast<std::uint8_t>(h.h2 >> (8 * i));
  }
  return hex(out, 16);
}

// Computes the same hash through OpenSSL and returns it as hex. The size argument is the digest
// length in bytes, 8 or 16, and c and d are the compression and finalization rounds.
std::string openssl_siphash(const std::uint8_t* msg, std::size_t len, std::size_t size, unsigned c,
                            unsigned d) {
  std::uint8_t key[16];
  for (int i = 0; i < 16; ++i) key[i] = static_cast<std::uint8_t>(i);
  EVP_MAC* mac = EVP_MAC_fetch(nullptr, "SIPHASH", nullptr);
  EXPECT_NE(mac, nullptr);
  EVP_MAC_CTX* ctx = EVP_MAC_CTX_new(mac);
  // The parameter array stores the addresses of size, c and d, so these must be modifiable
  // variables that live until the init call has read them. OSSL_PARAM_END marks the end of the
  // array.
  OSSL_PARAM params[] = {OSSL_PARAM_construct_size_t("size", &size),
                         OSSL_PARAM_construct_uint("c-rounds", &c),
                         OSSL_PARAM_construct_uint("d-rounds", &d), OSSL_PARAM_END};
  EXPECT_EQ(EVP_MAC_init(ctx, key, sizeof key, params), 1);
  EVP_MAC_update(ctx, msg, len);
  std::uint8_t out[16];
  // Set by EVP_MAC_final to the number of bytes produced, so an 8-byte digest becomes 16 hex
  // digits and the unused half of the buffer is left out.
  std::size_t outlen = 0;
  EVP_MAC_final(ctx, out, &outlen, sizeof out);
  EVP_MAC_CTX_free(ctx);
  EVP_MAC_free(mac);
  return hex(out, outlen);
}

// The 64-bit results are compared as integers, the 128-bit ones as digest bytes, so the latter
// also fix the order of h1 and h2.
TEST(SipHash, ReferenceVectors24) {
  const auto m = message();
  // SipHash-2-4, 64-bit output (the paper's appendix: 15-byte message).
  EXPECT_EQ(siphash64(m.data(), 0, kK0, kK1, 2, 4), 0x726fdb47dd0e0e31ULL);
  EXPECT_EQ(siphash64(m.data(), 1, kK0, kK1, 2, 4), 0x74f839c593dc67fdULL);
  EXPECT_EQ(siphash64(m.data(), 15, kK0, kK1, 2, 4), 0xa129ca6149be45e5ULL);
  // SipHash-2-4, 128-bit output (the reference implementation's vectors_sip128).
  EXPECT_EQ(digest_hex(siphash128(m.data(), 0, kK0, kK1, 2, 4)), "a3817f04ba25a8e66df67214c7550293");
  EXPECT_EQ(digest_hex(siphash128(m.data(), 1, kK0, kK1, 2, 4)), "da87c1d86b99af44347659119b22fc45");
}

TEST(SipHash, AgreesWithOpenSslForEveryLength) {
  const auto m = message();
  // SipHash consumes 8-byte words and puts the leftover bytes into a last block with the length.
  // Lengths 0 to 63 cover zero to seven whole words with each possible remainder.
  for (std::size_t len = 0; len < 64; ++len) {
    SCOPED_TRACE("length " + std::to_string(len));
    EXPECT_EQ(digest_hex(siphash128(m.data(), len, kK0, kK1, 2, 4)), openssl_siphash(m.data(), len, 16, 2, 4));
    EXPECT_EQ(digest_hex(siphash128(m.data(), len, kK0, kK1, 1, 3)), openssl_siphash(m.data(), len, 16, 1, 3));
    // Checks the dedicated 1-3 function separately from the generic one called with 1 and 3.
    EXPECT_EQ(digest_hex(siphash13_128(m.data(), len, kK0, kK1)), openssl_siphash(m.data(), len, 16, 1, 3));
    std::uint8_t le[8];
    // The 64-bit form needs its own check because SipHash sets up its state differently for
    // 128-bit output, so one is not a truncation of the other.
    const std::uint64_t h64 = siphash64(m.data(), len, kK0, kK1, 1, 3);
    for (int i = 0; i < 8; ++i) le[i] = static_cast<std::uint8_t>(h64 >> (8 * i));
    EXPECT_EQ(hex(le, 8), openssl_siphash(m.data(), len, 8, 1, 3));
  }
}

TEST(SipHash, PinnedVectors13) {
  // SipHash-1-3-128 with the reference key and messages (values from OpenSSL,
  // kept here so a regression shows without OpenSSL's help).
  const auto m = message();
  // Ties the constants below to OpenSSL: if this passes and the next line fails, the stored text
  // is what differs. The lengths pinned are 0, 15 (one word and seven bytes) and 63 (seven words
  // and seven bytes).
  EXPECT_EQ(digest_hex(siphash13_128(m.data(), 0, kK0, kK1)), openssl_siphash(m.data(), 0, 16, 1, 3));
  EXPECT_EQ(digest_hex(siphash13_128(m.data(), 0, kK0, kK1)), "e77ebcb22788a5befd62db6add303001");
  EXPECT_EQ(digest_hex(siphash13_128(m.data(), 15, kK0, kK1)), "c17e5505b2bd526c2921cdec1e7e0109");
  EXPECT_EQ(digest_hex(siphash13_128(m.data(), 63, kK0, kK1)), "4c5800e34efe426f079f6b0aa75260ad");
}

TEST(SipHash, FastPathMatchesGeneric) {
  // The fixed seed makes the data and keys the same in each run, so a failure can be repeated.
  std::mt19937_64 rng(42);
  std::vector<std::uint8_t> buf(300);
  for (auto& b : buf) b = static_cast<std::uint8_t>(rng());
  // Steps of 7 from 0 to 294 go through all remainders modulo 8 and reach messages longer than the
  // 63 bytes used above.
  for (std::size_t len = 0; len < buf.size(); len += 7) {
    const std::uint64_t k0 = rng(), k1 = rng();
    const Hash128 a = siphash13_128(buf.data(), len, k0, k1);
    const Hash128 b = siphash128(buf.data(), len, k0, k1, 1, 3);
    EXPECT_EQ(a.h1, b.h1);
    EXPECT_EQ(a.h2, b.h2);
  }
}

TEST(SipHash, PhfHashSplitsTheDigest) {
  const std::string_view key = "/index.html";
  const std::uint64_t hk = 0xe207de9eb6020399ULL;
  // The table's hash key is the second half of the SipHash key and the first half is zero;
  // phf_hash has to arrange them the same way.
  const Hash128 h = siphash13_128(key.data(), key.size(), 0, hk);
  const PhfHashes p = phf_hash(key, hk);
  // g is the upper half of h1, f1 its lower half and f2 the lower half of h2. Any other split
  // would send keys to different slots than the ones the table was packed for.
  EXPECT_EQ(p.g, static_cast<std::uint32_t>(h.h1 >> 32));
  EXPECT_EQ(p.f1, static_cast<std::uint32_t>(h.h1));
  EXPECT_EQ(p.f2, static_cast<std::uint32_t>(h.h2));
  // (d2 + f1*d1 + f2) wraps modulo 2^32.
  EXPECT_EQ(phf_displace(0xffffffffu, 1, 2, 3), 3u + 0xfffffffeu + 1u);
  // Arguments are f1, f2, d1, d2. Here 0x80000000 * 1 + 0x80000000 is exactly 2^32 and wraps to 0;
  // in the line above, 3 + 0xfffffffe + 1 wraps to 2.
  EXPECT_EQ(phf_displace(0x80000000u, 0x80000000u, 1, 0), 0u);
}

}  // namespace
}  // namespace kelvaro::assets
