/*
 * Creates the Win32 window, drives its messages and hosts the web view in it. The constructor
 * makes only the window; create_webview() must follow, and it builds the environment, the
 * controller and the view in that order, pumping messages while WebView2 works. Window messages go
 * through window_proc to handle(), which keeps the web view's bounds and visibility in step and
 * tears it down on destruction. The remaining methods query Win32 afresh, and many return neutral
 * values once the window handle is null.
 */
#include "platform/windows/win_window.hpp"

#include <windows.h>

#include <WebView2.h>

#include <algorithm>
#include <iostream>

#include "framework/error.hpp"
#include "platform/windows/com_handler.hpp"
#include "platform/windows/missing_runtime.hpp"
#include "platform/windows/wide.hpp"
#include "platform/windows/win_bridge.hpp"
#include "platform/windows/win_desktop.hpp"
#include "platform/windows/win_runtime.hpp"
#include "platform/windows/win_scheme.hpp"

namespace kelvaro::win {
namespace {

// Sent by post() to wake handle(), which then empties the queue of deferred calls.
constexpr UINT kRunLater = WM_APP + 1;

// Prefers the window's own DPI, then the system's, then 96, which is 100% scaling. The functions
// are looked up at run time because older Windows versions lack them, and a direct import would
// stop the program from loading there.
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

// Converts logical units to pixels, rounding halves up for sizes of zero or more: 101 at 144 DPI
// gives 151.5 + 0.5, so 152.
int scaled(double logical, UINT dpi) { return static_cast<int>(logical * dpi / 96.0 + 0.5); }

fw::Monitor monitor_of(HMONITOR m) {
  MONITORINFOEXW info{};
  // The extended size tells GetMonitorInfoW that there is room for the device name, which the DC
  // below needs.
  info.cbSize = sizeof info;
  GetMonitorInfoW(m, &info);
  fw::Monitor out;
  out.name = narrow(info.szDevice);
  // Desktop coordinates, so they can be negative for a monitor left of or above the primary one.
  out.position = {info.rcMonitor.left, info.rcMonitor.top};
  out.size = {info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top};
  out.work_position = {info.rcWork.left, info.rcWork.top};
  out.work_size = {info.rcWork.right - info.rcWork.left, info.rcWork.bottom - info.rcWork.top};
  HDC dc = CreateDCW(info.szDevice, info.szDevice, nullptr, nullptr);
  if (dc != nullptr) {
    // 144 pixels per inch gives 1.5. If no DC can be made, the factor keeps the default of
    // fw::Monitor.
    out.scale_factor = GetDeviceCaps(dc, LOGPIXELSX) / 96.0;
    DeleteDC(dc);
  }
  return out;
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // CreateWindowExW passes the WinWindow through lpCreateParams. Storing it at WM_NCCREATE lets
  // later messages find the object; messages before that, or after the pointer is cleared, get the
  // default handling.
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

// Registers the shared window class once per process. `done` is set only after success, so after a
// failure the next window tries again. A missing large icon is only logged, while a failed
// registration throws.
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
  // Win32 takes a system colour index plus one here, so that index zero differs from no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kWindowClass;
  if (RegisterClassExW(&wc) == 0) throw fw::Error("failed to register the window class: " + system_message(GetLastError()));
  done = true;
}

// Runs the thread's messages until `done` is set (WebView2 answers its
// creation calls through them).
void pump_until(const bool& done) {
  MSG msg;
  // Also ends on WM_QUIT or a GetMessageW error with `done` still false, so callers must check
  // that they really received their object. Other window messages are dispatched meanwhile, so
  // handle() can run while the web view is half built.
  while (!done && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

WinWindow::WinWindow(const config::WindowConfig& config, WinRuntime& runtime) : config_(config), runtime_(runtime) {
  register_class();
  // No window exists yet, so the system DPI sizes the first frame.
  const UINT dpi = dpi_of(nullptr);
  DWORD style = WS_OVERLAPPEDWINDOW;
  if (!config_.resizable) style &= ~static_cast<DWORD>(WS_THICKFRAME);
  if (!config_.maximizable) style &= ~static_cast<DWORD>(WS_MAXIMIZEBOX);
  if (!config_.minimizable) style &= ~static_cast<DWORD>(WS_MINIMIZEBOX);
  // The restored size, centred in the work area of the primary monitor.
  RECT frame{0, 0, scaled(config_.width, dpi), scaled(config_.height, dpi)};
  // The configured size is that of the client area. This grows the rectangle by the borders and
  // caption, moving left and top below zero, hence the subtractions for the outer size.
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
  if (config_.center) {
    // A work area 1920 wide and a frame 1300 wide give an offset of 310. A frame larger than the
    // work area is clamped to offset 0, so its top-left corner and caption stay on screen.
    x = work.left + std::max(0L, (work.right - work.left - w) / 2);
    y = work.top + std::max(0L, (work.bottom - work.top - h) / 2);
  }
  std::wstring title = widen(config_.title);
  // Passing `this` lets window_proc route messages to this object before the call returns. The
  // style lacks WS_VISIBLE, so the window stays hidden unless it is shown below.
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
    // Detaching the object first sends the messages of DestroyWindow to the default procedure.
    // Otherwise handle() would run on an object under destruction and report it to the runtime
    // again.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

// The queue has no lock, so call this on the window's own thread. One message may run several
// queued calls; the messages left over then find the queue empty.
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
        // The configured minimum is a logical client size: a width of 400 at 144 DPI becomes 600
        // pixels, then the frame is added. An axis with no minimum keeps the system's limit.
        RECT min{0, 0, scaled(config_.min_width.value_or(0), dpi), scaled(config_.min_height.value_or(0), dpi)};
        AdjustWindowRectEx(&min, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE, 0);
        if (config_.min_width) info->ptMinTrackSize.x = min.right - min.left;
        if (config_.min_height) info->ptMinTrackSize.y = min.bottom - min.top;
        return 0;
      }
      case WM_DPICHANGED: {
        // Windows proposes a rectangle that suits the new DPI. Applying it leads to WM_SIZE if the
        // size changes, which resizes the web view as well.
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      case WM_SIZE:
        resize_webview();
        // A minimized window hides its web view, so that it need not render; any other size change
        // shows it again.
        if (controller_ != nullptr) controller_->put_IsVisible(wparam != SIZE_MINIMIZED);
        return 0;
      case WM_MOVE:
        // WebView2 cannot see the parent move, and needs the new position to place its own popups
        // and dialogs.
        if (controller_ != nullptr) controller_->NotifyParentWindowPositionChanged();
        return 0;
      case kRunLater:
        while (!later_.empty()) {
          // The call leaves the queue before it runs, so it may post more. Calls added that way
          // run in this same loop.
          auto fn = std::move(later_.front());
          later_.pop_front();
          fn();
        }
        return 0;
      case WM_CLOSE:
        // Returning without DestroyWindow swallows the close request, so the window stays open.
        if (!config_.closable) return 0;
        DestroyWindow(hwnd_);
        return 0;
      case WM_DESTROY: {
        // The web view is closed while its parent window still exists.
        close_webview();
        // The runtime gets a reference to this copy, not to a string inside the window being
        // removed.
        std::string label = config_.label;
        runtime_.window_destroyed(label);  // deletes this window later
        return 0;
      }
      case WM_NCDESTROY:
        // This is the last message for the handle. Clearing both links keeps the destructor from
        // destroying the window twice and makes the query methods take their null paths.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        return DefWindowProcW(hwnd, msg, wparam, lparam);
      default: break;
    }
  } catch (...) {
    // Exceptions must not unwind through the Win32 dispatcher. After the error is recorded, the
    // message still gets the default handling below.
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

// May be called repeatedly, as WM_DESTROY and the destructor both do, because each pointer is
// cleared after its release. Close() comes first, to shut the browser side down before the
// references go.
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
  // Asks for the installed runtime's version without starting it, so its absence is found before
  // any web view work begins.
  HRESULT probe = GetAvailableCoreWebView2BrowserVersionString(nullptr, version.put());
  if (FAILED(probe) || version.p == nullptr) {
    show_missing_runtime_dialog(hwnd_);
    throw fw::Error(kMissingRuntimeError);
  }
  create_environment();
  create_controller();
  setup_webview();
}

void WinWindow::create_environment() {
  const std::string& id = runtime_.options().context->config.identifier;
  std::optional<std::string> data_dir = known_directory(fw::BaseDirectory::app_local_data, id);
  if (!data_dir)
    std::cerr << "failed to resolve the app local data directory, the webview falls back to its default data "
                 "directory: the local application-data folder is unknown"
              << std::endl;
  // Kept in a local because the creation call below takes a raw pointer into it.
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
          // WebView2 gives up its reference after the callback, so the window takes one of its
          // own; close_webview() releases it.
          env->AddRef();
        }
        done = true;
        return S_OK;
      });
  HRESULT hr = CreateCoreWebView2EnvironmentWithOptions(nullptr, data_dir ? data_w.c_str() : nullptr, nullptr,
                                                        env_done);
  env_done->Release();
  if (FAILED(hr)) {
    // When the call itself fails, no callback will come, so `done` is set here or the pump would
    // wait forever.
    done = true;
    result = hr;
  }
  pump_until(done);
  // WebView2 also reports a missing runtime this way, so the same dialog and error apply even
  // after the probe succeeded.
  if (result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) {
    show_missing_runtime_dialog(hwnd_);
    throw fw::Error(kMissingRuntimeError);
  }
  if (FAILED(result) || environment_ == nullptr)
    throw fw::Error("failed to create the web view environment: " + hresult_text(result));
}

