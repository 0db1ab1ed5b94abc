// The app scheme: kelvaro://localhost/<path> answered from the asset table.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include <webkit2/webkit2.h>

#include "assets/asset_table.hpp"

namespace kelvaro::platform::gtk {

inline constexpr const char* kScheme = "kelvaro";
inline constexpr const char* kHost = "localhost";
// The origin of the app's own pages, and the address of a path on it.
inline constexpr std::string_view kOrigin = "kelvaro://localhost";

// True when `uri` belongs to the app's own origin (scheme and host exactly,
// no port, no user information).
bool is_own_origin(std::string_view uri);

// Registers the scheme on `context` as secure and CORS-enabled, so the pages
// get local storage, the browser database and fetch of their own files.
// `table` and `on_fatal` (which receives an exception thrown while a request
// was answered) must outlive the context.
void register_app_scheme(WebKitWebContext* context, const assets::AssetTable& table,
                         const std::function<void(std::exception_ptr)>& on_fatal);

}  // namespace kelvaro::platform::gtk
