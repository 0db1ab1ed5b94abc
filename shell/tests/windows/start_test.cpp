// The whole program started under Wine with a display and no WebView2
// runtime: it shows the "Error" task dialog with its texts, and when the
// dialog is closed it ends with status 101 after reporting why on standard
// error.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Found {
  DWORD pid = 0;
  HWND dialog = nullptr;
};

// Returns at most 4095 characters, as the buffer also holds the terminator. The zeroed buffer
// makes a window without text give an empty string.
std::wstring text_of(HWND w) {
  wchar_t buf[4096] = {};
  GetWindowTextW(w, buf, 4096);
  return buf;
}

// EnumWindows calls this for each top-level window until it returns FALSE. Matching the process id
// as well as the title keeps another program's "Error" window from being taken.
BOOL CALLBACK find_dialog(HWND w, LPARAM data) {
  auto* found = reinterpret_cast<Found*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid == found->pid && IsWindowVisible(w) && text_of(w) == L"Error") {
    found->dialog = w;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK collect_texts(HWND w, LPARAM data) {
  // The newline separates the controls, so a searched text cannot match across the end of one and
  // the start of the next.
  reinterpret_cast<std::wstring*>(data)->append(text_of(w)).append(L"\n");
  return TRUE;
}

TEST(WindowsStart, MissingRuntimeShowsTheErrorDialogThenExits101) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, &sa, 0));
  // Both pipe ends were created inheritable. The child needs only the write end, so the read end
  // is taken out of inheritance.
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);

  const std::string path = KELVARO_WINDOWS_EXE;
  std::wstring exe(path.begin(), path.end());
  // CreateProcessW may modify its command line, so it gets a writable string. The quotes keep a
  // path with spaces as one argument.
  std::wstring cmd = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = write_end;
  si.hStdError = write_end;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
      << GetLastError();
  // The parent's copy must go: while any write handle is open, ReadFile waits for more instead of
  // reporting the end, and the reader would never finish.
  CloseHandle(write_end);

  // Everything the program writes, read while it runs.
  std::string output;
  // Draining the pipe in parallel keeps the program from blocking on a full pipe. Only this thread
  // touches output until it is joined.
  std::thread reader([&] {
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(read_end, buf, sizeof buf, &n, nullptr) && n > 0) output.append(buf, n);
  });

  Found found{pi.dwProcessId, nullptr};
  // Polls up to 600 times with 100 ms pauses, about a minute, and stops early if the process has
  // already ended.
  for (int i = 0; i < 600 && found.dialog == nullptr; ++i) {
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) break;
    EnumWindows(&find_dialog, reinterpret_cast<LPARAM>(&found));
    if (found.dialog == nullptr) std::this_thread::sleep_for(100ms);
  }
  ASSERT_NE(found.dialog, nullptr) << "no \"Error\" dialog appeared";

  // The program waits for the user while the dialog is shown.
  std::this_thread::sleep_for(500ms);
  // A zero timeout only asks for the state: WAIT_TIMEOUT means the process is still running.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

  std::wstring texts;
  EnumChildWindows(found.dialog, &collect_texts, reinterpret_cast<LPARAM>(&texts));
  for (const wchar_t* part : {L"Could not find the WebView2 Runtime.",
                              L"Make sure it is installed or download it from",
                              L"https://developer.microsoft.com/en-us/microsoft-edge/webview2/",
                              L"You may have it installed on another user account, but it is not available for this one."})
    EXPECT_NE(texts.find(part), std::wstring::npos) << "missing in the dialog: " << std::string(part, part + wcslen(part));

  // Closed by the user.
  PostMessageW(found.dialog, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 30000), static_cast<DWORD>(WAIT_OBJECT_0)) << "still running";
  DWORD status = 0;
  // Read only after the wait succeeded, since a running process would give STILL_ACTIVE instead of
  // its status.
  GetExitCodeProcess(pi.hProcess, &status);
  EXPECT_EQ(status, 101u);
  // The program's exit closes its write end, which ends the read loop. Joining here makes output
  // complete and free to read.
  reader.join();
  EXPECT_NE(output.find("Could not find the webview runtime, make sure it is installed"), std::string::npos)
      << output;
  EXPECT_NE(output.find("panicked"), std::string::npos) << output;
  CloseHandle(read_end);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

}  // namespace
