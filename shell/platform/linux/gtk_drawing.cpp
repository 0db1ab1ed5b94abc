/*
 * Decides from the machine's render nodes and Mesa's environment variable whether the web views
 * draw with the CPU, and turns WebKit's DMA-BUF renderer off when they do.
 */
#include "platform/linux/gtk_drawing.hpp"

#include <glib.h>

#include <string_view>
#include <system_error>

namespace kelvaro::platform::gtk {
namespace {

// How Mesa reads a boolean variable that is false by default.
bool mesa_true(const char* value) {
  if (value == nullptr) return false;
  for (const char* yes : {"1", "true", "y", "yes"})
    if (g_ascii_strcasecmp(value, yes) == 0) return true;
  return false;
}

}  // namespace

bool software_opengl(const std::filesystem::path& dri, const char* libgl_always_software) {
  if (mesa_true(libgl_always_software)) return true;
  std::error_code ec;
  // A folder that cannot be opened yields the end iterator, so it counts as software; `renderD128`
  // ends the search, `card0` does not.
  for (std::filesystem::directory_iterator it(dri, ec), end; !ec && it != end; it.increment(ec))
    if (std::string_view(it->path().filename().native()).starts_with("renderD")) return false;
  return true;
}

bool choose_cpu_drawing() {
  if (!software_opengl("/dev/dri", g_getenv("LIBGL_ALWAYS_SOFTWARE"))) return false;
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  return true;
}

}  // namespace kelvaro::platform::gtk
