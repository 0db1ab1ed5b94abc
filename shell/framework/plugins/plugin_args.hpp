// Reading the named arguments of a plug-in command.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bridge.hpp"

namespace kelvaro::fw::plugins {

// An argument the page sent wrongly; its text is the rejection.
class ArgError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string arg_error_text(std::string_view command, std::string_view key, std::string_view why);

// Required members; ArgError when missing or of another type.
std::string string_arg(const Invoke& call, std::string_view command, std::string_view key);
std::vector<std::string> string_list_arg(const Invoke& call, std::string_view command, std::string_view key);
double number_arg(const Invoke& call, std::string_view command, std::string_view key);
// Optional members: absent when missing or null.
std::optional<std::string> optional_string_arg(const Invoke& call, std::string_view command, std::string_view key);

}  // namespace kelvaro::fw::plugins
