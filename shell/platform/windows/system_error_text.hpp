// The system error text of the print spooler's failures.
#pragma once

#include <cstdint>
#include <string>

namespace kelvaro::win {

// The HRESULT of a Win32 error: 0x80070000 with the low 16 bits of a
// positive code; a code whose top bit is set is one already.
std::uint32_t hresult_from_win32(std::uint32_t code);

// The system's message for the HRESULT of `last_error`, then " (0x8007XXXX)";
// the written code alone when the system has no message for it.
std::string system_error_text(std::uint32_t last_error);

}  // namespace kelvaro::win
