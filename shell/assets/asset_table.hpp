// The front end packed into the executable: a read-only table from URL path to
// brotli-compressed bytes, looked up through a perfect hash built at build time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvaro::assets {

struct Entry {
  std::string_view key;        // "/index.html", "/_next/static/chunks/x.js", ...
  const std::uint8_t* data;    // brotli-compressed bytes
  std::size_t size;
};

struct Displacement {
  std::uint32_t d1;
  std::uint32_t d2;
};

// One perfect-hash table over string keys (entries in slot order).
template <typename T>
struct PhfMap {
  const T* entries = nullptr;
  std::size_t entry_count = 0;
  const Displacement* disps = nullptr;
  std::size_t disp_count = 0;
  std::uint64_t hash_key = 0;
};

struct PageHashes {
  std::string_view page;
  const std::string_view* hashes;
  std::size_t count;
};

// The six-field value handed to the context: path table, displacements, hash
// key, global script-hash list, and the (empty) per-page hash table.
struct AssetTable {
  PhfMap<Entry> paths;
  const std::string_view* script_hashes = nullptr;  // sorted "'sha256-...'" texts
  std::size_t script_hash_count = 0;
  PhfMap<PageHashes> page_hashes;

  // Entry whose key matches exactly, or nullptr.
  const Entry* find(std::string_view key) const;
  // Decompressed bytes; absent for a missing key or a value that fails to decode.
  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const;
  // Every (key, compressed bytes) in table order.
  void iterate(const std::function<void(const Entry&)>& fn) const;
  // Global hashes followed by the page's own.
  std::vector<std::string_view> script_hashes_for(std::string_view page_key) const;
};

// The table generated from KELVARO_FRONTEND_DIR and linked into the program.
AssetTable embedded_assets();

// Brotli-decodes one value into a buffer whose initial capacity is `size`;
// absent when the bytes are not exactly one valid brotli stream.
std::optional<std::vector<std::uint8_t>> decompress(const std::uint8_t* data, std::size_t size);

}  // namespace kelvaro::assets
