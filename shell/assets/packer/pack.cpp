#include "assets/packer/pack.hpp"

#include <brotli/encode.h>
#ifdef _WIN32
#include <windows.h>
#include <bcrypt.h>
#else
#include <openssl/evp.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "assets/serve.hpp"
#include "assets/siphash.hpp"

namespace kelvaro::assets::pack {
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + p.string());
  return bytes;
}

std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// SHA-256 of `bytes` into `digest`; returns the digest's length (32).
unsigned sha256(const std::vector<std::uint8_t>& bytes, unsigned char (&digest)[32]) {
#ifdef _WIN32
  BCRYPT_ALG_HANDLE alg = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  bool ok = BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&alg, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) &&
            BCRYPT_SUCCESS(BCryptCreateHash(alg, &hash, nullptr, 0, nullptr, 0, 0)) &&
            BCRYPT_SUCCESS(BCryptHashData(hash, const_cast<PUCHAR>(bytes.data()), static_cast<ULONG>(bytes.size()), 0)) &&
            BCRYPT_SUCCESS(BCryptFinishHash(hash, digest, sizeof digest, 0));
  if (hash != nullptr) BCryptDestroyHash(hash);
  if (alg != nullptr) BCryptCloseAlgorithmProvider(alg, 0);
  if (!ok) throw std::runtime_error("SHA-256 failed");
  return sizeof digest;
#else
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr);
  return len;
#endif
}

std::string sha256_hex(const std::vector<std::uint8_t>& bytes) {
  unsigned char digest[32];
  const unsigned len = sha256(bytes, digest);
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (unsigned i = 0; i < len; ++i) {
    s.push_back(hex[digest[i] >> 4]);
    s.push_back(hex[digest[i] & 15]);
  }
  return s;
}

// A C++ string-literal body for arbitrary bytes (3-digit octal escapes, so an
// escape never swallows the character after it).
void append_escaped(std::string& out, const std::uint8_t* p, std::size_t n) {
  static const char* oct = "01234567";
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t b = p[i];
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
      out.push_back(static_cast<char>(b));
    } else {
      out.push_back('\\');
      out.push_back(oct[b >> 6]);
      out.push_back(oct[(b >> 3) & 7]);
      out.push_back(oct[b & 7]);
    }
  }
}

std::string hex64(std::uint64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%016llxULL", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

std::vector<InputFile> read_directory(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw std::runtime_error("not a directory: " + dir.string());
  std::vector<InputFile> files;
  for (fs::recursive_directory_iterator it(dir, fs::directory_options::follow_directory_symlink), end;
       it != end; ++it) {
    if (!it->is_regular_file()) continue;
    const fs::path rel = fs::relative(it->path(), dir);
    // Keys are UTF-8 whatever the system's code page.
    const std::u8string key = rel.generic_u8string();
    files.push_back({"/" + std::string(key.begin(), key.end()), read_file(it->path())});
  }
  std::sort(files.begin(), files.end(),
            [](const InputFile& a, const InputFile& b) { return a.key < b.key; });
  return files;
}

std::optional<PhfResult> try_generate(const std::vector<std::string_view>& keys,
                                      std::uint64_t hash_key) {
  const std::size_t n = keys.size();
  PhfResult result;
  result.hash_key = hash_key;
  if (n == 0) return result;
  const std::size_t bucket_count = (n + kLambda - 1) / kLambda;
  std::vector<PhfHashes> hashes(n);
  std::vector<std::vector<std::size_t>> buckets(bucket_count);
  for (std::size_t i = 0; i < n; ++i) {
    hashes[i] = phf_hash(keys[i], hash_key);
    buckets[hashes[i].g % bucket_count].push_back(i);
  }
  std::vector<std::size_t> order(bucket_count);
  std::iota(order.begin(), order.end(), 0);
  // Largest buckets first; ties by index, so the result is deterministic.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return buckets[a].size() > buckets[b].size();
  });

  constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);
  result.disps.assign(bucket_count, Displacement{0, 0});
  result.slots.assign(n, kEmpty);
  std::vector<std::uint64_t> tried(n, 0);  // generation mark per slot
  std::uint64_t generation = 0;
  std::vector<std::pair<std::size_t, std::size_t>> placing;  // (slot, key)

  for (std::size_t b : order) {
    const auto& bucket = buckets[b];
    if (bucket.empty()) continue;
    bool placed = false;
    for (std::uint32_t d1 = 0; d1 < n && !placed; ++d1) {
      for (std::uint32_t d2 = 0; d2 < n && !placed; ++d2) {
        ++generation;
        placing.clear();
        bool ok = true;
        for (std::size_t k : bucket) {
          const std::size_t slot = phf_displace(hashes[k].f1, hashes[k].f2, d1, d2) % n;
          if (result.slots[slot] != kEmpty || tried[slot] == generation) {
            ok = false;
            break;
          }
          tried[slot] = generation;
          placing.emplace_back(slot, k);
        }
        if (!ok) continue;
        result.disps[b] = Displacement{d1, d2};
        for (auto [slot, k] : placing) result.slots[slot] = k;
        placed = true;
      }
    }
    if (!placed) return std::nullopt;
  }
  return result;
}

