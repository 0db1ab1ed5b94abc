// kelvaro-safar: the desktop shell of the travel-agency edition.
#include "framework/fatal.hpp"
#include "src/run.hpp"

namespace {

void run() { kelvaro::shell::run_sequence(&kelvaro::shell::context_thread_body); }

}  // namespace

int main() { kelvaro::fw::start_main_thread(&run); }
