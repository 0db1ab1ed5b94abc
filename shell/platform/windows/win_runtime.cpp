#include "platform/windows/win_runtime.hpp"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <WebView2.h>

#include <filesystem>
#include <iostream>

#include "config/config.hpp"
#include "framework/error.hpp"
#include "framework/printable.hpp"
#include "framework/process_info.hpp"
#include "platform/windows/com_handler.hpp"
#include "platform/windows/missing_runtime.hpp"
#include "platform/windows/wide.hpp"

namespace kelvaro::win {
namespace {

constexpr UINT kRunLater = WM_APP + 1;

using fw::printable;

std::string hresult_text(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
  std::string message = system_message(static_cast<unsigned long>(hr));
  return message.empty() ? std::string(code) : message + " (" + code + ")";
}

UINT dpi_of(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  using GetDpiForSystemFn = UINT(WINAPI*)();
  static const HMODULE user = GetModuleHandleW(L"user32.dll");
  static const auto for_window =
      reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")));
  static const auto for_system =
      reinterpret_cast<GetDpiForSystemFn>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForSystem")));
  UINT dpi = 0;
  if (hwnd != nullptr && for_window != nullptr) dpi = for_window(hwnd);
  if (dpi == 0 && for_system != nullptr) dpi = for_system();
  return dpi == 0 ? 96 : dpi;
}

int scaled(double logical, UINT dpi) { return static_cast<int>(logical * dpi / 96.0 + 0.5); }

// Hands an address to the system's default handler (browser, mail, phone).
void open_externally(std::string_view uri) {
  std::wstring w = widen(uri);
  ShellExecuteW(nullptr, L"open", w.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Carries out the navigation policy for `uri`; true when the web view may
// follow it itself.
bool follow_or_hand_out(std::string_view uri, const char* how) {
  switch (fw::web::navigation(uri, kAppOrigin)) {
    case fw::desktop::Address::stay: return true;
    case fw::desktop::Address::hand_out:
      open_externally(uri);
      return false;
    case fw::desktop::Address::refuse:
      std::cerr << how << ": refused " << printable(uri) << std::endl;
      return false;
  }
  return false;
}

fw::Monitor monitor_of(HMONITOR m) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(m, &info);
  fw::Monitor out;
  out.name = narrow(info.szDevice);
  out.position = {info.rcMonitor.left, info.rcMonitor.top};
  out.size = {info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top};
  out.work_position = {info.rcWork.left, info.rcWork.top};
  out.work_size = {info.rcWork.right - info.rcWork.left, info.rcWork.bottom - info.rcWork.top};
  HDC dc = CreateDCW(info.szDevice, info.szDevice, nullptr, nullptr);
  if (dc != nullptr) {
    out.scale_factor = GetDeviceCaps(dc, LOGPIXELSX) / 96.0;
    DeleteDC(dc);
  }
  return out;
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<WinWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self != nullptr) return self->handle(hwnd, msg, wparam, lparam);
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

// The application icon at a system size (32 when the metric says nothing).
HICON app_icon(int metric_x, int metric_y) {
  int cx = GetSystemMetrics(metric_x), cy = GetSystemMetrics(metric_y);
  if (cx <= 0) cx = 32;
  if (cy <= 0) cy = 32;
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kAppIconId), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
}

void register_class() {
  static bool done = false;
  if (done) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &window_proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hIcon = app_icon(SM_CXICON, SM_CYICON);
  if (wc.hIcon == nullptr)
    std::cerr << "failed to load the default window icon from the application icon resource: "
              << system_message(GetLastError()) << std::endl;
  wc.hIconSm = app_icon(SM_CXSMICON, SM_CYSMICON);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kWindowClass;
  if (RegisterClassExW(&wc) == 0) throw fw::Error("failed to register the window class: " + system_message(GetLastError()));
  done = true;
}

// Answers one page call by posting a message back to its page.
class MessageResponder final : public fw::Responder {
 public:
  MessageResponder(ICoreWebView2* view, std::string id) : view_(view), id_(std::move(id)) { view_->AddRef(); }
  ~MessageResponder() override { view_->Release(); }
  void resolve(const fw::Json& value) override { send(true, value); }
  void reject(const fw::Json& error) override { send(false, error); }

