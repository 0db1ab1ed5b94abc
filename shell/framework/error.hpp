// Errors of the window-shell framework.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace kelvaro::fw {

// A failure of the framework itself (building the application, creating the
// window or its web view). `run` turns it into a fatal error.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A fatal error that remembers where it was raised; the fatal-error report
// names that place.
class Fatal : public std::runtime_error {
 public:
  explicit Fatal(const std::string& message,
                 std::source_location where = std::source_location::current())
      : std::runtime_error(message), where_(where) {}
  const std::source_location& where() const noexcept { return where_; }

 private:
  std::source_location where_;
};

}  // namespace kelvaro::fw
