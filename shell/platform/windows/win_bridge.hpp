// The bridge on WebView2: the invoke object in every document of the app's
// origin (framework/web_policy's message script), and the page's messages
// taken by the shared policy and answered by posting a message back.
#pragma once

#include <string>

struct ICoreWebView2;

namespace kelvaro::win {

class WinRuntime;

// Installs the invoke object and takes the calls of `view`'s pages for the
// runtime's handler, as calls of the window `window_label`.
void install_bridge(ICoreWebView2* view, WinRuntime& runtime, const std::string& window_label);

}  // namespace kelvaro::win
