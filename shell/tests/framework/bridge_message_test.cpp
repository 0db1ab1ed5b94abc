/*
 * Feeds message texts to parse_bridge_message and checks what comes back: a call with its command,
 * args, flag and key, or an empty optional. Most tests run a table whose rows are spliced into a
 * complete message, so one faulty or unusual part decides the result. Some pass a bound of 3
 * elements to reach the array limit with short texts, others build texts around the reader's own
 * limits on size and depth. The JSON library serves as the reference for args, after unpacked()
 * has turned byte arrays back into plain ones.
 */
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
    // Puts the real key in place of the three characters "K", quotes included. The search is
    // case-sensitive, so the member name "key" is not hit. A row without "K" would make find
    // return npos and replace throw, so each row needs one. The work is done on a copy.
    text.replace(text.find("\"K\""), 3, std::string("\"") + kKey + "\"");
    SCOPED_TRACE(text);
    auto in = parse_bridge_message(text);
    // ASSERT rather than EXPECT, because the lines below dereference the optional.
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
    // The result is empty before the call, so a throw would also leave it empty and pass the check
    // below. This line is what tells a quiet refusal from an exception. The optional is declared
    // outside the macro so that it can still be examined afterwards.
    EXPECT_NO_THROW(in = parse_bridge_message(text));
    EXPECT_FALSE(in);
  }
}

// An array longer than the bound is replaced by an empty one, and its full length is noted in
// overlong under the name of the args member it lies in, however deep. For rows holding arrays of
// 4 and 6 elements, both are emptied and the note says 6. An array of exactly 3 is kept.
TEST(BridgeMessage, ArraysOverTheBoundAreMeasuredNotKept) {
  // With a bound of 3 elements.
  struct Case {
    const char* label;
    std::string args;
    Json kept;
    std::map<std::string, std::size_t, std::less<>> overlong;
  } cases[] = {
      {"at the bound", R"({"data":[1,2,3]})", {{"data", Json::binary({1, 2, 3})}}, {}},
      {"one over, members after it still read", R"({"kind":"usb","data":[1,2,3,4],"address":"x"})",
       {{"kind", "usb"}, {"data", Json::array()}, {"address", "x"}}, {{"data", 4}}},
      {"elements that are containers count once", R"({"data":[[1,2,3],{"a":[1]},[],null]})",
       {{"data", Json::array()}}, {{"data", 4}}},
      {"nested in the member: the member is noted", R"({"rows":{"a":[1,2,3,4,5]},"n":[1]})",
       {{"rows", {{"a", Json::array()}}}, {"n", Json::binary({1})}}, {{"rows", 5}}},
      {"the longest of several in one member", R"({"rows":[[1,2,3,4],[1,2,3,4,5,6]]})",
       {{"rows", {Json::array(), Json::array()}}}, {{"rows", 6}}},
      {"a member named twice: the last counts", R"({"data":[1,2,3,4],"data":[1]})",
       {{"data", Json::binary({1})}}, {}},
      {"args given twice: the last counts", R"({"data":[1,2,3,4]},"args":{"data":[5]})",
       {{"data", Json::binary({5})}}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The key stands after args, so the check of in->key also shows that reading goes on correctly
    // behind an array that was measured and not kept.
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

// Arrays of bytes written back as JSON arrays, to compare with the library.
Json unpacked(const Json& v) {
  // A byte array and a JSON array are different types to the library and never compare equal, so
  // the bytes become numbers here: binary {1, 2} turns into [1, 2].
  if (v.is_binary()) {
    Json a = Json::array();
    for (std::uint8_t b : v.get_binary()) a.push_back(b);
    return a;
  }
  // Starting from a copy keeps the object's member names and leaves scalars as they are; only the
  // children of containers are replaced below.
  Json out = v;
  if (v.is_object() || v.is_array()) {
    auto it = out.begin();
    // Both iterators can advance together because out is a copy of v, with the same number of
    // elements in the same order, and assigning to an element moves none of the others.
    for (auto in = v.begin(); in != v.end(); ++in, ++it) *it = unpacked(*in);
  }
  return out;
}

TEST(BridgeMessage, ArgsReadAsTheJsonLibraryReadsThem) {
  // Whatever the text, the call holds what the library reads from it (arrays
  // of bytes aside, compared as arrays).
  const char* cases[] = {
      R"({"a":"plain","b":"\u0041\n\"\\\/","c":"کلوارو\u200cصفر","d":"\ud83d\ude00"})",
      R"({"n":[0,7,42,255,256,1000,-1,-0,0.5,1e2,1E-2,-12.5e+3,18446744073709551615,-9223372036854775808]})",
      R"({"big":123456789012345678901234567890,"f":1.7976931348623157e308})",
      R"( { "data" : [ 1 , 2 ,3 ] , "t" : true , "f" : false , "z" : null , "e" : {} , "l" : [] } )",
      R"({"data":[1,2,[3]],"m":[1,"x"],"o":{"inner":[1,2]},"k":[255,256],"fr":[1,2.0]})",
      R"({"x":1,"y":2,"x":3})",
      R"([[[[[[1]]]]],{"a":{"b":{"c":[]}}}])",
      "\t\r\n{\"sp\":[1,\n2]}",
  };
  for (const char* args : cases) {
    std::string text = std::string(R"({"cmd":"c","args":)") + args + R"(,"key":"k"})";
    SCOPED_TRACE(text);
    auto in = parse_bridge_message(text);
    ASSERT_TRUE(in);
    // The expected value comes from the library and not from a table, so a new row needs only its
    // text. A member given twice is covered as well: for x given as 1 and then as 3, both sides
    // must hold 3.
    EXPECT_EQ(unpacked(in->call.args), Json::parse(args));
  }
  // Malformed numbers, strings and words are refused as the library refuses
  // them.
  for (const char* args : {"01", "[1,02]", "-", "1.", ".5", "+1", "1e", "[1,]", "[,1]", "{\"a\":1,}", "tru",
                           "nul", "\"a", "\"\\x\"", "\"\\u00zz\"", "[1 2]", "{\"a\" 1}", "{1:2}", "\"\t\""}) {
    // The surrounding message is well formed, so only the spliced text can cause the refusal. Some
    // rows fail through what follows them: an unclosed "a runs on to the quote that opens "key",
    // giving the string a, followed by a bare word.
    std::string text = std::string(R"({"cmd":"c","args":)") + args + R"(,"key":"k"})";
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_bridge_message(text));
  }
}

