/*
 * Runs the program's windows on one thread, with a message loop, a map that owns the windows by
 * label, and a message-only window through which tasks are handed in. post_to_window queues a task
 * and wakes the loop, whose dispatch reaches run_posted. An exception from a task goes to fail,
 * which stops the loop so that run can rethrow it to its caller. A destroyed window leaves the map
 * at once but is deleted only after the message has been dispatched. The folder lookups turn a
 * base directory into a UTF-8 path, or no value.
 */
#include "platform/windows/win_runtime.hpp"

#include <windows.h>
#include <commctrl.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdio>

#include "framework/error.hpp"
#include "framework/process_info.hpp"
#include "platform/windows/wide.hpp"

namespace kelvaro::win {
namespace {

std::optional<std::string> known_folder(const KNOWNFOLDERID& id) {
  PWSTR path = nullptr;
  if (FAILED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) || path == nullptr) {
    // The path must be freed whether or not the call succeeded; freeing null does nothing.
    CoTaskMemFree(path);
    return std::nullopt;
  }
  std::string out = narrow(path);
  CoTaskMemFree(path);
  return out;
}

// A missing base passes through as no value, so calls can be nested: the log folder is the local
// data folder, then `id`, then "logs".
std::optional<std::string> under(std::optional<std::string> base, const std::string& leaf) {
  if (!base) return std::nullopt;
  return *base + "\\" + leaf;
}

}  // namespace

std::string hresult_text(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
  std::string message = system_message(static_cast<unsigned long>(hr));
  return message.empty() ? std::string(code) : message + " (" + code + ")";
}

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
      // On success n excludes the terminator, so at most MAX_PATH + 1 fits; a larger n is the size
      // the buffer would have needed.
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
  // Posted after the task is queued, so the handler finds it. One message may run several tasks,
  // and later messages then find the queue empty.
  PostMessageW(poster_, kRunPosted, 0, 0);
}

void WinRuntime::run_posted() {
  for (;;) {
    // The task is moved out and run with the lock released, so it may itself call post_to_window;
    // this loop then runs the new task too.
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
  // RPC_E_CHANGED_MODE means the thread already has COM in another mode, which is accepted. That
  // call took no reference, so com_ stays false and the destructor does not uninitialise.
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
  // The windows go first, while the poster window and COM still exist.
  windows_.clear();
  if (poster_ != nullptr) {
    // Cleared so that a message arriving during the destruction finds no runtime.
    SetWindowLongPtrW(poster_, GWLP_USERDATA, 0);
    DestroyWindow(poster_);
  }
  if (com_) CoUninitialize();
}

fw::Window& WinRuntime::create_window(const config::WindowConfig& config) {
  auto window = std::make_unique<WinWindow>(config, *this);
  WinWindow& ref = *window;
  // The window is in the map before its web view is created; if that throws, the erase destroys it
  // again.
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
  // The first error is kept and later ones are dropped. The quit message goes to the calling
  // thread's queue, so this must be called on the loop's thread.
  if (!pending_) pending_ = error;
  PostQuitMessage(101);
}

void WinRuntime::window_destroyed(const std::string& label) {
  auto it = windows_.find(label);
  // A label no longer in the map is ignored, so a repeated call neither deletes twice nor quits
  // again.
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

// Must be called on the thread that constructed the object, because GetMessageW only sees messages
// for the calling thread's windows.
int WinRuntime::run() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    for (WinWindow* w : delete_later_) delete w;
    delete_later_.clear();
  }
  // A stored error takes precedence over the exit code, so the 101 posted by fail is not returned
  // from here.
  if (pending_) {
    auto e = pending_;
    pending_ = nullptr;
    std::rethrow_exception(e);
  }
  return exit_code_;
}

void WinRuntime::shutdown() {
  // The map is emptied before the windows are destroyed, so a window_destroyed call during their
  // destruction finds no entry and returns.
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
