/*
 * Checks the generated application context against fixed expected values and exercises the two
 * helpers that validate raw input, load_window_icon and parse_semver. The ApplicationContext tests
 * read one shared context, built on first use and const afterwards, so they can run in any order.
 * The icon test takes the embedded PNG from that context and damages copies of it, while the
 * version tests work on literals alone.
 */
#include "config/config.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace cfg = kelvaro::config;

namespace {

// The function-local static builds the context on the first call and hands the same object to
// later callers in this process.
const cfg::Context& context() {
  static const cfg::Context c = cfg::generate_application_context({});
  return c;
}

}  // namespace

TEST(ApplicationContext, Configuration) {
  const auto& c = context().config;
  EXPECT_EQ(c.product_name, "KelvaroTravelAgency");
  EXPECT_EQ(c.main_binary_name, "kelvaro-safar");
  EXPECT_EQ(c.version, "1.0.0");
  EXPECT_EQ(c.identifier, "ir.kelvaro.safar");
  EXPECT_EQ(c.frontend_dist, "../web-dist");
  EXPECT_EQ(c.icons, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png",
                                               "icons/128x128@2x.png", "icons/icon.ico"}));
  // Comparing the dumped text pins member order and spacing as well as the values.
  EXPECT_EQ(c.plugins.dump(), R"({"updater":{"endpoints":[],"pubkey":""}})");
  EXPECT_FALSE(c.csp.has_value());
  EXPECT_FALSE(c.with_global_api);
}

TEST(ApplicationContext, MainWindow) {
  const auto& windows = context().config.windows;
  ASSERT_EQ(windows.size(), 1u);
  const auto& w = windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_TRUE(w.create);
  EXPECT_EQ(w.url, "index.html");
  // The title is checked twice: first through code point escapes, which do not depend on how the
  // source file's encoding is read, then as typed text.
  EXPECT_EQ(w.title, "\u06A9\u0644\u0648\u0627\u0631\u0648 \u0622\u0698\u0627\u0646\u0633 "
                     "\u0645\u0633\u0627\u0641\u0631\u062A\u06CC");
  EXPECT_EQ(w.title, "کلوارو آژانس مسافرتی");
  EXPECT_EQ(w.width, 1366);
  EXPECT_EQ(w.height, 820);
  EXPECT_EQ(w.min_width, 1024);
  EXPECT_EQ(w.min_height, 640);
  // The operands are joined into one condition, so a single set member fails the check without
  // saying which one it was.
  EXPECT_FALSE(w.max_width || w.max_height || w.x || w.y || w.user_agent);
  EXPECT_TRUE(w.center);
  EXPECT_TRUE(w.maximized);
  EXPECT_TRUE(w.decorations);
  EXPECT_FALSE(w.zoom_hotkeys_enabled);
  EXPECT_TRUE(w.resizable && w.maximizable && w.minimizable && w.closable);
  EXPECT_TRUE(w.visible && w.focus && w.drag_drop_enabled);
  EXPECT_FALSE(w.fullscreen || w.transparent || w.incognito || w.always_on_top ||
               w.skip_taskbar || w.use_https_scheme || w.javascript_disabled);
}

