/*
 * Finds a named argument in a call, checks its type and copies the value out. Every reader goes
 * through member, which treats absent and null alike and refuses arrays that were cut when the
 * message was read. Failures leave as ArgError, whose text the plug-ins send to the page as the
 * rejection.
 */
#include "framework/plugins/plugin_args.hpp"

namespace kelvaro::fw::plugins {
namespace {

[[noreturn]] void too_long(std::string_view command, std::string_view key, std::size_t length) {
  throw ArgError(arg_error_text(command, key,
                                "invalid length " + std::to_string(length) + ", expected at most " +
                                    std::to_string(kMaxArrayLength) + " elements"));
}

// The result points into call.args, so it is good only while the call is unchanged. Arguments that
// are not an object count as having no members, and a required one is then reported missing.
const Json* member(const Invoke& call, std::string_view command, std::string_view key) {
  if (!call.args.is_object()) return nullptr;
  auto it = call.args.find(std::string(key));
  if (it == call.args.end() || it->is_null()) return nullptr;
  // Not kept when the message was read: refused, never read as empty.
  if (auto cut = call.overlong.find(key); cut != call.overlong.end()) too_long(command, key, cut->second);
  return &*it;
}

// Never returns, which is why callers may use the pointer right after their null test.
[[noreturn]] void missing(std::string_view command, std::string_view key) {
  throw ArgError(arg_error_text(command, key,
                                "command " + std::string(command) + " missing required key " + std::string(key)));
}

[[noreturn]] void wrong_type(std::string_view command, std::string_view key, const Json& v, std::string_view expected) {
  throw ArgError(arg_error_text(command, key,
                                "invalid type: " + std::string(v.type_name()) + ", expected " + std::string(expected)));
}

}  // namespace

std::string arg_error_text(std::string_view command, std::string_view key, std::string_view why) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(why);
}

std::string string_arg(const Invoke& call, std::string_view command, std::string_view key) {
  const Json* v = member(call, command, key);
  if (v == nullptr) missing(command, key);
  if (!v->is_string()) wrong_type(command, key, *v, "a string");
  return v->get<std::string>();
}

// An empty array gives an empty list. Numbers packed as bytes get the same error that the loop
// would give for a number element, which names the element's type and not the array's.
std::vector<std::string> string_list_arg(const Invoke& call, std::string_view command, std::string_view key) {
  const Json* v = member(call, command, key);
  if (v == nullptr) missing(command, key);
  // An array of small numbers, kept as bytes when the message was read.
  if (v->is_binary()) wrong_type(command, key, Json(std::uint64_t{v->get_binary().front()}), "a string");
  if (!v->is_array()) wrong_type(command, key, *v, "a sequence");
  std::vector<std::string> out;
  for (const Json& e : *v) {
    if (!e.is_string()) wrong_type(command, key, e, "a string");
    out.push_back(e.get<std::string>());
  }
  return out;
}

// Takes whole and fractional numbers alike; a caller that needs an integer has to check that and
// the range itself, as the exit command does.
double number_arg(const Invoke& call, std::string_view command, std::string_view key) {
  const Json* v = member(call, command, key);
  if (v == nullptr) missing(command, key);
  if (!v->is_number()) wrong_type(command, key, *v, "a number");
  return v->get<double>();
}

std::optional<std::string> optional_string_arg(const Invoke& call, std::string_view command, std::string_view key) {
  const Json* v = member(call, command, key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_string()) wrong_type(command, key, *v, "a string");
  return v->get<std::string>();
}

}  // namespace kelvaro::fw::plugins
