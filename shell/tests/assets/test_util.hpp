// Helpers shared by the asset tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kelvaro::assets::test {

// The path comes from a macro that the build must define.
inline std::filesystem::path fixture_site() { return KELVARO_FIXTURE_SITE; }

// Expects a non-empty key that starts with "/". A file that can't be opened gives an empty vector,
// not an error.
inline std::vector<std::uint8_t> fixture_bytes(const std::string& key) {
  // Without this cut the key would be an absolute path, and joining it would discard the fixture
  // directory.
  const std::string rel = key.substr(1);  // UTF-8
  // Going through u8string makes the path read the bytes as UTF-8 whatever the platform's native
  // encoding.
  std::ifstream in(fixture_site() / std::filesystem::path(std::u8string(rel.begin(), rel.end())), std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace kelvaro::assets::test
