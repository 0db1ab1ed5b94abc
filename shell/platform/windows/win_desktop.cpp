#include "platform/windows/win_desktop.hpp"

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <WebView2.h>

#include <cwchar>
#include <iostream>
#include <string>

#include "framework/desktop.hpp"
#include "framework/printable.hpp"
#include "framework/web_policy.hpp"
#include "platform/windows/com_handler.hpp"
#include "platform/windows/wide.hpp"
#include "platform/windows/win_runtime.hpp"
#include "platform/windows/win_scheme.hpp"
#include "platform/windows/win_window.hpp"

namespace kelvaro::win {
namespace {

// Hands an address to the system's default handler (browser, mail, phone).
void open_externally(std::string_view uri) {
  std::wstring w = widen(uri);
  ShellExecuteW(nullptr, L"open", w.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

ICoreWebView2NavigationStartingEventHandler* navigation_handler(const char* how) {
  return make_handler<ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                      ICoreWebView2NavigationStartingEventArgs*>(
      IID_ICoreWebView2NavigationStartingEventHandler,
      [how](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) -> HRESULT {
        CoText uri;
        args->get_Uri(uri.put());
        if (!follow_or_hand_out(narrow(uri.str()), how)) args->put_Cancel(TRUE);
        return S_OK;
      });
}

// The save dialog for one download, starting in the download folder with the
// page's name for the file; replacing a file needs consent. Cancelled, the
// download is.
void choose_destination(ICoreWebView2DownloadStartingEventArgs* args, HWND owner) {
  CoText suggested;
  args->get_ResultFilePath(suggested.put());
  std::wstring leaf = suggested.str();
  if (std::size_t slash = leaf.find_last_of(L"\\/"); slash != std::wstring::npos) leaf = leaf.substr(slash + 1);
  std::wstring name = widen(fw::desktop::safe_file_name(narrow(leaf)));
  std::wstring folder = widen(known_directory(fw::BaseDirectory::download, "").value_or(""));
  wchar_t file[32768] = {};
  wcsncpy(file, name.c_str(), 32767);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFile = file;
  ofn.nMaxFile = 32768;
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (GetSaveFileNameW(&ofn)) {
    args->put_ResultFilePath(file);
    args->put_Handled(TRUE);
  } else {
    args->put_Cancel(TRUE);
  }
}

}  // namespace

bool follow_or_hand_out(std::string_view uri, const char* how) {
  switch (fw::web::navigation(uri, kAppOrigin)) {
    case fw::desktop::Address::stay: return true;
    case fw::desktop::Address::hand_out:
      open_externally(uri);
      return false;
    case fw::desktop::Address::refuse:
      std::cerr << how << ": refused " << fw::printable(uri) << std::endl;
      return false;
  }
  return false;
}

void keep_on_app_origin(ICoreWebView2* view) {
  EventRegistrationToken token{};
  auto* on_navigation = navigation_handler("navigation");
  view->add_NavigationStarting(on_navigation, &token);
  on_navigation->Release();
  auto* on_frame = navigation_handler("frame navigation");
  view->add_FrameNavigationStarting(on_frame, &token);
  on_frame->Release();

  // window.open: another site goes to the default handler; a page of the app
  // opens in a window of the web view's own, which has no bridge.
  auto* on_new_window = make_handler<ICoreWebView2NewWindowRequestedEventHandler, ICoreWebView2*,
                                     ICoreWebView2NewWindowRequestedEventArgs*>(
      IID_ICoreWebView2NewWindowRequestedEventHandler,
      [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) -> HRESULT {
        CoText uri;
        args->get_Uri(uri.put());
        std::string target = narrow(uri.str());
        if (!fw::web::is_own_origin(target, kAppOrigin)) {
          follow_or_hand_out(target, "window.open");
          args->put_Handled(TRUE);
        }
        return S_OK;
      });
  view->add_NewWindowRequested(on_new_window, &token);
  on_new_window->Release();
}

void grant_notifications(ICoreWebView2* view) {
  auto* on_permission = make_handler<ICoreWebView2PermissionRequestedEventHandler, ICoreWebView2*,
                                     ICoreWebView2PermissionRequestedEventArgs*>(
      IID_ICoreWebView2PermissionRequestedEventHandler,
      [](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* args) -> HRESULT {
        COREWEBVIEW2_PERMISSION_KIND kind{};
        args->get_PermissionKind(&kind);
        if (kind != COREWEBVIEW2_PERMISSION_KIND_NOTIFICATIONS) return S_OK;
        CoText uri;
        args->get_Uri(uri.put());
        bool own = fw::web::is_own_origin(narrow(uri.str()), kAppOrigin);
        args->put_State(fw::desktop::may_notify(own) ? COREWEBVIEW2_PERMISSION_STATE_ALLOW
                                                     : COREWEBVIEW2_PERMISSION_STATE_DENY);
        return S_OK;
      });
  EventRegistrationToken token{};
  view->add_PermissionRequested(on_permission, &token);
  on_permission->Release();
}

void watch_downloads(ICoreWebView2* view, WinWindow& window) {
  auto view4 = Com<ICoreWebView2>(view).as<ICoreWebView2_4>(IID_ICoreWebView2_4);
  view->AddRef();  // the Com above took a reference it did not own
  if (!view4) return;
  auto* on_download = make_handler<ICoreWebView2DownloadStartingEventHandler, ICoreWebView2*,
                                   ICoreWebView2DownloadStartingEventArgs*>(
      IID_ICoreWebView2DownloadStartingEventHandler,
      [&window](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* args) -> HRESULT {
        Com<ICoreWebView2Deferral> deferral;
        if (FAILED(args->GetDeferral(deferral.put()))) return S_OK;
        args->AddRef();
        // The dialog runs from the window's message loop, outside this event.
        window.post([&window, args, deferral]() {
          choose_destination(args, window.hwnd());
          deferral->Complete();
          args->Release();
        });
        return S_OK;
      });
  EventRegistrationToken token{};
  view4->add_DownloadStarting(on_download, &token);
  on_download->Release();
}

}  // namespace kelvaro::win