PhfResult generate(const std::vector<std::string_view>& keys, std::uint64_t first_key) {
  {
    std::vector<std::string_view> sorted(keys);
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
      throw std::invalid_argument("duplicate key in the asset table");
  }
  std::uint64_t key = first_key;
  std::uint64_t state = first_key;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (auto r = try_generate(keys, key)) return *r;
    key = splitmix64(state);  // a fresh hash key
  }
  throw std::runtime_error("no perfect hash found");
}

std::string script_hash(const std::vector<std::uint8_t>& bytes) {
  unsigned char digest[32];
  const unsigned len = sha256(bytes, digest);
  // Base64 with padding.
  static const char* b64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (unsigned i = 0; i < len; i += 3) {
    const unsigned n = std::min(3u, len - i);
    std::uint32_t v = static_cast<std::uint32_t>(digest[i]) << 16;
    if (n > 1) v |= static_cast<std::uint32_t>(digest[i + 1]) << 8;
    if (n > 2) v |= digest[i + 2];
    out += b64[(v >> 18) & 63];
    out += b64[(v >> 12) & 63];
    out += n > 1 ? b64[(v >> 6) & 63] : '=';
    out += n > 2 ? b64[v & 63] : '=';
  }
  return "'sha256-" + out + "'";
}

std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& bytes, int quality, int lgwin) {
  // The smallest window that holds the whole file: the decoder's ring buffer
  // is no larger than the file, and the output is the same.
  int window = BROTLI_MIN_WINDOW_BITS;
  while (window < lgwin && (std::size_t{1} << window) - 16 < bytes.size()) ++window;
  std::unique_ptr<BrotliEncoderState, void (*)(BrotliEncoderState*)> enc(
      BrotliEncoderCreateInstance(nullptr, nullptr, nullptr), BrotliEncoderDestroyInstance);
  if (!enc) throw std::runtime_error("brotli compression failed");
  BrotliEncoderSetParameter(enc.get(), BROTLI_PARAM_QUALITY, static_cast<std::uint32_t>(quality));
  BrotliEncoderSetParameter(enc.get(), BROTLI_PARAM_LGWIN, static_cast<std::uint32_t>(window));
  BrotliEncoderSetParameter(enc.get(), BROTLI_PARAM_SIZE_HINT, static_cast<std::uint32_t>(
                                           std::min<std::size_t>(bytes.size(), 1u << 30)));
  BrotliEncoderSetParameter(enc.get(), BROTLI_PARAM_DISABLE_LITERAL_CONTEXT_MODELING, 1);
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(bytes.size()));
  if (out.size() < bytes.size() + 1024) out.resize(bytes.size() + 1024);
  std::size_t avail_in = bytes.size(), avail_out = out.size();
  const std::uint8_t* next_in = bytes.data();
  std::uint8_t* next_out = out.data();
  if (!BrotliEncoderCompressStream(enc.get(), BROTLI_OPERATION_FINISH, &avail_in, &next_in, &avail_out,
                                   &next_out, nullptr) ||
      !BrotliEncoderIsFinished(enc.get()))
    throw std::runtime_error("brotli compression failed");
  out.resize(static_cast<std::size_t>(next_out - out.data()));
  return out;
}