 private:
  void send(bool ok, const fw::Json& value) {
    if (answered_) return;
    answered_ = true;
    std::wstring text = widen(fw::web::answer_message(id_, ok, value));
    view_->PostWebMessageAsJson(text.c_str());
  }
  ICoreWebView2* view_;
  std::string id_;
  bool answered_ = false;
};

std::optional<std::string> known_folder(const KNOWNFOLDERID& id) {
  PWSTR path = nullptr;
  if (FAILED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) || path == nullptr) {
    CoTaskMemFree(path);
    return std::nullopt;
  }
  std::string out = narrow(path);
  CoTaskMemFree(path);
  return out;
}

std::optional<std::string> under(std::optional<std::string> base, const std::string& leaf) {
  if (!base) return std::nullopt;
  return *base + "\\" + leaf;
}

}  // namespace

std::optional<std::string> known_directory(fw::BaseDirectory which, const std::string& id) {
  using D = fw::BaseDirectory;
  switch (which) {
    case D::audio: return known_folder(FOLDERID_Music);
    case D::cache:
    case D::local_data: return known_folder(FOLDERID_LocalAppData);
    case D::config:
    case D::data: return known_folder(FOLDERID_RoamingAppData);
    case D::document: return known_folder(FOLDERID_Documents);
    case D::download: return known_folder(FOLDERID_Downloads);
    case D::picture: return known_folder(FOLDERID_Pictures);
    case D::public_dir: return known_folder(FOLDERID_Public);
    case D::video: return known_folder(FOLDERID_Videos);
    case D::template_dir: return known_folder(FOLDERID_Templates);
    case D::desktop: return known_folder(FOLDERID_Desktop);
    case D::home: return known_folder(FOLDERID_Profile);
    case D::resource: {
      const std::string& exe = fw::process::current_exe();
      if (exe.empty()) return std::nullopt;
      std::size_t slash = exe.find_last_of("\\/");
      return slash == std::string::npos ? std::nullopt : std::optional<std::string>(exe.substr(0, slash));
    }
    case D::temp: {
      wchar_t buf[MAX_PATH + 2];
      DWORD n = GetTempPathW(MAX_PATH + 2, buf);
      if (n == 0 || n > MAX_PATH + 1) return std::nullopt;
      std::wstring t(buf, n);
      if (t.size() > 3 && t.back() == L'\\') t.pop_back();
      return narrow(t);
    }
    case D::app_config:
    case D::app_data: return under(known_folder(FOLDERID_RoamingAppData), id);
    case D::app_local_data:
    case D::app_cache: return under(known_folder(FOLDERID_LocalAppData), id);
    case D::app_log: return under(under(known_folder(FOLDERID_LocalAppData), id), "logs");
    // Windows has no such folders of the user.
    case D::executable:
    case D::font:
    case D::runtime: return std::nullopt;
  }
  return std::nullopt;
}

// ---- the window --------------------------------------------------------------

