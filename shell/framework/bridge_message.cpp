#include "framework/bridge_message.hpp"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace kelvaro::fw {
namespace {

// Reads the message text in one pass, in time linear in its length, without
// recursion (a page may nest as deep as it likes). The structure is read
// here; a string with escapes or non-ASCII text, and a number other than a
// small whole number, is handed to the JSON library, so that every value
// reads exactly as the library reads it. Containers nest no deeper than
// kMaxMessageDepth: a message nested deeper is refused where it passes the
// bound, before anything more of it is read.
//
// What is built: the message's JSON value, except that
// - an array longer than the bound is kept empty (and read past), and the
//   member of "args" that holds it is noted with its length;
// - an array that is a member of "args" and holds nothing but whole numbers
//   0..255 is kept as a byte string (a JSON binary value), not as one JSON
//   value per byte: a receipt of megabytes is read as fast as it is copied.
class Reader {
 public:
  Reader(std::string_view text, std::size_t bound) : s_(text), bound_(bound) {}

  Json root;
  std::map<std::string, std::size_t, std::less<>> overlong;

  bool read() {
    for (;;) {
      skip_space();
      Step step = value();
      if (step == Step::failed) return false;
      if (step == Step::opened) continue;
      // After a value: close containers and find the next value's place.
      for (;;) {
        skip_space();
        if (stack_.empty()) return i_ == s_.size();
        Frame& top = stack_.back();
        if (top.as_bytes) more_bytes(top);
        if (at(',')) {
          ++i_;
          if (top.object && !member_key()) return false;
          break;
        }
        if (at(top.object ? '}' : ']')) {
          ++i_;
          close();
          continue;
        }
        return false;
      }
    }
  }

 private:
  enum class Place { other, args, in_member };
  struct Frame {
    bool object;
    Json* value;         // nullptr: this container is read past, not kept
    Place place;
    std::string member;  // for in_member: the member of args it lies in
    std::string key;     // for objects: the key of the value being read
    std::size_t count = 0;
    // Arrays held as bytes while every element is a whole number 0..255.
    bool as_bytes = false;
    std::vector<std::uint8_t> bytes;
    // Objects: where each key is, so that a member named twice is found
    // without searching (an object of many members reads in linear time).
    std::unordered_map<std::string, std::size_t> index;
  };
  using Members = std::vector<std::pair<const std::string, Json>>;

  bool at(char c) const { return i_ < s_.size() && s_[i_] == c; }

