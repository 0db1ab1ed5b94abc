/* The event registration token that the WebView2 SDK's header expects from
   the Windows SDK; mingw-w64 does not provide this header. */
#pragma once
#include <stdint.h>
typedef struct EventRegistrationToken {
  int64_t value;
} EventRegistrationToken;
