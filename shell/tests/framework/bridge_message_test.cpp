#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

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

TEST(BridgeMessage, ArraysOverTheBoundAreMeasuredNotKept) {
  // With a bound of 3 elements.
  struct Case {
    const char* label;
    std::string args;
    Json kept;
    std::map<std::string, std::size_t, std::less<>> overlong;
  } cases[] = {
      {"at the bound", R"({"data":[1,2,3]})", {{"data", {1, 2, 3}}}, {}},
      {"one over, members after it still read", R"({"kind":"usb","data":[1,2,3,4],"address":"x"})",
       {{"kind", "usb"}, {"data", Json::array()}, {"address", "x"}}, {{"data", 4}}},
      {"elements that are containers count once", R"({"data":[[1,2,3],{"a":[1]},[],null]})",
       {{"data", Json::array()}}, {{"data", 4}}},
      {"nested in the member: the member is noted", R"({"rows":{"a":[1,2,3,4,5]},"n":[1]})",
       {{"rows", {{"a", Json::array()}}}, {"n", {1}}}, {{"rows", 5}}},
      {"the longest of several in one member", R"({"rows":[[1,2,3,4],[1,2,3,4,5,6]]})",
       {{"rows", {Json::array(), Json::array()}}}, {{"rows", 6}}},
      {"a member named twice: the last counts", R"({"data":[1,2,3,4],"data":[1]})", {{"data", {1}}}, {}},
      {"args given twice: the last counts", R"({"data":[1,2,3,4]},"args":{"data":[5]})", {{"data", {5}}}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = std::string(R"({"cmd":"print_raw","args":)") + c.args + R"(,"key":")" + kKey + R"("})";
    auto in = parse_bridge_message(text, 3);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->key, kKey);
    EXPECT_EQ(in->call.args, c.kept);
    EXPECT_EQ(in->call.overlong, c.overlong);
  }
  // Long arrays outside args, or args that is itself one, name no member.
  for (const char* text : {R"({"cmd":"x","args":[1,2,3,4],"key":"k"})",
                           R"({"cmd":"x","args":{},"key":"k","extra":[1,2,3,4]})"}) {
    auto in = parse_bridge_message(text, 3);
    ASSERT_TRUE(in) << text;
    EXPECT_TRUE(in->call.overlong.empty()) << text;
  }
}

TEST(BridgeMessage, TextOverTheBoundIsDroppedUnread) {
  std::string text = std::string(R"({"cmd":"x","args":{"pad":")") + std::string(kMaxMessageBytes, 'a') +
                     R"("},"key":")" + kKey + R"("})";
  EXPECT_FALSE(parse_bridge_message(text));
  // The same shape below the bound is a call.
  text = std::string(R"({"cmd":"x","args":{"pad":")") + std::string(1000, 'a') + R"("},"key":")" + kKey + R"("})";
  EXPECT_TRUE(parse_bridge_message(text));
}

}  // namespace
}  // namespace kelvaro::fw
