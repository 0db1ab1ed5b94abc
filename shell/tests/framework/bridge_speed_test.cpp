// How long reading a bridge message takes: a receipt of the largest size the
// bridge carries is read, and its bytes taken out, in a small fraction of a
// second, and the time grows with the text no faster than its length. The
// bounds are generous for a loaded machine; a reader that builds one JSON
// value per byte, or searches an object's members for every member, is far
// over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "framework/args.hpp"
#include "framework/bridge_message.hpp"

namespace kelvaro::fw {
namespace {

using Clock = std::chrono::steady_clock;

std::string print_message(std::size_t bytes) {
  std::string text = R"({"cmd":"print_raw","args":{"kind":"network","address":"127.0.0.1","data":[)";
  text.reserve(bytes * 4 + 200);
  for (std::size_t i = 0; i < bytes; ++i) {
    if (i != 0) text += ',';
    text += std::to_string((i * 37) % 256);
  }
  return text + R"(]},"key":"k","bytes":false})";
}

std::string wide_object_message(std::size_t members) {
  std::string text = R"({"cmd":"x","args":{)";
  for (std::size_t i = 0; i < members; ++i) {
    if (i != 0) text += ',';
    text += "\"m" + std::to_string(i) + "\":" + std::to_string(i % 100);
  }
  return text + R"(},"key":"k"})";
}

// The best of a few runs, in milliseconds: the machine's other work only
// ever adds time.
template <class F>
double best_ms(F&& f) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    auto start = Clock::now();
    f();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

TEST(BridgeSpeed, TheLargestReceiptIsReadAndDecodedQuickly) {
  std::string text = print_message(kMaxArrayLength);
  double ms = best_ms([&] {
    auto in = parse_bridge_message(text);
    ASSERT_TRUE(in);
    auto data = ArgReader(in->call).bytes("data");
    ASSERT_EQ(data.size(), kMaxArrayLength);
    EXPECT_EQ(data[kMaxArrayLength - 1], ((kMaxArrayLength - 1) * 37) % 256);
  });
  RecordProperty("ms_8MB", std::to_string(ms));
  EXPECT_LT(ms, 500.0);
}

TEST(BridgeSpeed, ANestedMessageIsRefusedWhereItPassesTheBound) {
  // Ten megabytes of "[": refused at once, not read to their end.
  const std::string nested(10'000'000, '[');
  double ms = best_ms([&] { EXPECT_FALSE(parse_bridge_message(nested)); });
  EXPECT_LT(ms, 100) << ms << " ms";
}

TEST(BridgeSpeed, TimeGrowsWithTheLengthOnly) {
  std::string small = print_message(1 << 20), large = print_message(8 << 20);
  double small_ms = best_ms([&] { ASSERT_TRUE(parse_bridge_message(small)); });
  double large_ms = best_ms([&] { ASSERT_TRUE(parse_bridge_message(large)); });
  // Linear: about 8 times; quadratic: about 64 times.
  EXPECT_LT(large_ms, 24 * std::max(small_ms, 1.0)) << small_ms << " ms, then " << large_ms << " ms";
}

TEST(BridgeSpeed, AnObjectOfManyMembersIsReadWithoutSearchingIt) {
  // Searching the members read so far for every new one takes minutes here.
  std::string text = wide_object_message(200000);
  double ms = best_ms([&] { ASSERT_TRUE(parse_bridge_message(text)); });
  EXPECT_LT(ms, 1500.0);
}

}  // namespace
}  // namespace kelvaro::fw
