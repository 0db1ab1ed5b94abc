// kelvaro-safar: the desktop shell of the travel-agency edition.
#include "framework/fatal.hpp"
#include "src/run.hpp"

namespace {

void run() { kelvaro::shell::run_sequence(&kelvaro::shell::context_thread_body); }

}  // namespace

#ifdef _WIN32
#include <windows.h>

// A windowed program: Windows starts it here, without a console.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { kelvaro::fw::start_main_thread(&run); }
#else
int main() { kelvaro::fw::start_main_thread(&run); }
#endif
