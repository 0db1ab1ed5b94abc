// Dispatch and argument errors of the command handler. None of these cases
// reaches a device.
#include <gtest/gtest.h>

#include "call.hpp"
#include "framework/bridge_message.hpp"

namespace kelvaro::test {
namespace {

// Names match exactly: other capitals, a trailing space or a missing letter all count as foreign.
// An unhandled call must also stay unanswered, because the caller still has to answer it and a
// reply here would make two.
TEST(CommandHandler, OtherNamesAreLeftToTheBridge) {
  for (const char* name : {"LIST_PRINTERS", "List_Printers", "Print_Raw", "READ_SCALE",
                           "print_raw ", "list_printer", "", "plugin:process|exit"}) {
    Outcome out = invoke(name, Json::object());
    EXPECT_FALSE(out.handled) << name;
    EXPECT_EQ(out.answers, 0) << name;
  }
}

// One rejected call: label appears in failure messages, and rejection is the complete expected
// text, not a fragment.
struct ArgCase {
  const char* label;
  const char* command;
  Json args;
  bool bytes_payload;
  std::string rejection;
};

// For a missing port this gives: invalid args `port` for command `read_scale`: command read_scale
// missing required key port. The command appears twice there because the reason names it as well.
std::string arg_error(const std::string& key, const std::string& command,
                      const std::string& reason) {
  return "invalid args `" + key + "` for command `" + command + "`: " + reason;
}

// The table fixes the order of checks as well as the wording. All print_raw arguments are read
// before the value of kind is judged, so an unknown kind with no data reports the missing data.
// For read_scale, port comes before baud. An unknown kind gives its own bare message, without the
// prefix that arg_error builds.
TEST(CommandHandler, ArgumentErrors) {
  const std::string missing_data =
      arg_error("data", "print_raw", "command print_raw missing required key data");
  // Braces decide the JSON type: a list made only of pairs with a string first, such as {{"0",
  // 27}, {"1", 64}}, becomes an object, and other lists such as {27, 64, 256} become arrays.
  // Numbers keep their kind, so 9600.0 is refused as a floating point type although it is whole,
  // while 4294967296, one above the u32 maximum, is refused as a value.
  const ArgCase cases[] = {
      {"no arguments", "print_raw", Json::object(), false,
       arg_error("kind", "print_raw", "command print_raw missing required key kind")},
      {"arguments not an object", "print_raw", Json::array({"usb", "x", Json::array()}), false,
       arg_error("kind", "print_raw", "command print_raw missing required key kind")},
      {"arguments null", "read_scale", nullptr, false,
       arg_error("port", "read_scale", "command read_scale missing required key port")},
      {"bytes payload", "print_raw", Json::object(), true,
       arg_error("kind", "print_raw",
                 "command print_raw expected a value for key kind but the IPC call used a "
                 "bytes payload")},
      {"unknown kind and no data: data is read first", "print_raw",
       {{"kind", "serial"}, {"address", "x"}}, false, missing_data},
      {"kind null", "print_raw", {{"kind", nullptr}, {"address", "x"}, {"data", Json::array()}},
       false, arg_error("kind", "print_raw", "invalid type: null, expected a string")},
      {"address a number", "print_raw", {{"kind", "usb"}, {"address", 5}, {"data", Json::array()}},
       false, arg_error("address", "print_raw", "invalid type: integer `5`, expected a string")},
      {"data an object (a typed byte array)", "print_raw",
       {{"kind", "usb"}, {"address", "x"}, {"data", {{"0", 27}, {"1", 64}}}}, false,
       arg_error("data", "print_raw", "invalid type: map, expected a sequence")},
      {"data a string", "print_raw", {{"kind", "usb"}, {"address", "x"}, {"data", "AQI="}}, false,
       arg_error("data", "print_raw", "invalid type: string \"AQI=\", expected a sequence")},
      {"data element 256", "print_raw",
       {{"kind", "usb"}, {"address", "x"}, {"data", {27, 64, 256}}}, false,
       arg_error("data", "print_raw", "invalid value: integer `256`, expected u8")},
      {"data element -1", "print_raw", {{"kind", "usb"}, {"address", "x"}, {"data", {-1}}}, false,
       arg_error("data", "print_raw", "invalid value: integer `-1`, expected u8")},
      {"data element with a fraction", "print_raw",
       {{"kind", "usb"}, {"address", "x"}, {"data", {1.5}}}, false,
       arg_error("data", "print_raw", "invalid type: floating point `1.5`, expected u8")},
      {"data element a boolean", "print_raw",
       {{"kind", "usb"}, {"address", "x"}, {"data", {true}}}, false,
       arg_error("data", "print_raw", "invalid type: boolean `true`, expected u8")},
      {"port missing is reported before baud", "read_scale", {{"baud", "x"}}, false,
       arg_error("port", "read_scale", "command read_scale missing required key port")},
      {"port an array", "read_scale", {{"port", {"COM3"}}, {"baud", 9600}}, false,
       arg_error("port", "read_scale", "invalid type: sequence, expected a string")},
      {"baud missing", "read_scale", {{"port", "ttyUSB0"}}, false,
       arg_error("baud", "read_scale", "command read_scale missing required key baud")},
      {"baud a string of digits", "read_scale", {{"port", "ttyUSB0"}, {"baud", "9600"}}, false,
       arg_error("baud", "read_scale", "invalid type: string \"9600\", expected u32")},
      {"baud with a fraction", "read_scale", {{"port", "ttyUSB0"}, {"baud", 1.5}}, false,
       arg_error("baud", "read_scale", "invalid type: floating point `1.5`, expected u32")},
      {"baud a whole float", "read_scale", {{"port", "ttyUSB0"}, {"baud", 9600.0}}, false,
       arg_error("baud", "read_scale", "invalid type: floating point `9600.0`, expected u32")},
      {"baud below 0", "read_scale", {{"port", "ttyUSB0"}, {"baud", -1}}, false,
       arg_error("baud", "read_scale", "invalid value: integer `-1`, expected u32")},
      {"baud above u32", "read_scale", {{"port", "ttyUSB0"}, {"baud", 4294967296ULL}}, false,
       arg_error("baud", "read_scale", "invalid value: integer `4294967296`, expected u32")},
      {"baud an object", "read_scale", {{"port", "ttyUSB0"}, {"baud", Json::object()}}, false,
       arg_error("baud", "read_scale", "invalid type: map, expected u32")},
      {"quotes and controls in a text are escaped", "read_scale",
       {{"port", "x"}, {"baud", "9\"6\\0\n\t"}}, false,
       arg_error("baud", "read_scale",
                 "invalid type: string \"9\\\"6\\\\0\\n\\t\", expected u32")},
      {"kind in capitals", "print_raw", {{"kind", "USB"}, {"address", "x"}, {"data", {1}}}, false,
       "نوع چاپگر نامعتبر است"},
      {"kind empty", "print_raw", {{"kind", ""}, {"address", "x"}, {"data", Json::array()}},
       false, "نوع چاپگر نامعتبر است"},
  };
  for (const auto& c : cases) {
    Outcome out = invoke(c.command, c.args, c.bytes_payload);
    // A bad argument still counts as handled: the handler owns the command name and gives the one
    // rejection itself, so the call must not be passed on.
    EXPECT_TRUE(out.handled) << c.label;
    EXPECT_EQ(out.answers, 1) << c.label;
    EXPECT_FALSE(out.resolved) << c.label;
    EXPECT_EQ(out.value, Json(c.rejection)) << c.label;
  }
}

// The member copies is not an argument of print_raw, and its odd value must not cause a rejection.
// The address is a host name, which fails the address syntax, so the call ends before any
// connection.
TEST(CommandHandler, ExtraMembersAreIgnored) {
  // An invalid network address proves the arguments were read and the body ran.
  Outcome out = invoke("print_raw", {{"kind", "network"},
                                     {"address", "printer.local"},
                                     {"data", Json::array()},
                                     {"copies", "two"}});
  EXPECT_EQ(out.answers, 1);
  EXPECT_EQ(out.value, Json("آدرس نامعتبر: invalid socket address syntax"));
}

TEST(CommandHandler, BytesOverTheBoundAreRefusedAsAnArgumentError) {
  // 9 MiB of bytes as a page posts them; kind and address come after data in
  // the message and are still read first.
  const std::size_t length = std::size_t{9} << 20;
  std::string text = R"({"cmd":"print_raw","args":{"data":[)";
  // Each element takes at most three characters, so four per element plus 200 for the rest avoids
  // any reallocation while the text of about 28 million characters grows.
  text.reserve(length * 4 + 200);
  for (std::size_t i = 0; i < length; ++i) text += i == 0 ? "27" : ",27";
  text += R"(],"kind":"network","address":"127.0.0.1:9"},"key":"k"})";
  // The message goes through the real parser instead of a hand-built Json, so the test covers the
  // path a page's call takes. Parsing must succeed even with too many elements, because the
  // refusal is expected as the handler's answer to the call.
  auto in = fw::parse_bridge_message(text);
  ASSERT_TRUE(in);
  auto responder = std::make_shared<RecordingResponder>();
  // The recorder has to be attached before dispatch, since the handler answers through the call's
  // responder.
  in->call.responder = responder;
  EXPECT_TRUE(devices::command_handler(in->call));
  EXPECT_EQ(responder->answers, 1);
  EXPECT_FALSE(responder->resolved);
  // The text carries the full count of 9437184, so the length has to be known even though the
  // elements exceed the bound.
  EXPECT_EQ(responder->value, Json(arg_error("data", "print_raw", "invalid length 9437184, expected at most 8388608 elements")));

  // A bad kind is still examined only after data was read.
  text.replace(text.find("network"), 7, "serial");
  in = fw::parse_bridge_message(text);
  ASSERT_TRUE(in);
  in->call.responder = responder;
  devices::command_handler(in->call);
  // Were kind judged first, this would be the invalid-kind message. The length error shows that
  // the bound on data takes precedence, just as missing data does in the table above.
  EXPECT_EQ(responder->value, Json(arg_error("data", "print_raw", "invalid length 9437184, expected at most 8388608 elements")));
}

}  // namespace
}  // namespace kelvaro::test
