// The app's origin inside WebView2: http://kelvaro.localhost/<path> answered
// from the asset table (WebResourceRequested) by the shared web policy
// (framework/web_policy).
#pragma once

#include <string_view>

#include "framework/web_policy.hpp"

struct ICoreWebView2;
struct ICoreWebView2Environment;

namespace kelvaro::win {

class WinRuntime;

// The origin the app's pages are served on, as the shared web policy takes
// it, as the text every address on it starts with, and as WebView2's filter.
inline constexpr fw::web::Origin kAppOrigin{"http", "kelvaro.localhost"};
inline constexpr std::string_view kOrigin = "http://kelvaro.localhost";
inline constexpr const wchar_t* kAppFilter = L"http://kelvaro.localhost/*";

// Answers every request of `view` for the app's origin from the runtime's
// asset table; an exception while answering goes to the runtime's failure.
void serve_app_origin(ICoreWebView2* view, ICoreWebView2Environment* environment, WinRuntime& runtime);

}  // namespace kelvaro::win
