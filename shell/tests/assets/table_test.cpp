// Packer + lookup: the fixture site packed at build time (generated source),
// and tables packed in memory, including one with deliberately corrupt values.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include <unistd.h>

#include "assets/asset_table.hpp"
#include "assets/packer/pack.hpp"
#include "assets/siphash.hpp"
#include "test_util.hpp"

namespace kelvaro::assets {
namespace {

using pack::InputFile;
using pack::OwnedTable;
using pack::Packed;
namespace fs = std::filesystem;

// Reads the fixture directory at run time, while the embedded table was generated from it during
// the build, so a stale generated source makes the comparisons fail.
std::vector<InputFile> fixture_files() { return pack::read_directory(test::fixture_site()); }

// Checks the two lookup steps apart: find returns the entry for a key, and get must also turn the
// stored value back into the file's exact bytes.
TEST(EmbeddedTable, EveryFixtureFileIsFoundWithItsBytes) {
  const AssetTable table = embedded_assets();
  const auto files = fixture_files();
  // Fixes the size of the fixture so that an empty or incomplete directory can't make the loop
  // below pass without testing anything.
  ASSERT_EQ(files.size(), 16u);
  EXPECT_EQ(table.paths.entry_count, files.size());
  for (const auto& f : files) {
    SCOPED_TRACE(f.key);
    const Entry* e = table.find(f.key);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->key, f.key);
    const auto bytes = table.get(f.key);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, f.bytes);
  }
}

// Keys start with "/" and hold raw UTF-8 and plain spaces, not percent-escapes, which is why a
// request has to be decoded before it is looked up.
TEST(EmbeddedTable, KeysHaveTheSpecifiedForm) {
  const AssetTable table = embedded_assets();
  std::set<std::string> keys;
  table.iterate([&](const Entry& e) { keys.insert(std::string(e.key)); });
  for (const char* k : {"/index.html", "/404.html", "/404/index.html", "/safar/tickets/index.html",
                        "/safar/tickets/index.txt", "/manifest.webmanifest", "/logo.svg",
                        "/brand-fonts/brand-fonts.css", "/_next/static/css/app.css",
                        "/_next/static/media/vazirmatn-s.p.woff2", "/راهنما.txt", "/read me.txt"}) {
    EXPECT_TRUE(keys.count(k)) << k;
  }
}

// Collects addresses rather than copies, so the comparison with entries + i shows that iterate
// hands out the array's own elements, in order.
TEST(EmbeddedTable, IterateYieldsEveryEntryOnceInSlotOrder) {
  const AssetTable table = embedded_assets();
  std::vector<const Entry*> seen;
  table.iterate([&](const Entry& e) { seen.push_back(&e); });
  ASSERT_EQ(seen.size(), table.paths.entry_count);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], table.paths.entries + i);
    // The perfect hash sends every key to its own slot.
    EXPECT_EQ(table.find(seen[i]->key), seen[i]);
  }
  // One displacement for each group of up to five keys, rounded up: 16 entries give (16 + 4) / 5 =
  // 4.
  EXPECT_EQ(table.paths.disp_count, (table.paths.entry_count + 4) / 5);
}

// The hash maps any string to some slot, so a miss is recognized by comparing the stored key. The
// match is exact: no slash is added or removed and case counts. "/" is absent as well, since
// mapping it to the start page is the job of serve.
TEST(EmbeddedTable, MissingKeysAreAbsent) {
  const AssetTable table = embedded_assets();
  for (const char* k : {"/nope.html", "", "/", "index.html", "/index.htm", "/index.html/", "/INDEX.html",
                        "/safar/tickets", "//index.html", "/_next"}) {
    EXPECT_EQ(table.find(k), nullptr) << k;
    EXPECT_FALSE(table.get(k).has_value()) << k;
  }
}

