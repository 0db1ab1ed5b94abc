// Being driven by the engine's WebDriver server (WebKitWebDriver), for the
// tests that drive the program's own window. Compiled only into the program's
// automated test variant (KELVARO_AUTOMATION); the program users install has
// none of it and refuses every automation session.
#pragma once

#include <functional>

#include <webkit2/webkit2.h>

namespace kelvaro::platform::gtk {

// True when the driver started the process: it passes "--automation".
bool automation_requested();

// Lets the driver start a session on `context`. The session's browsing
// context is the program's own main window: `main_view` gives its web view
// (created controlled by automation, with every policy of the program), or
// null once it is gone. Closing that context from the driver closes the
// window, which ends the program as a user closing it does.
void allow_automation(WebKitWebContext* context, std::function<WebKitWebView*()> main_view,
                      std::function<void()> close_main);

}  // namespace kelvaro::platform::gtk
