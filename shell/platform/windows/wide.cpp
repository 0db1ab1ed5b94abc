/*
 * Converts text between UTF-8 and UTF-16 in two passes, one call to measure and one to fill a
 * string of that size. system_message sends the text it gets from Windows through the same
 * conversion.
 */
#include "platform/windows/wide.hpp"

#include <windows.h>

namespace kelvaro::win {

std::wstring widen(std::string_view utf8) {
  // Returns early because the API treats a length of 0 as an error.
  if (utf8.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string narrow(std::wstring_view utf16, bool strict) {
  if (utf16.empty()) return {};
  const DWORD flags = strict ? WC_ERR_INVALID_CHARS : 0;
  int n = WideCharToMultiByte(CP_UTF8, flags, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr,
                              nullptr);
  // With `strict`, an unpaired surrogate makes the measuring call return 0 and ends here.
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, flags, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string system_message(unsigned long code) {
  wchar_t* buf = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
  std::wstring text = n > 0 && buf != nullptr ? std::wstring(buf, n) : std::wstring();
  // FormatMessageW allocated this buffer, so it is freed here, after the copy.
  if (buf != nullptr) LocalFree(buf);
  while (!text.empty() && (text.back() == L' ' || (text.back() >= L'\t' && text.back() <= L'\r'))) text.pop_back();
  return narrow(text);
}

}  // namespace kelvaro::win