TEST(EmbeddedTable, ScriptHashes) {
  const AssetTable table = embedded_assets();
  ASSERT_EQ(table.script_hash_count, 3u);  // one per ".js" file
  std::vector<std::string_view> hashes(table.script_hashes, table.script_hashes + table.script_hash_count);
  EXPECT_TRUE(std::is_sorted(hashes.begin(), hashes.end()));
  for (auto h : hashes) {
    // Eight characters of prefix, 44 of base64 and the closing quote. A SHA-256 digest has 32
    // bytes, which base64 writes as 11 groups of four characters.
    EXPECT_EQ(h.size(), 8u + 44u + 1u);
    EXPECT_EQ(h.substr(0, 8), "'sha256-");
    EXPECT_EQ(h.back(), '\'');
  }
  // The two identical empty scripts give two equal entries.
  const std::string empty = "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='";
  EXPECT_EQ(std::count(hashes.begin(), hashes.end(), empty), 2);
  EXPECT_NE(std::find(hashes.begin(), hashes.end(),
                      pack::script_hash(test::fixture_bytes("/_next/static/chunks/main-3f2a.js"))),
            hashes.end());
  // The global list, then the page's own (none in this build).
  EXPECT_EQ(table.script_hashes_for("/index.html"), hashes);
  // A page the table doesn't know still gets the global list, not an empty one.
  EXPECT_EQ(table.script_hashes_for("/nope"), hashes);
  EXPECT_EQ(table.page_hashes.entry_count, 0u);
}

// Damages values in several ways after packing and expects get to report each as absent, so
// callers have a single failure case to handle.
TEST(PackedTable, CorruptValuesAreAbsentLikeMissingKeys) {
  Packed packed = pack::pack(fixture_files(), {.quality = 5});
  // Keys stand in slot order, so the position is searched for. The key must exist: for an unknown
  // one the result is keys.size(), one past the last value.
  auto slot_of = [&](std::string_view key) {
    return static_cast<std::size_t>(std::find(packed.keys.begin(), packed.keys.end(), key) - packed.keys.begin());
  };
  // Half a stream ends too early. The others test bytes that are no valid stream, extra bytes
  // after a complete one, and no bytes at all.
  auto& truncated = packed.values[slot_of("/safar/tickets/index.html")];
  truncated.resize(truncated.size() / 2);
  auto& garbage = packed.values[slot_of("/logo.svg")];
  std::fill(garbage.begin(), garbage.end(), 0xFF);
  packed.values[slot_of("/404.html")].push_back(0x00);  // trailing bytes after the stream
  packed.values[slot_of("/manifest.webmanifest")].clear();
  // Whole streams of another length than the file's: each other's values.
  std::swap(packed.values[slot_of("/safar/tickets/index.txt")], packed.values[slot_of("/read me.txt")]);
  const OwnedTable owned(std::move(packed));
  const AssetTable& table = owned.table();
  for (const char* k : {"/safar/tickets/index.html", "/logo.svg", "/404.html", "/manifest.webmanifest",
                        "/safar/tickets/index.txt", "/read me.txt"}) {
    // The entry itself is still found; the failure belongs to decoding. The two swapped values are
    // intact streams, so they are refused for not having the length expected of their entry.
    EXPECT_NE(table.find(k), nullptr) << k;
    EXPECT_FALSE(table.get(k).has_value()) << k;
  }
  // Damage stays local: neighbours of the corrupt entries still give their full contents.
  EXPECT_EQ(table.get("/index.html"), test::fixture_bytes("/index.html"));
  EXPECT_EQ(table.get("/404/index.html"), test::fixture_bytes("/404/index.html"));
}

