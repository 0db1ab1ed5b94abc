#include "framework/bridge_message.hpp"

#include <algorithm>
#include <vector>

namespace kelvaro::fw {
namespace {

// Arrays are numbered in the order they open; the first reading of a message
// finds those longer than the bound, so the second never builds them.
using ArrayLengths = std::map<std::size_t, std::size_t>;  // number -> length

// First reading: checks that the text is JSON and measures its arrays
// without building anything.
class ArrayCounter final : public nlohmann::json_sax<Json> {
 public:
  explicit ArrayCounter(std::size_t bound) : bound_(bound) {}
  ArrayLengths overlong;

  bool null() override { return element(); }
  bool boolean(bool) override { return element(); }
  bool number_integer(number_integer_t) override { return element(); }
  bool number_unsigned(number_unsigned_t) override { return element(); }
  bool number_float(number_float_t, const string_t&) override { return element(); }
  bool string(string_t&) override { return element(); }
  bool binary(binary_t&) override { return element(); }
  bool start_object(std::size_t) override {
    element();
    open_.push_back({kNotArray, 0});
    return true;
  }
  bool key(string_t&) override { return true; }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
    element();
    open_.push_back({next_++, 0});
    return true;
  }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  static constexpr std::size_t kNotArray = static_cast<std::size_t>(-1);
  struct Open {
    std::size_t number;
    std::size_t count;
  };

  bool element() {
    if (!open_.empty() && open_.back().number != kNotArray) ++open_.back().count;
    return true;
  }
  bool close() {
    if (open_.back().count > bound_) overlong[open_.back().number] = open_.back().count;
    open_.pop_back();
    return true;
  }

  std::size_t bound_;
  std::size_t next_ = 0;
  std::vector<Open> open_;
};

// Second reading: builds the message's JSON value. An array found too long
// is kept empty and read past, and the member of "args" that holds it is
// noted with its length.
class BoundedReader final : public nlohmann::json_sax<Json> {
 public:
  explicit BoundedReader(const ArrayLengths& too_long) : too_long_(too_long) {}
  Json root;
  std::map<std::string, std::size_t, std::less<>> overlong;

  bool null() override { return put(Json(nullptr)); }
  bool boolean(bool v) override { return put(Json(v)); }
  bool number_integer(number_integer_t v) override { return put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return put(Json(v)); }
  bool string(string_t& v) override { return put(Json(std::move(v))); }
  bool binary(binary_t& v) override {
    Json b = Json::binary({});
    b.get_binary() = std::move(v);
    return put(std::move(b));
  }
  bool start_object(std::size_t) override { return open(Json::object(), std::nullopt); }
  bool key(string_t& k) override {
    stack_.back().key = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Json::array(), next_array_++); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  enum class Place { other, args, in_member };
  struct Frame {
    Json* value;         // nullptr: this container is read past, not kept
    Place place;
    std::string member;  // for in_member: the member of args it lies in
    std::string key;     // for objects: the key of the value being read
  };

  // Stores `v` in the open container; nullptr when it is not kept.
  Json* insert(Json&& v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    Frame& top = stack_.back();
    if (top.value == nullptr) return nullptr;
    if (top.value->is_object()) {
      // A member named twice keeps its last value, and only that one counts.
      if (top.place == Place::args) overlong.erase(top.key);
      Json& slot = (*top.value)[top.key];
      slot = std::move(v);
      return &slot;
    }
    top.value->push_back(std::move(v));
    return &top.value->back();
  }

  bool put(Json&& v) {
    insert(std::move(v));
    return true;
  }

  bool open(Json&& container, std::optional<std::size_t> array_number) {
    Place place = Place::other;
    std::string member;
    if (!stack_.empty()) {
      const Frame& parent = stack_.back();
      bool parent_is_object = parent.value != nullptr && parent.value->is_object();
      if (stack_.size() == 1 && parent_is_object && parent.key == "args") {
        place = Place::args;
      } else if (parent.place == Place::args && parent_is_object) {
        place = Place::in_member;
        member = parent.key;
      } else if (parent.place == Place::in_member) {
        place = Place::in_member;
        member = parent.member;
      }
    }
    if (place == Place::args) overlong.clear();  // "args" named twice
    Json* slot = insert(std::move(container));
    if (array_number) {
      if (auto it = too_long_.find(*array_number); it != too_long_.end()) {
        if (place == Place::in_member) {
          std::size_t& longest = overlong[member];
          longest = std::max(longest, it->second);
        }
        slot = nullptr;  // kept empty
      }
    }
    stack_.push_back(Frame{slot, place, std::move(member), {}});
    return true;
  }

  bool close() {
    stack_.pop_back();
    return true;
  }

  const ArrayLengths& too_long_;
  std::size_t next_array_ = 0;
  std::vector<Frame> stack_;
};

}  // namespace

std::optional<IncomingCall> parse_bridge_message(std::string_view json_text, std::size_t max_array_length) {
  if (json_text.size() > kMaxMessageBytes) return std::nullopt;
  try {
    ArrayCounter counter(max_array_length);
    if (!Json::sax_parse(json_text.begin(), json_text.end(), &counter)) return std::nullopt;
    BoundedReader reader(counter.overlong);
    if (!Json::sax_parse(json_text.begin(), json_text.end(), &reader)) return std::nullopt;
    Json& message = reader.root;
    if (!message.is_object()) return std::nullopt;
    auto cmd = message.find("cmd");
    auto args = message.find("args");
    auto key = message.find("key");
    auto bytes = message.find("bytes");
    if (cmd == message.end() || !cmd->is_string()) return std::nullopt;
    if (args == message.end()) return std::nullopt;
    if (key == message.end() || !key->is_string()) return std::nullopt;
    if (bytes != message.end() && !bytes->is_boolean()) return std::nullopt;

    IncomingCall in;
    in.call.command = cmd->get<std::string>();
    in.call.args = std::move(*args);
    in.call.bytes_payload = bytes != message.end() && bytes->get<bool>();
    if (in.call.args.is_object()) in.call.overlong = std::move(reader.overlong);
    in.key = key->get<std::string>();
    return in;
  } catch (const Json::exception&) {
    // Not expected once the checks above passed; still page input.
    return std::nullopt;
  }
}

std::optional<IncomingCall> parse_bridge_message(std::string_view json_text) {
  return parse_bridge_message(json_text, kMaxArrayLength);
}

}  // namespace kelvaro::fw
