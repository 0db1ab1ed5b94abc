// Restarting the program: the Windows side.
#include <windows.h>

#include <iostream>
#include <string>

#include "framework/app.hpp"
#include "framework/process_info.hpp"
#include "platform/windows/wide.hpp"

namespace kelvaro::fw {

bool spawn_self() {
  const std::string& exe = process::current_exe();
  if (exe.empty()) {
    std::cerr << "failed to restart the application: the path of the executable is unknown" << std::endl;
    return false;
  }
  std::wstring app = win::widen(exe);
  // The command line exactly as this process got it, so the arguments reach
  // the new one unchanged.
  std::wstring cmd = GetCommandLineW();
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(app.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    DWORD err = GetLastError();
    std::cerr << "failed to restart the application: " << win::system_message(err) << " (os error " << err << ")"
              << std::endl;
    return false;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

}  // namespace kelvaro::fw
