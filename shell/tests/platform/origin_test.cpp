#include <gtest/gtest.h>

#include "platform/linux/gtk_scheme.hpp"

namespace kelvaro::platform::gtk {
namespace {

TEST(OwnOrigin, Addresses) {
  struct Case {
    const char* uri;
    bool own;
  } cases[] = {
      {"kelvaro://localhost/", true},
      {"kelvaro://localhost", true},
      {"kelvaro://localhost/index.html?a=1#top", true},
      // A "%" without two hex digits after it, in the path, query or fragment.
      {"kelvaro://localhost/data/payload.txt?q=50%", true},
      {"kelvaro://localhost/missing/100%", true},
      {"kelvaro://localhost/%zz/a#%", true},
      {"kelvaro://localhost/%", true},
      // Another origin.
      {"kelvaro://localhost:80/", false},
      {"kelvaro://user@localhost/", false},
      {"kelvaro://a@b@localhost/", false},
      {"kelvaro://localhost;x/", false},
      {"kelvaro://localhost%/", false},
      {"kelvaro://localhost.evil/", false},
      {"kelvaro://other/", false},
      {"kelvaro:///index.html", false},
      {"https://localhost/", false},
      {"blob:kelvaro://localhost/abc", false},
      {"about:blank", false},
      {"", false},
      {"not a uri at all %", false},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row by its
  // address.
  for (const auto& c : cases) EXPECT_EQ(is_own_origin(c.uri), c.own) << c.uri;
}

}  // namespace
}  // namespace kelvaro::platform::gtk
