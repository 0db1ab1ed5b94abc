// UTF-8 (the program's text) to and from UTF-16 (the Windows API's).
#pragma once

#include <string>
#include <string_view>

namespace kelvaro::win {

// Invalid UTF-8 becomes U+FFFD.
std::wstring widen(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD unless `strict`, when the result is
// the empty text.
std::string narrow(std::wstring_view utf16, bool strict = false);

// The system's message for Win32 error `code` in its default language,
// trailing white space removed; empty when the system has none.
std::string system_message(unsigned long code);

}  // namespace kelvaro::win