std::vector<PackedAddress> addresses_of(const std::vector<std::string>& keys) {
  std::map<std::string_view, std::uint32_t> slot_of;
  for (std::size_t i = 0; i < keys.size(); ++i) slot_of.emplace(keys[i], static_cast<std::uint32_t>(i));
  auto slot = [&](const std::string& key) {
    const auto it = slot_of.find(key);
    return it == slot_of.end() ? kNoFile : it->second;
  };
  auto ends_with = [](std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
  };
  std::set<std::string> names;
  for (const auto& k : keys) {
    names.insert(k);
    if (ends_with(k, "/index.html")) names.insert(k.size() == 11 ? "/" : k.substr(0, k.size() - 11));
    if (ends_with(k, ".html")) names.insert(k.substr(0, k.size() - 5));
  }
  std::vector<PackedAddress> out;
  for (const auto& name : names) {
    // Only what a request can become after normalization.
    if (name.empty() || normalize_key(name) != name) continue;
    out.push_back({name, {slot(name), slot(name + ".html"), slot(name == "/" ? "/index.html" : name + "/index.html")}});
  }
  return out;
}

Packed pack(const std::vector<InputFile>& files, const Options& options) {
  Packed packed;
  std::vector<std::string_view> keys;
  keys.reserve(files.size());
  for (const auto& f : files) {
    keys.push_back(f.key);
    packed.raw_bytes += f.bytes.size();
  }
  // Perfect hash first: it throws on duplicates before any slow work.
  PhfResult phf = generate(keys, options.first_hash_key);

  // Compress on every core, reusing the cache of earlier runs.
  std::vector<std::vector<std::uint8_t>> compressed(files.size());
  std::vector<std::string> cache_names(files.size());
  const bool use_cache = !options.cache_dir.empty();
  if (use_cache) fs::create_directories(options.cache_dir);
  std::atomic<std::size_t> next{0}, hits{0};
  std::mutex error_mutex;
  std::string error;
  auto worker = [&] {
    for (std::size_t i; (i = next++) < files.size();) {
      try {
        if (use_cache) {
          // "-f": the fitted window without literal context modeling.
          cache_names[i] = sha256_hex(files[i].bytes) + "-q" + std::to_string(options.quality) + "-w" +
                           std::to_string(options.lgwin) + "-f.br";
          const fs::path cached = options.cache_dir / cache_names[i];
          std::error_code ec;
          if (fs::is_regular_file(cached, ec)) {
            auto bytes = read_file(cached);
            auto check = decompress(bytes.data(), bytes.size(), files[i].bytes.size());
            if (check && *check == files[i].bytes) {
              compressed[i] = std::move(bytes);
              ++hits;
              continue;
            }
          }
        }
        compressed[i] = compress(files[i].bytes, options.quality, options.lgwin);
        if (use_cache) {
          const fs::path cached = options.cache_dir / cache_names[i];
          const fs::path tmp = cached.string() + ".tmp" + std::to_string(i);
          {
            std::ofstream out(tmp, std::ios::binary);
            out.write(reinterpret_cast<const char*>(compressed[i].data()),
                      static_cast<std::streamsize>(compressed[i].size()));
          }
          std::error_code ec;
          fs::rename(tmp, cached, ec);
        }
      } catch (const std::exception& e) {
        std::lock_guard lock(error_mutex);
        error = e.what();
      }
    }
  };
  unsigned threads = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(files.size(), 1)));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  if (!error.empty()) throw std::runtime_error(error);
  packed.cache_hits = hits;

  // Drop cache files no longer used by this file set.
  if (use_cache) {
    std::set<std::string> used(cache_names.begin(), cache_names.end());
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(options.cache_dir, ec)) {
      const std::string name = e.path().filename().string();
      // Only our own files: 64 hex digits of content hash, then "-q..-w...br".
      const bool ours = name.size() > 67 && name.compare(name.size() - 3, 3, ".br") == 0 &&
                        name.find_first_not_of("0123456789abcdef") == 64 && name[64] == '-';
      if (ours && !used.count(name)) fs::remove(e.path(), ec);
    }
  }

  packed.hash_key = phf.hash_key;
  packed.disps = std::move(phf.disps);
  for (std::size_t slot = 0; slot < phf.slots.size(); ++slot) {
    const std::size_t i = phf.slots[slot];
    packed.keys.push_back(files[i].key);
    packed.values.push_back(std::move(compressed[i]));
    packed.decoded_sizes.push_back(files[i].bytes.size());
    if (files[i].key == "/index.html") packed.start_page = static_cast<std::uint32_t>(slot);
  }
  // The addresses, with a perfect hash of their own.
  std::vector<PackedAddress> addresses = addresses_of(packed.keys);
  std::vector<std::string_view> address_keys;
  for (const auto& a : addresses) address_keys.push_back(a.key);
  PhfResult address_phf = generate(address_keys, options.first_hash_key);
  packed.address_hash_key = address_phf.hash_key;
  packed.address_disps = std::move(address_phf.disps);
  for (std::size_t i : address_phf.slots) packed.addresses.push_back(std::move(addresses[i]));
  for (const auto& f : files) {
    const auto& k = f.key;
    if (k.size() >= 3 && k.compare(k.size() - 3, 3, ".js") == 0) packed.script_hashes.push_back(script_hash(f.bytes));
  }
  std::sort(packed.script_hashes.begin(), packed.script_hashes.end());
  return packed;
}

