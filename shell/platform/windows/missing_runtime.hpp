// The dialog shown when no WebView2 runtime is installed.
#pragma once

#include <windows.h>

namespace kelvaro::win {

inline constexpr const wchar_t* kWebView2DownloadPage =
    L"https://developer.microsoft.com/en-us/microsoft-edge/webview2/";

// What web-view creation fails with after the dialog was closed.
inline constexpr const char* kMissingRuntimeError = "Could not find the webview runtime, make sure it is installed";

// The "Error" task dialog: the runtime could not be found, where to download
// it (a link that opens in the default browser), and that an installation
// for another user does not count. Returns when the user closed it.
void show_missing_runtime_dialog(HWND owner);

}  // namespace kelvaro::win
