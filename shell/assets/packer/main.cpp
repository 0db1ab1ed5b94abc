// kelvaro-pack: packs a built front end into the asset table's C++ source.
//
//   kelvaro-pack [--quality N] [--lgwin N] [--threads N] [--cache DIR | --no-cache]
//                <front-end dir> <output.cpp>
//
// The output is rewritten only when its content changes, so an unchanged
// front end costs no recompilation. Compressed values are cached by content
// in <output.cpp>.cache/ unless told otherwise.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "assets/packer/pack.hpp"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: kelvaro-pack [--quality N] [--lgwin N] [--threads N] [--cache DIR | --no-cache] "
               "<front-end dir> <output.cpp>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kelvaro::assets::pack;
  Options options;
  bool cache = true;
  std::string cache_dir;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--quality" || a == "--lgwin" || a == "--threads" || a == "--cache") {
      const char* v = value();
      if (!v) return usage();
      if (a == "--quality") options.quality = std::atoi(v);
      else if (a == "--lgwin") options.lgwin = std::atoi(v);
      else if (a == "--threads") options.threads = static_cast<unsigned>(std::atoi(v));
      else cache_dir = v;
    } else if (a == "--no-cache") {
      cache = false;
    } else if (a == "-h" || a == "--help") {
      usage();
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2 || options.quality < 0 || options.quality > 11 || options.lgwin < 10 ||
      options.lgwin > 24)
    return usage();
  const std::string& dir = positional[0];
  const std::string& out = positional[1];
  if (cache) options.cache_dir = cache_dir.empty() ? out + ".cache" : cache_dir;

  try {
    const auto start = std::chrono::steady_clock::now();
    const auto files = read_directory(dir);
    const Packed packed = pack(files, options);
    std::size_t compressed = 0;
    for (const auto& v : packed.values) compressed += v.size();
    const std::string source = emit_cpp(packed);
    // Check the result through the runtime's own lookup before writing it:
    // every file found, its bytes decoded back exactly.
    {
      const OwnedTable check(packed);
      for (const auto& f : files) {
        const auto bytes = check.table().get(f.key);
        if (!bytes || *bytes != f.bytes) throw std::runtime_error("self-check failed for " + f.key);
      }
    }
    const bool wrote = write_if_changed(out, source);
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "kelvaro-pack: %zu files, %zu scripts, %zu -> %zu bytes (q%d, %zu cached), %zu displacements, "
        "hash key 0x%016llx, all found; %s %s in %.2fs\n",
        packed.keys.size(), packed.script_hashes.size(), packed.raw_bytes, compressed, options.quality,
        packed.cache_hits, packed.disps.size(), static_cast<unsigned long long>(packed.hash_key),
        wrote ? "wrote" : "unchanged", out.c_str(), secs);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelvaro-pack: %s\n", e.what());
    return 1;
  }
}