WinWindow::WinWindow(const config::WindowConfig& config, WinRuntime& runtime) : config_(config), runtime_(runtime) {
  register_class();
  const UINT dpi = dpi_of(nullptr);
  DWORD style = WS_OVERLAPPEDWINDOW;
  if (!config_.resizable) style &= ~static_cast<DWORD>(WS_THICKFRAME);
  if (!config_.maximizable) style &= ~static_cast<DWORD>(WS_MAXIMIZEBOX);
  if (!config_.minimizable) style &= ~static_cast<DWORD>(WS_MINIMIZEBOX);
  // The restored size, centred in the work area of the primary monitor.
  RECT frame{0, 0, scaled(config_.width, dpi), scaled(config_.height, dpi)};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
  if (config_.center) {
    x = work.left + std::max(0L, (work.right - work.left - w) / 2);
    y = work.top + std::max(0L, (work.bottom - work.top - h) / 2);
  }
  std::wstring title = widen(config_.title);
  hwnd_ = CreateWindowExW(0, kWindowClass, title.c_str(), style, x, y, w, h, nullptr, nullptr,
                          GetModuleHandleW(nullptr), this);
  if (hwnd_ == nullptr)
    throw fw::Error("failed to create the window " + config_.label + ": " + system_message(GetLastError()));
  if (config_.visible) {
    ShowWindow(hwnd_, config_.maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
    if (config_.focus) SetForegroundWindow(hwnd_);
  }
}

WinWindow::~WinWindow() {
  close_webview();
  if (hwnd_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void WinWindow::post(std::function<void()> fn) {
  later_.push_back(std::move(fn));
  PostMessageW(hwnd_, kRunLater, 0, 0);
}

LRESULT WinWindow::handle(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Messages arrive before CreateWindowExW has returned the handle.
  if (hwnd_ == nullptr && msg != WM_NCDESTROY) hwnd_ = hwnd;
  try {
    switch (msg) {
      case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        const UINT dpi = dpi_of(hwnd_);
        RECT min{0, 0, scaled(config_.min_width.value_or(0), dpi), scaled(config_.min_height.value_or(0), dpi)};
        AdjustWindowRectEx(&min, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE, 0);
        if (config_.min_width) info->ptMinTrackSize.x = min.right - min.left;
        if (config_.min_height) info->ptMinTrackSize.y = min.bottom - min.top;
        return 0;
      }
      case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      case WM_SIZE:
        resize_webview();
        if (controller_ != nullptr) controller_->put_IsVisible(wparam != SIZE_MINIMIZED);
        return 0;
      case WM_MOVE:
        if (controller_ != nullptr) controller_->NotifyParentWindowPositionChanged();
        return 0;
      case kRunLater:
        while (!later_.empty()) {
          auto fn = std::move(later_.front());
          later_.pop_front();
          fn();
        }
        return 0;
      case WM_CLOSE:
        if (!config_.closable) return 0;
        DestroyWindow(hwnd_);
        return 0;
      case WM_DESTROY: {
        close_webview();
        std::string label = config_.label;
        runtime_.window_destroyed(label);  // deletes this window later
        return 0;
      }
      case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        return DefWindowProcW(hwnd, msg, wparam, lparam);
      default: break;
    }
  } catch (...) {
    runtime_.fail(std::current_exception());
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

void WinWindow::resize_webview() {
  if (controller_ == nullptr || hwnd_ == nullptr) return;
  RECT r{};
  GetClientRect(hwnd_, &r);
  controller_->put_Bounds(r);
}

void WinWindow::close_webview() {
  if (controller_ != nullptr) {
    controller_->Close();
    controller_->Release();
    controller_ = nullptr;
  }
  if (view_ != nullptr) {
    view_->Release();
    view_ = nullptr;
  }
  if (environment_ != nullptr) {
    environment_->Release();
    environment_ = nullptr;
  }
}

void WinWindow::create_webview() {
  // No runtime: the dialog first, then the failure that ends the start.
  CoText version;
  HRESULT probe = GetAvailableCoreWebView2BrowserVersionString(nullptr, version.put());
  if (FAILED(probe) || version.p == nullptr) {
    show_missing_runtime_dialog(hwnd_);
    throw fw::Error(kMissingRuntimeError);
  }

  const std::string& id = runtime_.options().context->config.identifier;
  std::optional<std::string> data_dir = under(known_folder(FOLDERID_LocalAppData), id);
  if (!data_dir)
    std::cerr << "failed to resolve the app local data directory, the webview falls back to its default data "
                 "directory: the local application-data folder is unknown"
              << std::endl;
  std::wstring data_w = data_dir ? widen(*data_dir) : std::wstring();

  bool done = false;
  HRESULT result = S_OK;
  auto* env_done = make_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT,
                                ICoreWebView2Environment*>(
      IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
      [this, &done, &result](HRESULT hr, ICoreWebView2Environment* env) -> HRESULT {
        result = hr;
        if (SUCCEEDED(hr) && env != nullptr) {
          environment_ = env;
          env->AddRef();
        }
        done = true;
        return S_OK;
      });
  HRESULT hr = CreateCoreWebView2EnvironmentWithOptions(nullptr, data_dir ? data_w.c_str() : nullptr, nullptr,
                                                        env_done);
  env_done->Release();
  if (FAILED(hr)) {
    done = true;
    result = hr;
  }
  MSG msg;
  while (!done && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) {
    show_missing_runtime_dialog(hwnd_);
    throw fw::Error(kMissingRuntimeError);
  }
  if (FAILED(result) || environment_ == nullptr)
    throw fw::Error("failed to create the web view environment: " + hresult_text(result));

  done = false;
  auto* controller_done = make_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT,
                                       ICoreWebView2Controller*>(
      IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
      [this, &done, &result](HRESULT hr, ICoreWebView2Controller* controller) -> HRESULT {
        result = hr;
        if (SUCCEEDED(hr) && controller != nullptr) {
          controller_ = controller;
          controller->AddRef();
        }
        done = true;
        return S_OK;
      });
  hr = environment_->CreateCoreWebView2Controller(hwnd_, controller_done);
  controller_done->Release();
  if (FAILED(hr)) {
    done = true;
    result = hr;
  }
  while (!done && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (FAILED(result) || controller_ == nullptr || FAILED(controller_->get_CoreWebView2(&view_)) || view_ == nullptr)
    throw fw::Error("failed to create the web view of the window " + config_.label + ": " + hresult_text(result));
  setup_webview();
}

void WinWindow::setup_webview() {
  resize_webview();
  EventRegistrationToken token{};

  Com<ICoreWebView2Settings> settings;
  if (SUCCEEDED(view_->get_Settings(settings.put())) && settings) {
    settings->put_IsZoomControlEnabled(config_.zoom_hotkeys_enabled);
    settings->put_AreDevToolsEnabled(config_.devtools.value_or(false));
    settings->put_IsScriptEnabled(!config_.javascript_disabled);
    settings->put_IsWebMessageEnabled(TRUE);
  }

  // The app's pages, served from the asset table.
  view_->AddWebResourceRequestedFilter(kAppFilter, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  auto* on_resource = make_handler<ICoreWebView2WebResourceRequestedEventHandler, ICoreWebView2*,
                                   ICoreWebView2WebResourceRequestedEventArgs*>(
      IID_ICoreWebView2WebResourceRequestedEventHandler,
      [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) -> HRESULT {
        try {
          Com<ICoreWebView2WebResourceRequest> request;
          CoText uri;
          if (FAILED(args->get_Request(request.put())) || !request || FAILED(request->get_Uri(uri.put())))
            return S_OK;
          const auto* table = runtime_.options().context->assets.get();
          fw::web::SchemeAnswer answer = table != nullptr
                                             ? fw::web::answer_request(*table, narrow(uri.str()), kAppOrigin)
                                             : fw::web::SchemeAnswer{404, "Not Found", "text/plain", {}};
          Com<IStream> body(SHCreateMemStream(answer.body.data(), static_cast<UINT>(answer.body.size())));
          std::wstring headers = L"Content-Type: " + widen(answer.content_type);
          Com<ICoreWebView2WebResourceResponse> response;
          if (SUCCEEDED(environment_->CreateWebResourceResponse(body.get(), answer.status, widen(answer.reason).c_str(),
                                                                headers.c_str(), response.put())))
            args->put_Response(response.get());
        } catch (...) {
          runtime_.fail(std::current_exception());
        }
        return S_OK;
      });
  view_->add_WebResourceRequested(on_resource, &token);
  on_resource->Release();

  // The bridge: the invoke object in every document of the app's origin, and
  // the page's messages.
  std::wstring script = widen(fw::web::message_bridge_script(
      runtime_.options().invoke_key, kAppOrigin,
      "window.chrome.webview.postMessage.bind(window.chrome.webview)", "window.chrome && window.chrome.webview"));
  auto* on_script = make_handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, HRESULT, LPCWSTR>(
      IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
      [](HRESULT hr, LPCWSTR) -> HRESULT {
        if (FAILED(hr)) std::cerr << "bridge: the invoke object could not be installed: " << hresult_text(hr) << std::endl;
        return S_OK;
      });
  view_->AddScriptToExecuteOnDocumentCreated(script.c_str(), on_script);
  on_script->Release();

  auto* on_message = make_handler<ICoreWebView2WebMessageReceivedEventHandler, ICoreWebView2*,
                                  ICoreWebView2WebMessageReceivedEventArgs*>(
      IID_ICoreWebView2WebMessageReceivedEventHandler,
      [this](ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args) -> HRESULT {
        try {
          CoText source, json;
          args->get_Source(source.put());
          args->get_WebMessageAsJson(json.put());
          std::string page = narrow(source.str()), text = narrow(json.str()), why;
          auto message = fw::web::accept_message(page, text, kAppOrigin, true, &why);
          if (!message) {
            std::cerr << fw::web::dropped_message_line(page, text.size(), why) << std::endl;
            return S_OK;
          }
          message->in.call.window_label = config_.label;
          message->in.call.post = [runtime = &runtime_](std::function<void()> task) {
            runtime->post_to_window(std::move(task));
          };
          message->in.call.responder = std::make_shared<MessageResponder>(sender, message->id);
          runtime_.options().on_call(std::move(message->in));
        } catch (const fw::Json::exception& e) {
          std::cerr << "bridge: a message was dropped: " << printable(e.what()) << std::endl;
        } catch (...) {
          runtime_.fail(std::current_exception());
        }
        return S_OK;
      });
  view_->add_WebMessageReceived(on_message, &token);
  on_message->Release();

  // The window stays on the app's origin, in its main frame and in frames.
  auto navigation_handler = [](const char* how) {
    return make_handler<ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                        ICoreWebView2NavigationStartingEventArgs*>(
        IID_ICoreWebView2NavigationStartingEventHandler,
        [how](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) -> HRESULT {
          CoText uri;
          args->get_Uri(uri.put());
          if (!follow_or_hand_out(narrow(uri.str()), how)) args->put_Cancel(TRUE);
          return S_OK;
        });
  };
  auto* on_navigation = navigation_handler("navigation");
  view_->add_NavigationStarting(on_navigation, &token);
  on_navigation->Release();
  auto* on_frame = navigation_handler("frame navigation");
  view_->add_FrameNavigationStarting(on_frame, &token);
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
  view_->add_NewWindowRequested(on_new_window, &token);
  on_new_window->Release();

  // Notifications for the app's own pages only; other requests take the web
  // view's own course.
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
  view_->add_PermissionRequested(on_permission, &token);
  on_permission->Release();

  // Downloads ask where to save, starting in the download folder with the
  // page's name for the file; replacing a file needs consent.
  if (auto view4 = Com<ICoreWebView2>(view_).as<ICoreWebView2_4>(IID_ICoreWebView2_4)) {
    view_->AddRef();  // the Com above took a reference it did not own
    auto* on_download = make_handler<ICoreWebView2DownloadStartingEventHandler, ICoreWebView2*,
                                     ICoreWebView2DownloadStartingEventArgs*>(
        IID_ICoreWebView2DownloadStartingEventHandler,
        [this](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* args) -> HRESULT {
          Com<ICoreWebView2Deferral> deferral;
          if (FAILED(args->GetDeferral(deferral.put()))) return S_OK;
          args->AddRef();
          post([this, args, deferral]() {
            CoText suggested;
            args->get_ResultFilePath(suggested.put());
            std::wstring leaf = suggested.str();
            if (std::size_t slash = leaf.find_last_of(L"\\/"); slash != std::wstring::npos) leaf = leaf.substr(slash + 1);
            std::wstring name = widen(fw::desktop::safe_file_name(narrow(leaf)));
            std::wstring folder = widen(known_folder(FOLDERID_Downloads).value_or(""));
            wchar_t file[32768] = {};
            wcsncpy(file, name.c_str(), 32767);
            OPENFILENAMEW ofn{};
            ofn.lStructSize = sizeof ofn;
            ofn.hwndOwner = hwnd_;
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
            deferral->Complete();
            args->Release();
          });
          return S_OK;
        });
    view4->add_DownloadStarting(on_download, &token);
    on_download->Release();
  }

  std::wstring start = widen(std::string("http://kelvaro.localhost/") + config_.url);
  view_->Navigate(start.c_str());
}

std::string WinWindow::title() const {
  if (hwnd_ == nullptr) return config_.title;
  int n = GetWindowTextLengthW(hwnd_);
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  GetWindowTextW(hwnd_, text.data(), n + 1);
  text.resize(static_cast<std::size_t>(n));
  return narrow(text);
}

double WinWindow::scale_factor() const { return dpi_of(hwnd_) / 96.0; }

fw::PhysicalSize WinWindow::inner_size() const {
  RECT r{};
  if (hwnd_) GetClientRect(hwnd_, &r);
  return {r.right - r.left, r.bottom - r.top};
}

fw::PhysicalSize WinWindow::outer_size() const {
  RECT r{};
  if (hwnd_) GetWindowRect(hwnd_, &r);
  return {r.right - r.left, r.bottom - r.top};
}

fw::PhysicalPosition WinWindow::inner_position() const {
  POINT p{0, 0};
  if (hwnd_) ClientToScreen(hwnd_, &p);
  return {p.x, p.y};
}

fw::PhysicalPosition WinWindow::outer_position() const {
  RECT r{};
  if (hwnd_) GetWindowRect(hwnd_, &r);
  return {r.left, r.top};
}

bool WinWindow::is_minimized() const { return hwnd_ && IsIconic(hwnd_); }
bool WinWindow::is_maximized() const { return hwnd_ && IsZoomed(hwnd_); }
bool WinWindow::is_focused() const { return hwnd_ && GetForegroundWindow() == hwnd_; }
bool WinWindow::is_visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
bool WinWindow::is_enabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }
bool WinWindow::is_always_on_top() const {
  return hwnd_ && (GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

std::string WinWindow::theme() const {
  DWORD light = 1, size = sizeof light;
  if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                   L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) != ERROR_SUCCESS)
    light = 1;
  return light != 0 ? "light" : "dark";
}

std::optional<fw::Monitor> WinWindow::current_monitor() const {
  if (hwnd_ == nullptr) return std::nullopt;
  return monitor_of(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST));
}

std::optional<fw::Monitor> WinWindow::primary_monitor() const {
  return monitor_of(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

std::vector<fw::Monitor> WinWindow::available_monitors() const {
  std::vector<fw::Monitor> list;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR m, HDC, LPRECT, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<fw::Monitor>*>(data)->push_back(monitor_of(m));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&list));
  return list;
}

std::optional<fw::Monitor> WinWindow::monitor_from_point(double x, double y) const {
  HMONITOR m = MonitorFromPoint(POINT{static_cast<LONG>(x), static_cast<LONG>(y)}, MONITOR_DEFAULTTONULL);
  if (m == nullptr) return std::nullopt;
  return monitor_of(m);
}

std::optional<fw::PhysicalPosition> WinWindow::cursor_position() const {
  POINT p{};
  if (!GetCursorPos(&p)) return std::nullopt;
  return fw::PhysicalPosition{p.x, p.y};
}

void WinWindow::toggle_maximize() {
  if (hwnd_ == nullptr) return;
  ShowWindow(hwnd_, IsZoomed(hwnd_) ? SW_RESTORE : SW_MAXIMIZE);
}

// ---- the runtime ---------------------------------------------------------------

namespace {

constexpr const wchar_t* kPosterClass = L"KelvaroSafarPoster";
constexpr UINT kRunPosted = WM_APP + 2;

LRESULT CALLBACK poster_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kRunPosted) {
    if (auto* runtime = reinterpret_cast<WinRuntime*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) runtime->run_posted();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace

void WinRuntime::post_to_window(std::function<void()> task) {
  {
    std::lock_guard lock(posted_mu_);
    posted_.push_back(std::move(task));
  }
  PostMessageW(poster_, kRunPosted, 0, 0);
}

void WinRuntime::run_posted() {
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(posted_mu_);
      if (posted_.empty()) return;
      task = std::move(posted_.front());
      posted_.pop_front();
    }
    try {
      task();
    } catch (...) {
      fail(std::current_exception());
    }
  }
}

WinRuntime::WinRuntime(fw::RuntimeOptions options) : options_(std::move(options)) {
  HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(hr) && hr != RPC_E_CHANGED_MODE) throw fw::Error("failed to initialise COM: " + hresult_text(hr));
  com_ = SUCCEEDED(hr);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &poster_proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kPosterClass;
  RegisterClassExW(&wc);
  poster_ = CreateWindowExW(0, kPosterClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (poster_ == nullptr) throw fw::Error("failed to create the message window: " + system_message(GetLastError()));
  SetWindowLongPtrW(poster_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

WinRuntime::~WinRuntime() {
  windows_.clear();
  if (poster_ != nullptr) {
    SetWindowLongPtrW(poster_, GWLP_USERDATA, 0);
    DestroyWindow(poster_);
  }
  if (com_) CoUninitialize();
}

fw::Window& WinRuntime::create_window(const config::WindowConfig& config) {
  auto window = std::make_unique<WinWindow>(config, *this);
  WinWindow& ref = *window;
  windows_[config.label] = std::move(window);
  try {
    ref.create_webview();
  } catch (...) {
    windows_.erase(config.label);
    throw;
  }
  return ref;
}

fw::Window* WinRuntime::window(std::string_view label) {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second.get();
}

std::vector<std::string> WinRuntime::window_labels() const {
  std::vector<std::string> labels;
  for (const auto& [label, w] : windows_) labels.push_back(label);
  return labels;
}

std::optional<std::string> WinRuntime::directory(fw::BaseDirectory which) const {
  return known_directory(which, options_.context->config.identifier);
}

void WinRuntime::fail(std::exception_ptr error) {
  if (!pending_) pending_ = error;
  PostQuitMessage(101);
}

void WinRuntime::window_destroyed(const std::string& label) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return;
  // The window object goes once its message has been handled.
  WinWindow* gone = it->second.release();
  windows_.erase(it);
  delete_later_.push_back(gone);
  if (windows_.empty()) PostQuitMessage(exit_code_);
}

void WinRuntime::request_exit(int code) {
  exit_code_ = code;
  PostQuitMessage(code);
}

int WinRuntime::run() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    for (WinWindow* w : delete_later_) delete w;
    delete_later_.clear();
  }
  if (pending_) {
    auto e = pending_;
    pending_ = nullptr;
    std::rethrow_exception(e);
  }
  return exit_code_;
}

void WinRuntime::shutdown() {
  auto windows = std::move(windows_);
  windows_.clear();
  windows.clear();
  for (WinWindow* w : delete_later_) delete w;
  delete_later_.clear();
}

}  // namespace kelvaro::win

namespace kelvaro::fw {

std::unique_ptr<Runtime> create_runtime(RuntimeOptions options) {
  return std::make_unique<win::WinRuntime>(std::move(options));
}

}  // namespace kelvaro::fw
