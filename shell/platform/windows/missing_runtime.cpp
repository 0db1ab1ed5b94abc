/*
 * Tells the user that the WebView2 runtime is missing and offers its download page. A task dialog
 * with a clickable link is tried first, and its callback opens the page in the default browser; if
 * that dialog cannot be shown, a message box gives the address as plain text. Both calls block
 * until the user closes the window.
 */
#include "platform/windows/missing_runtime.hpp"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

namespace kelvaro::win {
namespace {

HRESULT CALLBACK on_dialog(HWND, UINT note, WPARAM, LPARAM lparam, LONG_PTR) {
  if (note == TDN_HYPERLINK_CLICKED) {
    // Only the one link of the dialog is opened.
    const auto* href = reinterpret_cast<const wchar_t*>(lparam);
    if (href != nullptr && std::wstring(href) == kWebView2DownloadPage)
      ShellExecuteW(nullptr, L"open", kWebView2DownloadPage, nullptr, nullptr, SW_SHOWNORMAL);
  }
  // S_OK lets the dialog carry on as usual, so its OK button still closes it.
  return S_OK;
}

}  // namespace

void show_missing_runtime_dialog(HWND owner) {
  const std::wstring link = kWebView2DownloadPage;
  const std::wstring content =
      L"Could not find the WebView2 Runtime.\n\nMake sure it is installed or download it from <A HREF=\"" + link +
      L"\">" + link +
      L"</A>\n\nYou may have it installed on another user account, but it is not available for this one.";
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner;
  // Without TDF_ENABLE_HYPERLINKS the link markup would appear as text and on_dialog would get no
  // click.
  config.dwFlags = TDF_ENABLE_HYPERLINKS | TDF_ALLOW_DIALOG_CANCELLATION | TDF_SIZE_TO_CONTENT;
  config.dwCommonButtons = TDCBF_OK_BUTTON;
  config.pszWindowTitle = L"Error";
  config.pszMainIcon = TD_ERROR_ICON;
  config.pszContent = content.c_str();
  config.pfCallback = &on_dialog;
  int button = 0;
  if (FAILED(TaskDialogIndirect(&config, &button, nullptr, nullptr))) {
    // Without the task dialog (no common controls 6): a plain message box.
    std::wstring plain = L"Could not find the WebView2 Runtime.\n\nMake sure it is installed or download it from " +
                         link +
                         L"\n\nYou may have it installed on another user account, but it is not available for this one.";
    MessageBoxW(owner, plain.c_str(), L"Error", MB_OK | MB_ICONERROR);
  }
}

}  // namespace kelvaro::win
