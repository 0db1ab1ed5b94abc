#include "assets/asset_table.hpp"

#include <brotli/decode.h>

#include <cstring>
#include <memory>

#include "assets/siphash.hpp"

namespace kelvaro::assets {
namespace {

// The one candidate slot of `key` in a perfect-hash map, or nullptr.
template <typename T, typename KeyOf>
const T* phf_candidate(const PhfMap<T>& map, std::string_view key, KeyOf key_of) {
  if (map.entry_count == 0 || map.disp_count == 0) return nullptr;
  const PhfHashes h = phf_hash(key, map.hash_key);
  // 32-bit remainders: the counts are far below 2^32 and the division is cheaper.
  const Displacement& d = map.disps[h.g % static_cast<std::uint32_t>(map.disp_count)];
  const T& candidate =
      map.entries[phf_displace(h.f1, h.f2, d.d1, d.d2) % static_cast<std::uint32_t>(map.entry_count)];
  const std::string_view ck = key_of(candidate);
  if (ck.size() != key.size() || std::memcmp(ck.data(), key.data(), key.size()) != 0) return nullptr;
  return &candidate;
}

}  // namespace

const Entry* AssetTable::find(std::string_view key) const {
  return phf_candidate(paths, key, [](const Entry& e) { return e.key; });
}

const Address* AssetTable::find_address(std::string_view key) const {
  return phf_candidate(addresses, key, [](const Address& a) { return a.key; });
}

std::optional<std::vector<std::uint8_t>> decompress(const std::uint8_t* data, std::size_t size,
                                                    std::size_t decoded_size) {
  std::unique_ptr<BrotliDecoderState, void (*)(BrotliDecoderState*)> dec(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
  if (!dec) return std::nullopt;
  std::vector<std::uint8_t> out(decoded_size);
  std::size_t avail_in = size;
  const std::uint8_t* next_in = data;
  std::size_t avail_out = decoded_size;
  std::uint8_t* next_out = out.data();
  // One call: the buffer holds the whole file, so anything but a finished
  // stream that used every input byte and filled the buffer exactly (more
  // output wanted, input cut short, trailing bytes, a shorter file) is corrupt.
  const BrotliDecoderResult r =
      BrotliDecoderDecompressStream(dec.get(), &avail_in, &next_in, &avail_out, &next_out, nullptr);
  if (r != BROTLI_DECODER_RESULT_SUCCESS || avail_in != 0 || avail_out != 0) return std::nullopt;
  return out;
}

std::optional<std::vector<std::uint8_t>> AssetTable::get(std::string_view key) const {
  const Entry* e = find(key);
  if (e == nullptr) return std::nullopt;
  return decompress(*e);
}

void AssetTable::iterate(const std::function<void(const Entry&)>& fn) const {
  for (std::size_t i = 0; i < paths.entry_count; ++i) fn(paths.entries[i]);
}

std::vector<std::string_view> AssetTable::script_hashes_for(std::string_view page_key) const {
  std::vector<std::string_view> out(script_hashes, script_hashes + script_hash_count);
  if (const PageHashes* p =
          phf_candidate(page_hashes, page_key, [](const PageHashes& ph) { return ph.page; })) {
    out.insert(out.end(), p->hashes, p->hashes + p->count);
  }
  return out;
}

}  // namespace kelvaro::assets
