#pragma once

#include <string>

namespace kelvaro::fw {

// A fresh invoke key for this run: 128 bits from the system's secure random
// source, as 32 lower-case hexadecimal characters. Throws fw::Error when the
// source cannot be read.
std::string make_invoke_key();

}  // namespace kelvaro::fw