std::string emit_cpp(const Packed& p) {
  std::size_t total = 0;
  for (const auto& v : p.values) total += v.size();
  std::string out;
  out.reserve(total * 3 + p.keys.size() * 96 + 4096);
  std::size_t decoded = 0;
  for (std::size_t d : p.decoded_sizes) decoded += d;
  // The build reads the sizes from this first line.
  out += "// Generated by kelvaro-pack: the asset table of " + std::to_string(p.keys.size()) + " files, " +
         std::to_string(total) + " bytes compressed (" + std::to_string(decoded) + " decoded). Do not edit.\n";
  out += "#include \"assets/asset_table.hpp\"\n\nnamespace kelvaro::assets {\nnamespace {\n\n";

  // The compressed values, back to back in slot order, as one string literal.
  out += "alignas(16) const unsigned char kBlob[" + std::to_string(total + 1) + "] =\n";
  std::vector<std::size_t> offsets;
  std::size_t offset = 0;
  constexpr std::size_t kChunk = 40;  // input bytes per source line
  for (const auto& v : p.values) {
    offsets.push_back(offset);
    offset += v.size();
    for (std::size_t i = 0; i < v.size(); i += kChunk) {
      out += "\"";
      append_escaped(out, v.data() + i, std::min(kChunk, v.size() - i));
      out += "\"\n";
    }
  }
  out += "\"\";\n\n";

  if (!p.keys.empty()) {
    out += "constexpr Entry kEntries[" + std::to_string(p.keys.size()) + "] = {\n";
    for (std::size_t i = 0; i < p.keys.size(); ++i) {
      out += "    {std::string_view(\"";
      append_escaped(out, reinterpret_cast<const std::uint8_t*>(p.keys[i].data()), p.keys[i].size());
      out += "\", " + std::to_string(p.keys[i].size()) + "), kBlob + " + std::to_string(offsets[i]) + ", " +
             std::to_string(p.values[i].size()) + ", " + std::to_string(p.decoded_sizes[i]) + "},\n";
    }
    out += "};\n\n";
  }
  auto emit_disps = [&out](const char* name, const std::vector<Displacement>& disps) {
    if (disps.empty()) return;
    out += "constexpr Displacement " + std::string(name) + "[" + std::to_string(disps.size()) + "] = {\n";
    for (const auto& d : disps) out += "    {" + std::to_string(d.d1) + "u, " + std::to_string(d.d2) + "u},\n";
    out += "};\n\n";
  };
  emit_disps("kDisps", p.disps);
  auto slot_text = [](std::uint32_t s) { return s == kNoFile ? std::string("kNoFile") : std::to_string(s) + "u"; };
  if (!p.addresses.empty()) {
    out += "constexpr Address kAddresses[" + std::to_string(p.addresses.size()) + "] = {\n";
    for (const auto& a : p.addresses) {
      out += "    {std::string_view(\"";
      append_escaped(out, reinterpret_cast<const std::uint8_t*>(a.key.data()), a.key.size());
      out += "\", " + std::to_string(a.key.size()) + "), {" + slot_text(a.files[0]) + ", " + slot_text(a.files[1]) +
             ", " + slot_text(a.files[2]) + "}},\n";
    }
    out += "};\n\n";
  }
  emit_disps("kAddressDisps", p.address_disps);
  if (!p.script_hashes.empty()) {
    out += "constexpr std::string_view kScriptHashes[" + std::to_string(p.script_hashes.size()) + "] = {\n";
    for (const auto& h : p.script_hashes) out += "    \"" + h + "\",\n";
    out += "};\n\n";
  }
  out += "}  // namespace\n\n";
  out += "AssetTable embedded_assets() {\n  AssetTable t;\n";
  out += "  t.paths.entries = " + std::string(p.keys.empty() ? "nullptr" : "kEntries") + ";\n";
  out += "  t.paths.entry_count = " + std::to_string(p.keys.size()) + ";\n";
  out += "  t.paths.disps = " + std::string(p.disps.empty() ? "nullptr" : "kDisps") + ";\n";
  out += "  t.paths.disp_count = " + std::to_string(p.disps.size()) + ";\n";
  out += "  t.paths.hash_key = " + hex64(p.hash_key) + ";\n";
  out += "  t.script_hashes = " + std::string(p.script_hashes.empty() ? "nullptr" : "kScriptHashes") + ";\n";
  out += "  t.script_hash_count = " + std::to_string(p.script_hashes.size()) + ";\n";
  out += "  // The per-page script-hash table is empty in this build.\n";
  out += "  t.page_hashes.hash_key = " + hex64(p.hash_key) + ";\n";
  out += "  t.addresses.entries = " + std::string(p.addresses.empty() ? "nullptr" : "kAddresses") + ";\n";
  out += "  t.addresses.entry_count = " + std::to_string(p.addresses.size()) + ";\n";
  out += "  t.addresses.disps = " + std::string(p.address_disps.empty() ? "nullptr" : "kAddressDisps") + ";\n";
  out += "  t.addresses.disp_count = " + std::to_string(p.address_disps.size()) + ";\n";
  out += "  t.addresses.hash_key = " + hex64(p.address_hash_key) + ";\n";
  out += "  t.start_page = " + slot_text(p.start_page) + ";\n";
  out += "  return t;\n}\n\n}  // namespace kelvaro::assets\n";
  return out;
}

bool write_if_changed(const fs::path& path, std::string_view content) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::string existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (existing == content) return false;
    }
  }
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  fs::rename(tmp, path);
  return true;
}

OwnedTable::OwnedTable(Packed packed) : packed_(std::move(packed)) {
  for (std::size_t i = 0; i < packed_.keys.size(); ++i)
    entries_.push_back(
        {packed_.keys[i], packed_.values[i].data(), packed_.values[i].size(), packed_.decoded_sizes[i]});
  for (const auto& a : packed_.addresses) addresses_.push_back({a.key, {a.files[0], a.files[1], a.files[2]}});
  for (const auto& h : packed_.script_hashes) hashes_.push_back(h);
  table_.paths = {entries_.data(), entries_.size(), packed_.disps.data(), packed_.disps.size(),
                  packed_.hash_key};
  table_.script_hashes = hashes_.data();
  table_.script_hash_count = hashes_.size();
  table_.page_hashes.hash_key = packed_.hash_key;
  table_.addresses = {addresses_.data(), addresses_.size(), packed_.address_disps.data(),
                      packed_.address_disps.size(), packed_.address_hash_key};
  table_.start_page = packed_.start_page;
}

}  // namespace kelvaro::assets::pack
