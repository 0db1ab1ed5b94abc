// The real program with the real front end under a private X server: with a
// fresh profile the front end has no session and sends the user to the login
// page, whose brand panel is filled with the primary colour. The window is
// photographed until enough of it has that colour, then closed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "support.hpp"

namespace kelvaro::e2e {
namespace {

using namespace std::chrono_literals;

const std::string kTitle = "کلوارو آژانس مسافرتی";

struct Colour {
  int r, g, b;
};

// The primary colour of the front end's palette.
constexpr unsigned long kPrimary = 0x0369a1;

Colour from_hex(unsigned long hex) {
  return {static_cast<int>((hex >> 16) & 0xff), static_cast<int>((hex >> 8) & 0xff), static_cast<int>(hex & 0xff)};
}
// Per channel; covers the rounding of colour management and anti-aliasing
// but no neighbouring colour of the palette.
constexpr int kTolerance = 12;
// The brand panel takes a large part of the login page; a window that is
// blank, or shows only an error or a loading state, has next to none.
constexpr double kMinShare = 0.20;

// The share of the window's pixels close to `c`, or a negative value when
// the window cannot be read (not yet mapped, or gone).
double colour_share(Display* d, Window w, Colour c) {
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(d, w, &attrs) || attrs.map_state != IsViewable || attrs.width <= 0 || attrs.height <= 0)
    return -1;
  XImage* img = XGetImage(d, w, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
  if (img == nullptr) return -1;
  long hits = 0;
  for (int y = 0; y < attrs.height; ++y)
    for (int x = 0; x < attrs.width; ++x) {
      unsigned long p = XGetPixel(img, x, y);
      int r = static_cast<int>((p & img->red_mask) >> __builtin_ctzl(img->red_mask));
      int g = static_cast<int>((p & img->green_mask) >> __builtin_ctzl(img->green_mask));
      int b = static_cast<int>((p & img->blue_mask) >> __builtin_ctzl(img->blue_mask));
      if (std::abs(r - c.r) <= kTolerance && std::abs(g - c.g) <= kTolerance && std::abs(b - c.b) <= kTolerance) ++hits;
    }
  XDestroyImage(img);
  return static_cast<double>(hits) / (static_cast<double>(attrs.width) * attrs.height);
}

// X errors from a window that went away between two requests are answered by
// the polling loop, not by ending the test.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

int fail(const std::string& what, const Child& child) {
  std::cerr << "FAIL: " << what << "\n--- program stderr ---\n" << read_file(child.stderr_path) << std::endl;
  return 1;
}

int run(Colour colour) {
  VirtualDisplay display;
  if (!display.ok()) {
    std::cerr << "FAIL: Xvfb could not be started" << std::endl;
    return 1;
  }
  become_subreaper();

  std::string home = std::string(KELVARO_SMOKE_OUT) + "/desktop-smoke";
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  std::map<std::string, std::string> env = {{"DISPLAY", display.name()},
                                            {"XDG_DATA_HOME", home + "/data"},
                                            {"XDG_CACHE_HOME", home + "/cache"},
                                            {"XDG_CONFIG_HOME", home + "/config"},
                                            {"NO_AT_BRIDGE", "1"}};
  Child child = spawn(KELVARO_SMOKE_EXE, {}, env, home + "/stderr.txt");
  ChildGuard guard{child.pid};

  auto window = find_window(display.name(), child.pid, 30s);
  if (!window) return fail("no window of the program within 30 s", child);
  if (window->title != kTitle) return fail("window title is \"" + window->title + "\"", child);

  Display* d = XOpenDisplay(display.name().c_str());
  if (d == nullptr) return fail("cannot open the display", child);
  XSetErrorHandler(ignore_x_errors);
  const auto deadline = Clock::now() + 30s;
  double share = -1;
  while (true) {
    share = colour_share(d, window->id, colour);
    if (share > kMinShare || Clock::now() >= deadline) break;
    if (auto early = wait_exit(child.pid, 0ms)) {
      XCloseDisplay(d);
      return fail("the program ended with status " + std::to_string(*early) + " before the page was drawn", child);
    }
    std::this_thread::sleep_for(200ms);
  }
  XCloseDisplay(d);
  std::printf("share of the colour looked for: %.1f %%\n", share * 100);
  const std::string png = home + "/window.png";
  screenshot(display.name(), window->id, png);
  if (share <= kMinShare) {
    return fail("the login page was not drawn within 30 s (" + std::to_string(share * 100) +
                    " % of the window in the primary colour); last image: " + png,
                child);
  }

  if (!close_window(display.name(), window->id)) return fail("cannot ask the window to close", child);
  auto status = wait_exit(child.pid, 15s);
  if (!status) return fail("the program did not end within 15 s of closing its window", child);
  if (*status != 0) return fail("the program ended with status " + std::to_string(*status), child);
  std::puts("the login page was drawn and the program ended cleanly");
  return 0;
}

}  // namespace
}  // namespace kelvaro::e2e

// An optional argument replaces the colour looked for (six hex digits), for
// checking by hand that the test fails on a page that does not show it.
int main(int argc, char** argv) {
  unsigned long hex = kelvaro::e2e::kPrimary;
  if (argc > 1) hex = std::strtoul(argv[1], nullptr, 16);
  return kelvaro::e2e::run(kelvaro::e2e::from_hex(hex));
}