// A direct member of args becomes bytes only if its array is not empty and each element is a whole
// number from 0 to 255. Thus [27,64,0,255] is converted, while 256, -1, 1.0, a string or null
// among the elements leaves the whole array as JSON, and so does an empty array.
TEST(BridgeMessage, MembersOfArgsHoldingOnlyBytesAreKeptAsBytes) {
  struct Case {
    const char* args;
    Json kept;
  } cases[] = {
      {R"({"data":[27,64,0,255]})", {{"data", Json::binary({27, 64, 0, 255})}}},
      {R"({"data":[ 1 , 2 ]})", {{"data", Json::binary({1, 2})}}},
      // Anything else in the array: a JSON array as read.
      {R"({"data":[1,256]})", {{"data", {1, 256}}}},
      {R"({"data":[1,-1]})", {{"data", {1, -1}}}},
      {R"({"data":[1,1.0]})", {{"data", {1, 1.0}}}},
      {R"({"data":[1,"2"]})", {{"data", {1, "2"}}}},
      {R"({"data":[1,null]})", {{"data", {1, nullptr}}}},
      {R"({"data":[]})", {{"data", Json::array()}}},
      // Only members of args, not arrays deeper down.
      {R"({"rows":[[1,2]]})", {{"rows", {{1, 2}}}}},
  };
  for (auto& c : cases) {
    std::string text = std::string(R"({"cmd":"print_raw","args":)") + c.args + R"(,"key":"k"})";
    SCOPED_TRACE(text);
    auto in = parse_bridge_message(text);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->call.args, c.kept);
  }
  // Arrays as args, or outside args, stay arrays.
  auto in = parse_bridge_message(R"({"cmd":"print_raw","args":[27,64],"key":"k","bytes":true,"x":[1]})");
  ASSERT_TRUE(in);
  // The message's "bytes":true does not convert anything either: args given directly as an array
  // still arrives as the numbers 27 and 64.
  EXPECT_EQ(in->call.args, Json::array({27, 64}));
}

TEST(BridgeMessage, TheIdIsTakenWhenAsked) {
  std::optional<std::string> id;
  ASSERT_TRUE(parse_bridge_message(R"({"id":"7","cmd":"c","args":{},"key":"k"})", kMaxArrayLength, &id));
  EXPECT_EQ(id, "7");
  // The same variable still holds "7" from the call before. An id that is not a string must clear
  // it, so that no stale id is taken for this message's own, yet the message itself is accepted.
  ASSERT_TRUE(parse_bridge_message(R"({"id":7,"cmd":"c","args":{},"key":"k"})", kMaxArrayLength, &id));
  EXPECT_FALSE(id);
}

TEST(BridgeMessage, TextOverTheBoundIsDroppedUnread) {
  // The padding alone is as long as the bound, so the members around it push the text over,
  // whatever the value of kMaxMessageBytes.
  std::string text = std::string(R"({"cmd":"x","args":{"pad":")") + std::string(kMaxMessageBytes, 'a') +
                     R"("},"key":")" + kKey + R"("})";
  EXPECT_FALSE(parse_bridge_message(text));
  // The same shape below the bound is a call.
  text = std::string(R"({"cmd":"x","args":{"pad":")") + std::string(1000, 'a') + R"("},"key":")" + kKey + R"("})";
  EXPECT_TRUE(parse_bridge_message(text));
}

TEST(BridgeMessage, NestingIsBoundedWhereverItIs) {
  // The message object itself is the first level.
  auto in_args = [](std::size_t levels) {
    // Brackets nested `levels` deep around nothing; with the message object outside them the text
    // is levels + 1 deep.
    return R"({"cmd":"x","args":)" + std::string(levels, '[') + std::string(levels, ']') + R"(,"key":"k"})";
  };
  // Exactly at the bound: kMaxMessageDepth - 1 arrays plus the message object. One more array, on
  // the next line, is one level too many.
  EXPECT_TRUE(parse_bridge_message(in_args(kMaxMessageDepth - 1)));
  EXPECT_FALSE(parse_bridge_message(in_args(kMaxMessageDepth)));
  struct Case {
    const char* label;
    std::string text;
  } deep[] = {
      {"arrays in args", in_args(1000)},
      {"objects", R"({"cmd":"x","args":)" + [] {
         std::string t;
         // Each round opens one more object, and the 100 closing braces below must match this
         // count, or the text would be refused for its syntax and not for its depth.
         for (int i = 0; i < 100; ++i) t += R"({"a":)";
         return t + "1" + std::string(100, '}');
       }() + R"(,"key":"k"})"},
      {"in another member", R"({"cmd":"x","args":{},"key":"k","more":)" + std::string(200, '[') +
                                std::string(200, ']') + "}"},
      {"never closed", std::string(10'000'000, '[')},
  };
  for (const Case& c : deep) EXPECT_FALSE(parse_bridge_message(c.text)) << c.label;
}

}  // namespace
}  // namespace kelvaro::fw