  void skip_space() {
    while (i_ < s_.size()) {
      char c = s_[i_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++i_;
    }
  }

  // A key and its colon, at the start of an object's member.
  bool member_key() {
    skip_space();
    if (!at('"')) return false;
    std::string key;
    if (!string(key)) return false;
    skip_space();
    if (!at(':')) return false;
    ++i_;
    stack_.back().key = std::move(key);
    return true;
  }

  enum class Step { failed, done, opened };

  // One value at i_: a scalar is stored (done); a container is opened, and
  // an empty one closed at once (done); otherwise its first value follows
  // (opened).
  Step value() {
    if (i_ >= s_.size()) return Step::failed;
    char c = s_[i_];
    if (c == '{' || c == '[') {
      if (stack_.size() >= kMaxMessageDepth) return Step::failed;
      ++i_;
      open(c == '{');
      skip_space();
      if (at(c == '{' ? '}' : ']')) {
        ++i_;
        close();
        return Step::done;
      }
      if (c == '{' && !member_key()) return Step::failed;
      return Step::opened;
    }
    bool ok = false;
    if (c == '"') {
      std::string v;
      ok = string(v);
      if (ok) put(Json(std::move(v)));
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      ok = number();
    } else if (s_.substr(i_, 4) == "true") {
      i_ += 4;
      put(Json(true));
      ok = true;
    } else if (s_.substr(i_, 5) == "false") {
      i_ += 5;
      put(Json(false));
      ok = true;
    } else if (s_.substr(i_, 4) == "null") {
      i_ += 4;
      put(Json(nullptr));
      ok = true;
    }
    return ok ? Step::done : Step::failed;
  }

  // A quoted text at i_. Plain ASCII without escapes is taken as it stands;
  // anything else is read by the library (escapes, UTF-8 checks).
  bool string(std::string& out) {
    std::size_t start = i_ + 1;
    bool plain = true;
    std::size_t j = start;
    for (; j < s_.size(); ++j) {
      auto c = static_cast<unsigned char>(s_[j]);
      if (c == '"') break;
      if (c == '\\') {
        plain = false;
        ++j;  // the escaped character cannot end the text
      } else if (c < 0x20 || c >= 0x80) {
        plain = false;
      }
    }
    if (j >= s_.size()) return false;
    std::string_view token = s_.substr(i_, j + 1 - i_);
    i_ = j + 1;
    if (plain) {
      out.assign(token.substr(1, token.size() - 2));
      return true;
    }
    Json v = Json::parse(token.begin(), token.end(), nullptr, false);
    if (!v.is_string()) return false;
    out = std::move(v.get_ref<std::string&>());
    return true;
  }

  // A number at i_. One to three digits (no leading zero) are read here;
  // any other number is read by the library.
  bool number() {
    std::size_t j = i_;
    unsigned v = 0;
    while (j < s_.size() && j - i_ < 4 && s_[j] >= '0' && s_[j] <= '9') v = v * 10 + static_cast<unsigned>(s_[j++] - '0');
    std::size_t digits = j - i_;
    bool next_is_number = j < s_.size() && (s_[j] == '.' || s_[j] == 'e' || s_[j] == 'E' ||
                                            (s_[j] >= '0' && s_[j] <= '9'));
    if (digits >= 1 && digits <= 3 && !next_is_number && (digits == 1 || s_[i_] != '0')) {
      i_ = j;
      return small(v);
    }
    std::size_t end = i_;
    while (end < s_.size() && std::string_view("0123456789+-.eE").find(s_[end]) != std::string_view::npos) ++end;
    std::string_view token = s_.substr(i_, end - i_);
    Json n = Json::parse(token.begin(), token.end(), nullptr, false);
    if (!n.is_number()) return false;
    i_ = end;
    put(std::move(n));
    return true;
  }

  // A small whole number: a byte of a byte array, or a value like any other.
  bool small(unsigned v) {
    if (!stack_.empty()) {
      Frame& top = stack_.back();
      if (top.as_bytes && v <= 255) {
        if (count(top)) top.bytes.push_back(static_cast<std::uint8_t>(v));
        return true;
      }
    }
    put(Json(static_cast<std::uint64_t>(v)));
    return true;
  }

  // Counts an element of the open array; false when the array is not kept
  // (no more than the bound are kept: past it the array is emptied).
  bool count(Frame& f) {
    if (f.object) return f.value != nullptr;
    ++f.count;
    if (f.count > bound_ && f.value != nullptr) {
      *f.value = Json::array();
      f.value = nullptr;
      f.as_bytes = false;
      std::vector<std::uint8_t>().swap(f.bytes);
    }
    return f.value != nullptr;
  }

  // The common case of a byte array, read in a tight loop: as many
  // ",<0..255>" as follow, written without spaces or leading zeros. Stops
  // before anything else, which is then read as usual.
  void more_bytes(Frame& f) {
    const char* p = s_.data() + i_;
    const char* end = s_.data() + s_.size();
    for (;;) {
      if (end - p < 3 || p[0] != ',' || f.count >= bound_) break;
      unsigned v = static_cast<unsigned char>(p[1]) - '0';
      if (v > 9) break;
      const char* q = p + 2;
      if (v != 0) {
        for (int k = 0; k < 2 && q < end && *q >= '0' && *q <= '9'; ++k, ++q) v = v * 10 + static_cast<unsigned>(*q - '0');
      }
      if (q >= end || (*q != ',' && *q != ']') || v > 255) break;
      f.bytes.push_back(static_cast<std::uint8_t>(v));
      ++f.count;
      p = q;
    }
    i_ = static_cast<std::size_t>(p - s_.data());
  }

  // A byte array that met another element becomes a JSON array.
  static void unpack(Frame& f) {
    if (!f.as_bytes) return;
    f.as_bytes = false;
    Json& a = *f.value;
    a.get_ref<Json::array_t&>().reserve(f.bytes.size() + 1);
    for (std::uint8_t b : f.bytes) a.push_back(Json(static_cast<std::uint64_t>(b)));
    std::vector<std::uint8_t>().swap(f.bytes);
  }

  // Stores `v` in the open container; nullptr when it is not kept.
  Json* insert(Json&& v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    Frame& top = stack_.back();
    if (!count(top)) return nullptr;
    if (top.object) {
      // A member named twice keeps its last value, and only that one counts.
      if (top.place == Place::args) overlong.erase(top.key);
      auto& members = static_cast<Members&>(top.value->get_ref<Json::object_t&>());
      auto [it, added] = top.index.try_emplace(top.key, members.size());
      if (!added) {
        Json& slot = members[it->second].second;
        slot = std::move(v);
        return &slot;
      }
      members.emplace_back(top.key, std::move(v));
      return &members.back().second;
    }
    unpack(top);
    top.value->push_back(std::move(v));
    return &top.value->back();
  }

  void put(Json&& v) { insert(std::move(v)); }

  void open(bool object) {
    Place place = Place::other;
    std::string member;
    if (!stack_.empty()) {
      const Frame& parent = stack_.back();
      bool parent_is_object = parent.value != nullptr && parent.object;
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
    bool member_of_args = !stack_.empty() && stack_.back().place == Place::args && stack_.back().object;
    Json* slot = insert(object ? Json::object() : Json::array());
    Frame f{object, slot, place, std::move(member), {}, 0, false, {}, {}};
    f.as_bytes = !object && slot != nullptr && member_of_args;
    stack_.push_back(std::move(f));
  }

  void close() {
    Frame& f = stack_.back();
    if (!f.object && f.count > bound_ && f.place == Place::in_member) {
      std::size_t& longest = overlong[f.member];
      longest = std::max(longest, f.count);
    }
    if (f.as_bytes && !f.bytes.empty()) {
      Json b = Json::binary({});
      b.get_binary() = std::move(f.bytes);
      *f.value = std::move(b);
    }
    stack_.pop_back();
  }

  std::string_view s_;
  std::size_t i_ = 0;
  std::size_t bound_;
  std::vector<Frame> stack_;
};

}  // namespace

std::optional<IncomingCall> parse_bridge_message(std::string_view json_text, std::size_t max_array_length,
                                                 std::optional<std::string>* id) {
  if (json_text.size() > kMaxMessageBytes) return std::nullopt;
  try {
    Reader reader(json_text, max_array_length);
    if (!reader.read()) return std::nullopt;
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
    if (id != nullptr) {
      auto found = message.find("id");
      *id = found != message.end() && found->is_string() ? std::optional(found->get<std::string>()) : std::nullopt;
    }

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
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::optional<IncomingCall> parse_bridge_message(std::string_view json_text, std::size_t max_array_length) {
  return parse_bridge_message(json_text, max_array_length, nullptr);
}

std::optional<IncomingCall> parse_bridge_message(std::string_view json_text) {
  return parse_bridge_message(json_text, kMaxArrayLength, nullptr);
}

}  // namespace kelvaro::fw
