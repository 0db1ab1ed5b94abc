// How a request of the web view for the app scheme becomes a file of the table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <cstdint>

#include "assets/asset_table.hpp"

namespace kelvaro::assets {

struct Response {
  int status = 200;
  std::string content_type;
  std::vector<std::uint8_t> body;
};

// `url_path` is the request URL's path (no scheme/host; query and fragment are
// ignored if present). Absent only when even "/index.html" is missing.
std::optional<Response> serve(const AssetTable& table, std::string_view url_path);

// Exposed for tests and the fuzz target.
std::string percent_decode(std::string_view in);   // invalid UTF-8 -> U+FFFD
std::string normalize_key(std::string_view path);  // "/" + components joined by "/"
std::string content_type_for(std::string_view path, const std::vector<std::uint8_t>& body);

}  // namespace kelvaro::assets