void WinWindow::create_controller() {
  bool done = false;
  HRESULT result = S_OK;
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
  // The controller is bound to hwnd_ as its parent, so the window must already exist. Completion
  // follows the same pattern as in create_environment().
  HRESULT hr = environment_->CreateCoreWebView2Controller(hwnd_, controller_done);
  controller_done->Release();
  if (FAILED(hr)) {
    done = true;
    result = hr;
  }
  pump_until(done);
  // get_CoreWebView2 returns an owned reference in view_, which close_webview() releases.
  if (FAILED(result) || controller_ == nullptr || FAILED(controller_->get_CoreWebView2(&view_)) || view_ == nullptr)
    throw fw::Error("failed to create the web view of the window " + config_.label + ": " + hresult_text(result));
}

// Navigate comes last: settings take effect on the next navigation, and the origin handler and
// bridge must be in place before the first page asks for them.
void WinWindow::setup_webview() {
  resize_webview();
  Com<ICoreWebView2Settings> settings;
  if (SUCCEEDED(view_->get_Settings(settings.put())) && settings) {
    settings->put_IsZoomControlEnabled(config_.zoom_hotkeys_enabled);
    // Developer tools stay off unless the configuration turns them on.
    settings->put_AreDevToolsEnabled(config_.devtools.value_or(false));
    settings->put_IsScriptEnabled(!config_.javascript_disabled);
    settings->put_IsWebMessageEnabled(TRUE);
  }
  // The app's pages, served from the asset table, with the invoke object.
  serve_app_origin(view_, environment_, runtime_);
  install_bridge(view_, runtime_, config_.label);
  // The window stays on the app's origin; the desktop's services behind it.
  keep_on_app_origin(view_, *this);
  grant_notifications(view_);
  watch_downloads(view_, *this);

  // The configured url is relative to the origin, so "index.html" is requested as "/index.html".
  std::wstring start = widen(std::string(kOrigin) + "/" + config_.url);
  view_->Navigate(start.c_str());
}

