// The serving rules written out step by step: each form built as a string,
// normalized and looked up by itself. The packed address table must answer
// every request exactly as this does (the serving tests and the fuzz target).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "assets/serve.hpp"

namespace kelvaro::assets::test {

inline std::optional<Response> serve_by_the_rules(const AssetTable& table, std::string_view url_path) {
  std::string_view raw = url_path.substr(0, url_path.find_first_of("?#"));
  if (!raw.empty() && raw.back() == '/') raw.remove_suffix(1);
  std::string path = percent_decode(raw);
  if (path.empty()) {
    path = "index.html";
  } else if (path.front() == '/') {
    path.erase(0, 1);
  }
  for (const std::string& t : {"/" + path, "/" + path + ".html", "/" + path + "/index.html", std::string("/index.html")}) {
    if (auto body = table.get(normalize_key(t))) return Response{200, content_type_for(path, *body), *body};
  }
  return std::nullopt;
}

}  // namespace kelvaro::assets::test
