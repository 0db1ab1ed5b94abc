// How the web views draw their pages: through OpenGL when the machine has a
// GPU for it, else with the CPU.
#pragma once

#include <filesystem>

namespace kelvaro::platform::gtk {

// True when OpenGL on this machine can only be Mesa's software rasteriser:
// `dri` (the DRM device folder, /dev/dri) holds no render node, or
// LIBGL_ALWAYS_SOFTWARE (its value in `libgl_always_software`, null when
// unset) asks Mesa for software rendering.
bool software_opengl(const std::filesystem::path& dri, const char* libgl_always_software);

// Decides, before WebKit is set up, how this process's web views draw, and
// prepares the process for it; true when they draw with the CPU.
//
// WebKit composites a page through OpenGL. On a software OpenGL that is the
// CPU imitating a GPU: the web process loads and starts Mesa's software
// pipeline and paints every layer through it, and the login page reaches the
// screen far later than when WebKit draws it with the CPU itself (see
// bench/startup). Without a render node there is also nothing for WebKit's
// DMA-BUF renderer to share between the processes, so it is turned off
// (WEBKIT_DISABLE_DMABUF_RENDERER, unless the environment already sets it):
// preparing it would start OpenGL in this process before the web process is
// even launched.
bool choose_cpu_drawing();

}  // namespace kelvaro::platform::gtk
