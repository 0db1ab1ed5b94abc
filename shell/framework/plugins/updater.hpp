// The updater plug-in. It takes its settings from the "updater" member of the
// configuration's plug-in settings ({"endpoints": [...], "pubkey": "..."}).
#pragma once

#include <memory>

#include "framework/plugin.hpp"

namespace kelvaro::fw::plugins::updater {

class Builder {
 public:
  std::unique_ptr<Plugin> build();
};

}  // namespace kelvaro::fw::plugins::updater