TEST(ApplicationContext, PackageAssetsIconAndTables) {
  const auto& ctx = context();
  EXPECT_EQ(ctx.package.name, "KelvaroTravelAgency");
  EXPECT_EQ(ctx.package.version.major, 1u);
  EXPECT_EQ(ctx.package.version.minor, 0u);
  EXPECT_EQ(ctx.package.version.patch, 0u);
  EXPECT_EQ(ctx.package.version.pre, "");
  EXPECT_EQ(ctx.package.version.build, "");
  EXPECT_EQ(ctx.package.authors, "");
  EXPECT_EQ(ctx.package.description, "Kelvaro desktop shell");
  EXPECT_EQ(ctx.package.crate_name, "kelvaro-desktop");

  EXPECT_NE(ctx.assets, nullptr);
  // These are exact counts, so adding or dropping a manifest or an allowed entry means updating
  // the numbers here.
  EXPECT_EQ(ctx.authority.manifests.size(), 12u);
  EXPECT_EQ(ctx.authority.allowed.size(), 97u);

  // The 128 px PNG compiled into the program.
  ASSERT_TRUE(ctx.default_window_icon.has_value());
  const auto& png = *ctx.default_window_icon;
  // be32(20) reads up to index 23, so a shorter buffer has to stop the test here.
  ASSERT_GT(png.size(), 24u);
  auto be32 = [&](std::size_t i) {
    return (png[i] << 24) | (png[i + 1] << 16) | (png[i + 2] << 8) | png[i + 3];
  };
  // An 8-byte signature, a 4-byte chunk length and a 4-byte chunk type put the width at offset 16.
  // The bytes 0, 0, 0, 128 combine to 128.
  EXPECT_EQ(be32(16), 128);  // IHDR width
  EXPECT_EQ(be32(20), 128);  // IHDR height
}

TEST(ApplicationContext, WindowIconChecks) {
  const std::vector<std::uint8_t> good = *context().default_window_icon;
  EXPECT_EQ(cfg::load_window_icon(good), good);

  auto flipped = good;
  // A chunk's CRC covers its type and data, so one changed bit is enough to break the match.
  flipped[40] ^= 0x01;  // inside IDAT: its CRC no longer matches
  // A PNG ends in a 12-byte IEND chunk of length, type and CRC. Cutting 6 bytes removes the CRC
  // and half of the type.
  auto truncated = std::vector<std::uint8_t>(good.begin(), good.end() - 6);
  auto huge_length = good;
  // Bytes 8 to 11 hold the IHDR length in big-endian order. The usual 13 becomes 0x7F00000D, which
  // is 2130706445.
  huge_length[8] = 0x7F;  // IHDR claims more bytes than there are
  const std::vector<std::uint8_t> not_png = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};

  const std::vector<std::vector<std::uint8_t>> bad = {{}, not_png, flipped, truncated,
                                                      huge_length};
  for (std::size_t i = 0; i < bad.size(); ++i)
    EXPECT_THROW(cfg::load_window_icon(bad[i]), std::runtime_error) << "case " << i;
}

TEST(SemanticVersion, Parses) {
  auto v = cfg::parse_semver("1.0.0");
  EXPECT_EQ(v.major, 1u);
  EXPECT_EQ(v.minor, 0u);
  EXPECT_EQ(v.patch, 0u);
  EXPECT_TRUE(v.pre.empty());
  EXPECT_TRUE(v.build.empty());

  // The first hyphen opens the pre-release part and later ones belong to it, giving rc.1-x.
  // Leading zeros are kept in build metadata, though the same form is refused in a numeric
  // pre-release part.
  v = cfg::parse_semver("12.34.0-rc.1-x+build.007");
  EXPECT_EQ(v.major, 12u);
  EXPECT_EQ(v.minor, 34u);
  EXPECT_EQ(v.patch, 0u);
  EXPECT_EQ(v.pre, "rc.1-x");
  EXPECT_EQ(v.build, "build.007");
}

TEST(SemanticVersion, RejectsMalformedText) {
  // Besides wrong part counts and stray characters, the list covers leading zeros (01.0.0), empty
  // identifiers (a..b), a second plus sign and a number beyond 32 bits. Each must raise
  // std::invalid_argument; std::out_of_range would not satisfy the check.
  const char* bad[] = {"",           "1",         "1.0",        "1.0.0.0",
                       "01.0.0",     "1.00.0",    "a.b.c",      "1.0.x",
                       " 1.0.0",     "1.0.0 ",    "v1.0.0",     "1..0",
                       "1.0.0-",     "1.0.0+",    "1.0.0-01",   "1.0.0-a..b",
                       "1.0.0-al_ph", "1.0.0+b+c", "-1.0.0",     "99999999999.0.0"};
  for (const char* text : bad)
    EXPECT_THROW(cfg::parse_semver(text), std::invalid_argument) << '"' << text << '"';
}