std::string WinWindow::title() const {
  if (hwnd_ == nullptr) return config_.title;
  int n = GetWindowTextLengthW(hwnd_);
  // The length leaves out the terminator that GetWindowTextW writes, hence one extra character,
  // trimmed off afterwards.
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
  // The client area's top-left corner, converted to screen coordinates; with no window it stays at
  // 0, 0.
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

// Reads the user's app theme setting anew on each call. A missing or unreadable value counts as
// light.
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
  // The primary monitor holds the desktop's origin, so the point 0, 0 selects it.
  return monitor_of(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

std::vector<fw::Monitor> WinWindow::available_monitors() const {
  std::vector<fw::Monitor> list;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR m, HDC, LPRECT, LPARAM data) -> BOOL {
        // The enumeration finishes before the call returns, so passing the address of the local
        // list through LPARAM is valid.
        reinterpret_cast<std::vector<fw::Monitor>*>(data)->push_back(monitor_of(m));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&list));
  return list;
}

std::optional<fw::Monitor> WinWindow::monitor_from_point(double x, double y) const {
  // Fractions are cut towards zero, so 1919.9 tests pixel 1919. A point outside every monitor
  // gives no result rather than the nearest one.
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
  // The state is read from the window, so a maximize done by the user is undone here too.
  ShowWindow(hwnd_, IsZoomed(hwnd_) ? SW_RESTORE : SW_MAXIMIZE);
}

}  // namespace kelvaro::win