TEST(PackedTable, LargeKeySetGetsAPerfectHash) {
  std::vector<InputFile> files;
  for (int i = 0; i < 800; ++i)
    files.push_back({"/_next/static/chunks/" + std::to_string(i * 7919) + "-page.js",
                     std::vector<std::uint8_t>(static_cast<std::size_t>(i % 17), static_cast<std::uint8_t>(i))});
  // The 800 files have lengths 0 to 16 and a fill byte that depends on i, so a lookup landing in
  // the wrong slot would mostly return visibly different bytes.
  const OwnedTable owned(pack::pack(files, {.quality = 1}));
  const AssetTable& t = owned.table();
  EXPECT_EQ(t.paths.entry_count, 800u);
  EXPECT_EQ(t.paths.disp_count, 160u);
  for (const auto& f : files) {
    ASSERT_NE(t.find(f.key), nullptr) << f.key;
    EXPECT_EQ(t.get(f.key), f.bytes);
  }
  // The names use multiples of 7919, so 1 is not among them although the key has the same shape as
  // the real ones.
  EXPECT_EQ(t.find("/_next/static/chunks/1-page.js"), nullptr);
  // Hashes are counted per file, not per distinct content: 48 of these scripts are empty (i = 0,
  // 17, up to 799) and each still adds an entry.
  EXPECT_EQ(t.script_hash_count, 800u);
}

TEST(PackedTable, SearchIsDeterministicAndRejectsDuplicates) {
  std::vector<std::string> storage;
  for (int i = 0; i < 300; ++i) storage.push_back("/k" + std::to_string(i));
  // The keys are views into storage, so they are made after it is filled; a later push_back could
  // move the strings and leave the views dangling.
  std::vector<std::string_view> keys(storage.begin(), storage.end());
  // Two runs over the same keys must agree, since otherwise the generated source would change from
  // build to build.
  const auto a = pack::generate(keys), b = pack::generate(keys);
  EXPECT_EQ(a.hash_key, b.hash_key);
  EXPECT_EQ(a.slots, b.slots);
  // Equal keys hash alike under any hash key, so no perfect hash exists for them. The generator
  // has to throw instead of searching on.
  keys.push_back("/k7");
  EXPECT_THROW(pack::generate(keys), std::invalid_argument);
}

// With no entries there is no slot to map a hash to, so both lookups must simply report absence.
// The emitted source uses a null pointer because C++ has no zero-length arrays.
TEST(PackedTable, EmptyDirectoryGivesAnEmptyTable) {
  const OwnedTable owned(pack::pack({}, {}));
  EXPECT_EQ(owned.table().find("/index.html"), nullptr);
  EXPECT_FALSE(owned.table().get("/").has_value());
  const std::string src = pack::emit_cpp(owned.packed());
  EXPECT_NE(src.find("t.paths.entries = nullptr;"), std::string::npos);
}

TEST(Packer, EmitsReproducibleSourceAndWritesOnlyChanges) {
  const auto files = fixture_files();
  // The process id in the name keeps test runs in parallel from sharing a directory. Removing it
  // first matters because a leftover table.cpp could make the first write report no change.
  const fs::path dir = fs::temp_directory_path() / ("kelvaro-pack-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  pack::Options opt{.quality = 9, .cache_dir = dir / "cache"};
  const std::string first = pack::emit_cpp(pack::pack(files, opt));
  // The first pack filled the cache, so this one must take each file from it, and the source
  // emitted from cached values must be identical.
  const Packed cached = pack::pack(files, opt);
  EXPECT_EQ(cached.cache_hits, files.size());
  EXPECT_EQ(pack::emit_cpp(cached), first);
  EXPECT_NE(first.find("AssetTable embedded_assets()"), std::string::npos);

  const fs::path out = dir / "table.cpp";
  EXPECT_TRUE(pack::write_if_changed(out, first));
  const auto stamp = fs::last_write_time(out);
  // Lets the clock move on, so that a rewrite would show as a different time stamp.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Unchanged content must leave the file's time untouched, because build tools that compare times
  // would otherwise recompile the table.
  EXPECT_FALSE(pack::write_if_changed(out, first));
  EXPECT_EQ(fs::last_write_time(out), stamp);
  EXPECT_TRUE(pack::write_if_changed(out, first + "// changed\n"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kelvaro::assets
