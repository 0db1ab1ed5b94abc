#include <gtest/gtest.h>

#include "framework/bridge_message.hpp"

namespace kelvaro::fw {
namespace {

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

TEST(BridgeMessage, WellFormedMessagesBecomeCalls) {
  struct Case {
    std::string text;
    std::string command;
    Json args;
    bool bytes;
  } cases[] = {
      {R"({"cmd":"plugin:window|title","args":{},"key":"K","bytes":false})", "plugin:window|title", Json::object(),
       false},
      {R"({"cmd":"print_raw","args":[27,64],"key":"K","bytes":true})", "print_raw", Json::array({27, 64}), true},
      // The flag may be left out; args may be any JSON value.
      {R"({"cmd":"x","args":null,"key":"K"})", "x", nullptr, false},
      {R"({"key":"K","args":"text","cmd":"","extra":5})", "", "text", false},
  };
  for (auto& c : cases) {
    std::string text = c.text;
    text.replace(text.find("\"K\""), 3, std::string("\"") + kKey + "\"");
    SCOPED_TRACE(text);
    auto in = parse_bridge_message(text);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->call.command, c.command);
    EXPECT_EQ(in->call.args, c.args);
    EXPECT_EQ(in->call.bytes_payload, c.bytes);
    EXPECT_EQ(in->key, kKey);
  }
}

TEST(BridgeMessage, OtherMessagesAreDroppedWithoutAnError) {
  const char* cases[] = {
      // The flag of raw bytes is a boolean or absent.
      R"({"cmd":"plugin:window|title","args":{},"key":"k","bytes":"yes"})",
      R"({"cmd":"plugin:window|title","args":{},"key":"k","bytes":1})",
      R"({"cmd":"plugin:window|title","args":{},"key":"k","bytes":null})",
      // The command and the key are strings.
      R"({"cmd":5,"args":{},"key":"k"})",
      R"({"args":{},"key":"k"})",
      R"({"cmd":null,"args":{},"key":"k"})",
      R"({"cmd":"plugin:window|title","args":{},"key":7})",
      R"({"cmd":"plugin:window|title","args":{}})",
      R"({"cmd":["plugin:window|title"],"args":{},"key":"k"})",
      // The invoke object always sends args.
      R"({"cmd":"plugin:window|title","key":"k"})",
      // Not an object.
      "42", R"("text")", "null", "true", R"([{"cmd":"x","args":{},"key":"k"}])",
      // Not JSON.
      "", "{", R"({"cmd":"x","args":{},"key":"k"} trailing)", "undefined", "{'cmd':'x'}",
      "{\"cmd\":\"\xff\",\"args\":{},\"key\":\"k\"}", R"({"cmd":"\ud800","args":{},"key":"k"})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    std::optional<IncomingCall> in;
    EXPECT_NO_THROW(in = parse_bridge_message(text));
    EXPECT_FALSE(in);
  }
}

}  // namespace
}  // namespace kelvaro::fw
