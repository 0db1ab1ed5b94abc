// The app scheme: kelvaro://localhost/<path> answered from the asset table
// by the shared web policy (framework/web_policy).
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <webkit2/webkit2.h>

#include "assets/asset_table.hpp"
#include "framework/web_policy.hpp"

namespace kelvaro::platform::gtk {

inline constexpr const char* kScheme = "kelvaro";
inline constexpr const char* kHost = "localhost";
// The origin of the app's own pages, as the shared web policy takes it and
// as the text every address on it starts with.
inline constexpr fw::web::Origin kAppOrigin{kScheme, kHost};
inline constexpr std::string_view kOrigin = "kelvaro://localhost";

// True when `uri` belongs to the app's own origin (fw::web::is_own_origin).
inline bool is_own_origin(std::string_view uri) { return fw::web::is_own_origin(uri, kAppOrigin); }

// Registers the scheme on `context` as secure and CORS-enabled, so the pages
// get local storage, the browser database and fetch of their own files.
// `table` and `on_fatal` (which receives an exception thrown while a request
// was answered) must outlive the context.
void register_app_scheme(WebKitWebContext* context, const assets::AssetTable& table,
                         const std::function<void(std::exception_ptr)>& on_fatal);

// The content filter that keeps every frame but a page's top frame off the
// app scheme: a load of a kelvaro: address made in a child frame (the
// frame's own page, a fetch or a post from it) is refused in the web
// process, before a body it carries is handed to the window's thread. The
// program's pages load nothing of their own in frames. Compiled into a store
// under `store_dir` on a thread of WebKit's (a few milliseconds); `done` is
// called on the main loop with the filter, which it then owns
// (webkit_user_content_filter_unref), or with nothing when it could not be
// compiled, which is logged: the scheme then still refuses those loads, only
// after their bodies have reached it. Not called once `cancellable` is
// cancelled.
void compile_frame_filter(const std::string& store_dir, GCancellable* cancellable,
                          std::function<void(WebKitUserContentFilter*)> done);

}  // namespace kelvaro::platform::gtk
