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
  std::size_t decoded_size;    // length of the file itself
};

// No file: an empty place in an address's list.
inline constexpr std::uint32_t kNoFile = 0xFFFFFFFFu;

// An address a request may name (a normalized key, with or without the
// ".html" or "/index.html" of its file) and the path-table slots of the files
// that answer it, in the order they are tried: the key itself, key + ".html",
// key + "/index.html". Built when packing, so a request costs one hash.
struct Address {
  std::string_view key;
  std::uint32_t files[3];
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
  // Every file key and every route form of a page, to the files answering it.
  PhfMap<Address> addresses;
  std::uint32_t start_page = kNoFile;  // slot of "/index.html"

  // Entry whose key matches exactly, or nullptr.
  const Entry* find(std::string_view key) const;
  // Address whose key matches exactly, or nullptr.
  const Address* find_address(std::string_view key) const;
  // Decompressed bytes; absent for a missing key or a value that fails to decode.
  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const;
  // Every (key, compressed bytes) in table order.
  void iterate(const std::function<void(const Entry&)>& fn) const;
  // Global hashes followed by the page's own.
  std::vector<std::string_view> script_hashes_for(std::string_view page_key) const;
};

// The table generated from KELVARO_FRONTEND_DIR and linked into the program.
AssetTable embedded_assets();

// Brotli-decodes one value of `size` bytes straight into a buffer of its
// `decoded_size`, in one step; absent when the bytes are not exactly one valid
// brotli stream of that length.
std::optional<std::vector<std::uint8_t>> decompress(const std::uint8_t* data, std::size_t size,
                                                    std::size_t decoded_size);
inline std::optional<std::vector<std::uint8_t>> decompress(const Entry& e) {
  return decompress(e.data, e.size, e.decoded_size);
}

}  // namespace kelvaro::assets
