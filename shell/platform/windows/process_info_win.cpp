#include "framework/process_info.hpp"

#include <windows.h>

#include <shellapi.h>

#include "platform/windows/wide.hpp"

namespace kelvaro::fw::process {
namespace {

struct Recorded {
  std::string exe;
  std::vector<std::string> args;
  DWORD starting_thread = 0;
};

// The canonical path of the running executable: the module's path with every
// link and junction followed, without the "\\?\" prefix the system adds.
std::string executable_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    std::wstring final(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    if (n >= final.size()) {
      final.resize(n + 1);
      n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(h);
    if (n > 0 && n < final.size()) {
      final.resize(n);
      if (final.rfind(L"\\\\?\\UNC\\", 0) == 0) final = L"\\\\" + final.substr(8);
      else if (final.rfind(L"\\\\?\\", 0) == 0) final = final.substr(4);
      path = final;
    }
  }
  return win::narrow(path);
}

// Recorded while the C runtime starts, before `main`.
Recorded record() {
  Recorded r;
  r.starting_thread = GetCurrentThreadId();
  int argc = 0;
  if (wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc)) {
    for (int i = 0; i < argc; ++i) r.args.push_back(win::narrow(argv[i]));
    LocalFree(argv);
  }
  r.exe = executable_path();
  return r;
}

Recorded& recorded() {
  static Recorded r = record();
  return r;
}

// Forces the record before `main` even when nothing asks for it earlier.
[[maybe_unused]] const Recorded& recorded_at_start = recorded();

}  // namespace

const std::string& current_exe() { return recorded().exe; }
const std::vector<std::string>& startup_args() { return recorded().args; }
bool on_starting_thread() { return GetCurrentThreadId() == recorded().starting_thread; }

}  // namespace kelvaro::fw::process
