// The process plug-in: `exit` (argument `code`) and `restart`.
#pragma once

#include <memory>

#include "framework/plugin.hpp"

namespace kelvaro::fw::plugins::process {

std::unique_ptr<Plugin> init();

}  // namespace kelvaro::fw::plugins::process
