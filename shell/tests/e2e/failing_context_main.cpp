// The program with a context builder that fails with a fatal error (a
// malformed version literal), for the test of that start-up failure.
#include "config/config.hpp"
#include "framework/error.hpp"
#include "framework/fatal.hpp"
#include "src/run.hpp"

namespace {

kelvaro::config::Context failing_context(kelvaro::assets::AssetTable) {
  kelvaro::config::parse_semver("1.0");
  throw kelvaro::fw::Fatal("the context builder returned without a context");
}

void run() { kelvaro::shell::run_sequence(&failing_context); }

}  // namespace

int main() { kelvaro::fw::start_main_thread(&run); }
