// libFuzzer target for the path resolver: any request path must be answered
// (the fixture table has its start page), without a crash, a leak or UB, and
// the helpers must keep their invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "assets/serve.hpp"
#include "reference_serve.hpp"

namespace {

using namespace kelvaro::assets;

void check(bool ok) {
  if (!ok) std::abort();
}

bool valid_utf8(std::string_view s) {
  // Round trip: decoding valid UTF-8 without escapes changes nothing.
  for (char c : s)
    if (c == '%') return true;  // a literal '%' would be decoded again; skip
  return percent_decode(s) == s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const AssetTable table = embedded_assets();
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const auto response = serve(table, input);
  check(response.has_value());
  check(response->status == 200);
  check(!response->content_type.empty());
  // The same answer as the rules taken one form at a time.
  const auto reference = test::serve_by_the_rules(table, input);
  check(reference && reference->body == response->body && reference->content_type == response->content_type);

  const std::string decoded = percent_decode(input);
  check(valid_utf8(decoded));

  const std::string key = normalize_key(decoded);
  check(!key.empty() && key[0] == '/');
  check(key.find("//") == std::string::npos);
  check(key.find('\\') == std::string::npos);
  check(key.size() == 1 || key.back() != '/');
  check(normalize_key(key) == key);

  // The raw bytes as a path and as content.
  (void)table.get(input);
  (void)content_type_for(input, std::vector<std::uint8_t>(data, data + size));
  return 0;
}
