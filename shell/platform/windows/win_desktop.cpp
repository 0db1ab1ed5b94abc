#include "platform/windows/win_desktop.hpp"

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <WebView2.h>

#include <cwchar>
#include <iostream>
#include <optional>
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

// The request a navigation of the main frame (`frame` top) or of a frame in
// it (`frame` inner) makes. WebView2 tells the gesture, a redirect, and a
// reload or a step in the history; it does not tell a link from a script.
fw::web::NavigationRequest navigation_request(ICoreWebView2NavigationStartingEventArgs* args, std::string_view uri,
                                              fw::web::Frame frame) {
  fw::web::NavigationRequest r;
  r.uri = uri;
  r.frame = frame;
  BOOL gesture = FALSE, redirected = FALSE;
  args->get_IsUserInitiated(&gesture);
  args->get_IsRedirected(&redirected);
  r.user_gesture = gesture != FALSE;
  r.cause = fw::web::Cause::other;
  if (redirected) {
    r.cause = fw::web::Cause::redirect;
    return r;
  }
  ICoreWebView2NavigationStartingEventArgs3* args3 = nullptr;
  if (SUCCEEDED(args->QueryInterface(IID_ICoreWebView2NavigationStartingEventArgs3, reinterpret_cast<void**>(&args3))) &&
      args3 != nullptr) {
    COREWEBVIEW2_NAVIGATION_KIND kind = COREWEBVIEW2_NAVIGATION_KIND_NEW_DOCUMENT;
    if (SUCCEEDED(args3->get_NavigationKind(&kind))) {
      if (kind == COREWEBVIEW2_NAVIGATION_KIND_RELOAD) r.cause = fw::web::Cause::reload;
      if (kind == COREWEBVIEW2_NAVIGATION_KIND_BACK_OR_FORWARD) r.cause = fw::web::Cause::back_forward;
    }
    args3->Release();
  }
  return r;
}

ICoreWebView2NavigationStartingEventHandler* navigation_handler(const char* how, fw::web::Frame frame,
                                                               WinWindow& window) {
  return make_handler<ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                      ICoreWebView2NavigationStartingEventArgs*>(
      IID_ICoreWebView2NavigationStartingEventHandler,
      [how, frame, &window](ICoreWebView2* view, ICoreWebView2NavigationStartingEventArgs* args) -> HRESULT {
        CoText uri;
        args->get_Uri(uri.put());
        std::string target = narrow(uri.str());
        fw::web::NavigationRequest request = navigation_request(args, target, frame);
        if (!follow_or_hand_out(request, how)) {
          args->put_Cancel(TRUE);
          return S_OK;
        }
        // A route's payload file the top page was sent to (the router's
        // fallback when it could not fetch it) would show as text: the route's
        // page is loaded instead, from the window's message loop, outside
        // this event.
        if (std::optional<std::string> page = fw::web::page_instead(request, kAppOrigin)) {
          args->put_Cancel(TRUE);
          view->AddRef();
          window.post([held = Com<ICoreWebView2>(view), to = widen(*page)]() { held->Navigate(to.c_str()); });
        }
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

bool follow_or_hand_out(const fw::web::NavigationRequest& request, const char* how) {
  std::string why;
  switch (fw::web::navigation(request, kAppOrigin, &why)) {
    case fw::desktop::Address::stay: return true;
    case fw::desktop::Address::hand_out:
      open_externally(request.uri);
      return false;
    case fw::desktop::Address::refuse:
      std::cerr << fw::web::refused_navigation_line(how, request.uri, why) << std::endl;
      return false;
  }
  return false;
}

void keep_on_app_origin(ICoreWebView2* view, WinWindow& window) {
  EventRegistrationToken token{};
  auto* on_navigation = navigation_handler("navigation", fw::web::Frame::top, window);
  view->add_NavigationStarting(on_navigation, &token);
  on_navigation->Release();
  auto* on_frame = navigation_handler("frame navigation", fw::web::Frame::inner, window);
  view->add_FrameNavigationStarting(on_frame, &token);
  on_frame->Release();

  // window.open: another site goes to the default handler when the user
  // clicked for it (WebView2 has no popup blocker of its own); a page of the
  // app opens in a window of the web view's own, which has no bridge.
  auto* on_new_window = make_handler<ICoreWebView2NewWindowRequestedEventHandler, ICoreWebView2*,
                                     ICoreWebView2NewWindowRequestedEventArgs*>(
      IID_ICoreWebView2NewWindowRequestedEventHandler,
      [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) -> HRESULT {
        CoText uri;
        args->get_Uri(uri.put());
        std::string target = narrow(uri.str());
        if (!fw::web::is_own_origin(target, kAppOrigin)) {
          BOOL gesture = FALSE;
          args->get_IsUserInitiated(&gesture);
          follow_or_hand_out({target, fw::web::Frame::new_window, gesture != FALSE, fw::web::Cause::other},
                             "window.open");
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
