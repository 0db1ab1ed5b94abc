// Build-time side of the asset table: read a front-end directory, compress,
// hash the scripts, search the perfect hash and emit the C++ source of
// `kelvaro::assets::embedded_assets()`. Also usable in memory (tests, bench).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_table.hpp"

namespace kelvaro::assets::pack {

// The first hash key tried; later ones follow a fixed sequence so builds are reproducible.
inline constexpr std::uint64_t kDefaultHashKey = 0xe207de9eb6020399ULL;
// Average keys per displacement bucket.
inline constexpr std::size_t kLambda = 5;

struct InputFile {
  std::string key;  // "/" + relative path with "/" separators
  std::vector<std::uint8_t> bytes;
};

// Every regular file under `dir` (following symlinks), sorted by key bytes.
// Throws std::runtime_error when `dir` is not a readable directory.
std::vector<InputFile> read_directory(const std::filesystem::path& dir);

struct PhfResult {
  std::uint64_t hash_key = 0;
  std::vector<Displacement> disps;
  std::vector<std::size_t> slots;  // slot -> index into the key list
};

// One hash-and-displace attempt with `hash_key`; absent when it fails.
std::optional<PhfResult> try_generate(const std::vector<std::string_view>& keys,
                                      std::uint64_t hash_key);
// Tries `first_key`, then fresh keys (a fixed sequence, so builds are
// reproducible) until the search succeeds. Throws std::invalid_argument on
// duplicate keys.
PhfResult generate(const std::vector<std::string_view>& keys,
                   std::uint64_t first_key = kDefaultHashKey);

// "'sha256-" + base64(SHA-256(bytes)) + "'".
std::string script_hash(const std::vector<std::uint8_t>& bytes);

// Brotli at `quality` with a window of at most `lgwin` bits (no larger than the
// file needs) and without literal context modeling, which decodes a quarter
// to a third faster for a few percent of size.
std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& bytes, int quality, int lgwin);

struct PackedAddress {
  std::string key;
  std::uint32_t files[3];  // slots, kNoFile when absent
};

// Every address a request may name, from the keys in slot order: each key,
// and each page's key without its ".html" or "/index.html" ("/" for
// "/index.html"), with the slots of the key, key + ".html" and
// key + "/index.html". Keys that are not in normalized form give none.
std::vector<PackedAddress> addresses_of(const std::vector<std::string>& keys);

struct Options {
  int quality = 11;          // brotli quality 0..11
  int lgwin = 22;            // brotli window bits
  unsigned threads = 0;      // 0: hardware concurrency
  std::filesystem::path cache_dir;  // empty: no cache of compressed values
  std::uint64_t first_hash_key = kDefaultHashKey;
};

struct Packed {
  std::uint64_t hash_key = 0;
  std::vector<Displacement> disps;
  std::vector<std::string> keys;                  // slot order
  std::vector<std::vector<std::uint8_t>> values;  // compressed, slot order
  std::vector<std::size_t> decoded_sizes;         // slot order
  std::vector<PackedAddress> addresses;           // address slot order
  std::vector<Displacement> address_disps;
  std::uint64_t address_hash_key = 0;
  std::uint32_t start_page = kNoFile;             // slot of "/index.html"
  std::vector<std::string> script_hashes;         // sorted, duplicates kept
  std::size_t raw_bytes = 0;
  std::size_t cache_hits = 0;
};

Packed pack(const std::vector<InputFile>& files, const Options& options);

// The generated translation unit.
std::string emit_cpp(const Packed& packed);

// Writes `content` to `path` only when the file does not already hold exactly
// it (through a temporary file and a rename). True when it wrote.
bool write_if_changed(const std::filesystem::path& path, std::string_view content);

// An AssetTable over a Packed held in memory. Neither copyable nor movable:
// the table points into the object.
class OwnedTable {
 public:
  explicit OwnedTable(Packed packed);
  OwnedTable(const OwnedTable&) = delete;
  OwnedTable& operator=(const OwnedTable&) = delete;

  const AssetTable& table() const { return table_; }
  const Packed& packed() const { return packed_; }

 private:
  Packed packed_;
  std::vector<Entry> entries_;
  std::vector<Address> addresses_;
  std::vector<std::string_view> hashes_;
  AssetTable table_;
};

}  // namespace kelvaro::assets::pack
