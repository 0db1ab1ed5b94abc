// The window's decisions that do not need a web view: the app's origin, what
// the app scheme answers, which bridge messages are taken, where navigations
// go. The same cases hold on every platform.
#include "framework/web_policy.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "assets/asset_table.hpp"
#include "framework/bridge_message.hpp"
#include "framework/message_reader.hpp"

namespace kelvaro::fw::web {
namespace {

// The two forms of the app's origin: a scheme of its own, or http with a host of its own. They are
// passed in as arguments, so both are tested on whichever platform the tests run.
const Origin kLinux{"kelvaro", "localhost"};
const Origin kWindows{"http", "kelvaro.localhost"};

// Scheme and host are compared in any letter case, and the authority must hold nothing else. Even
// ":80", the default port of http, makes it another origin, as do a user name before the host and
// a longer host that merely begins with the right one.
TEST(WebPolicy, OwnOriginIsSchemeAndHostExactly) {
  struct Case {
    const char* uri;
    bool own;
  };
  const Case cases[] = {
      {"http://kelvaro.localhost/", true},
      {"http://kelvaro.localhost", true},
      {"HTTP://Kelvaro.LocalHost/safar/tickets/?x=1#top", true},
      {"http://kelvaro.localhost:80/", false},
      {"http://user@kelvaro.localhost/", false},
      {"http://kelvaro.localhost.evil.example/", false},
      {"http://evil.example/?http://kelvaro.localhost/", false},
      {"https://kelvaro.localhost/", false},
      {"http://kelvaro.localhost;x/", false},
      {"http://kelvaro.localhost\\@evil.example/", false},
      {"kelvaro://localhost/", false},
      {"about:blank", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_own_origin(c.uri, kWindows), c.own) << c.uri;
  EXPECT_TRUE(is_own_origin("kelvaro://localhost/index.html", kLinux));
  EXPECT_FALSE(is_own_origin("kelvaro://localhost:1/index.html", kLinux));
}

TEST(WebPolicy, OwnOriginOfTheAppScheme) {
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
  for (const auto& c : cases) EXPECT_EQ(is_own_origin(c.uri, kLinux), c.own) << c.uri;
}

TEST(WebPolicy, SchemeAnswersFromTheTable) {
  const assets::AssetTable table = assets::embedded_assets();
  // The query plays no part in finding the asset, and the folder address is answered with an HTML
  // page.
  SchemeAnswer page = answer_request(table, "http://kelvaro.localhost/safar/tickets/?tab=1", kWindows);
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.reason, "OK");
  // Only the start is compared, so a charset may follow the type.
  EXPECT_EQ(page.content_type.rfind("text/html", 0), 0u) << page.content_type;
  EXPECT_FALSE(page.body.empty());

  // Percent-escaped Persian names reach the table decoded.
  SchemeAnswer persian =
      answer_request(table, "http://kelvaro.localhost/%D8%B1%D8%A7%D9%87%D9%86%D9%85%D8%A7.txt", kWindows);
  EXPECT_EQ(persian.status, 200);
  EXPECT_EQ(persian.content_type.rfind("text/plain", 0), 0u) << persian.content_type;

  // An address of another origin is never served from the table.
  for (const char* uri : {"http://evil.example/index.html", "http://kelvaro.localhost:8080/index.html"}) {
    SchemeAnswer other = answer_request(table, uri, kWindows);
    EXPECT_EQ(other.status, 404) << uri;
    EXPECT_EQ(other.reason, "Not Found");
  }
  // The same table serves both origins; only the address in front of the path differs.
  EXPECT_EQ(answer_request(table, "kelvaro://localhost/", kLinux).status, 200);
}

// serve_request takes the decision of answer_request for web views that can fail a request. Where
// the other gives a 404 answer, this one returns nothing and puts the reason into why.
TEST(WebPolicy, WebViewsThatFailARequestGetTheSameDecision) {
  const assets::AssetTable table = assets::embedded_assets();
  std::string why;
  auto page = serve_request(table, "kelvaro://localhost/safar/tickets/?tab=1", kLinux, &why);
  ASSERT_TRUE(page) << why;
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->content_type.rfind("text/html", 0), 0u) << page->content_type;
  // The page reached over one origin has to be byte for byte the page reached over the other.
  EXPECT_EQ(page->body, answer_request(table, "http://kelvaro.localhost/safar/tickets/", kWindows).body);
  for (const char* uri : {"kelvaro://localhost:1/", "kelvaro://user@localhost/index.html",
                          "http://kelvaro.localhost/index.html", "kelvaro://LOCALHOST;x/"}) {
    // Cleared each time, so the reason compared below comes from this call and not from the one
    // before.
    why.clear();
    EXPECT_FALSE(serve_request(table, uri, kLinux, &why)) << uri;
    EXPECT_EQ(why, "no such address") << uri;
  }
}

// Goes through accept_message for the reason and then through dropped_message_line for the text,
// since the log line is chosen by that reason. A reason worded differently on one side would
// change the line.
TEST(WebPolicy, DroppedMessagesAreLoggedAlikeOnEveryPlatform) {
  std::string why;
  // The line break has to come out as "?", so that one dropped message stays one line in the log.
  const std::string foreign = "https://evil.example/\nforged";
  EXPECT_FALSE(accept_message(foreign, "{}", kWindows, "k", true, &why));
  EXPECT_EQ(dropped_message_line(foreign, 2, why),
            "bridge: a message from https://evil.example/?forged was dropped: not the app's own origin");
  // With no address to name, the line says "(no page)".
  EXPECT_EQ(dropped_message_line("", 2, why), "bridge: a message from (no page) was dropped: not the app's own origin");

  const std::string page = "kelvaro://localhost/pos/";
  // The text alone fills the whole bound, so with the JSON around it the message is certain to be
  // over.
  const std::string huge = R"({"key":"k","cmd":"x","args":{"s":")" + std::string(kMaxMessageBytes, 'a') + R"("}})";
  EXPECT_FALSE(accept_message(page, huge, kLinux, "k", false, &why));
  // The size is printed only for a message that is too large; the 9 passed further down does not
  // show in the lines.
  EXPECT_EQ(dropped_message_line(page, huge.size(), why),
            "bridge: a message of " + std::to_string(huge.size()) + " bytes was dropped: more than the bridge carries");

  EXPECT_FALSE(accept_message(page, R"({"key":"k","cmd":1})", kLinux, "k", false, &why));
  EXPECT_EQ(dropped_message_line(page, 9, why), "bridge: a malformed message was dropped");
  // The message does hold the right key, but at its end, and that counts as having none.
  EXPECT_FALSE(accept_message(page, R"({"cmd":"x","args":{},"key":"k"})", kLinux, "k", false, &why));
  EXPECT_EQ(dropped_message_line(page, 9, why), "bridge: a message without the invoke key was dropped");
}

// The short form of navigation() looks at the address alone. A blob address is judged by the
// origin inside it, so the app's own stays and a foreign one is refused. The app's host with
// another port is simply another site and is handed out. Web, mail and telephone addresses leave;
// file, javascript and ms-settings do not.
TEST(WebPolicy, NavigationsStayHandOutOrAreRefused) {
  using desktop::Address;
  struct Case {
    const char* uri;
    Address where;
  };
  const Case cases[] = {
      {"http://kelvaro.localhost/login/", Address::stay},
      {"blob:http://kelvaro.localhost/1234", Address::stay},
      {"blob:https://evil.example/1234", Address::refuse},
      {"about:blank", Address::stay},
      {"data:text/plain,x", Address::stay},
      {"https://www.example.com/", Address::hand_out},
      {"http://kelvaro.localhost:81/", Address::hand_out},
      {"mailto:info@example.com", Address::hand_out},
      {"tel:+982100000000", Address::hand_out},
      {"file:///C:/Windows/win.ini", Address::refuse},
      {"javascript:alert(1)", Address::refuse},
      {"ms-settings:privacy", Address::refuse},
  };
  for (const auto& c : cases) EXPECT_EQ(navigation(c.uri, kWindows), c.where) << c.uri;
}

// An address of another site leaves for the default handler only when the
// user clicked for it in the top page or for a new window; the app's own
// pages stay whoever asked, and what no handler takes never leaves.
TEST(WebPolicy, OutsideAddressesLeaveOnlyOnAClick) {
  using desktop::Address;
  // One navigation as a web view describes it, with the decision and the reason expected for it.
  // Frame::unknown is for web views that do not tell the top page from a frame inside it.
  struct Case {
    const char* uri;
    Frame frame;
    bool gesture;
    Cause cause;
    Address where;
    // Empty for every address that stays or leaves; only a refusal has a reason.
    const char* why;
  };
  const char* site = "https://bank.example/pay";
  // The frame is named before the missing click: an inner frame without a gesture gives "from a
  // frame inside the page", not "not a click". A gesture alone is not enough either. In the top
  // page it lets Cause::other leave, but with an unknown frame only a link or a form does, and a
  // redirect, a reload or a step through the history is refused in spite of it.
  const Case cases[] = {
      // A user's click on a link, a form's button, or a button whose handler
      // navigates or opens a window.
      {site, Frame::top, true, Cause::link, Address::hand_out, ""},
      {site, Frame::top, true, Cause::form, Address::hand_out, ""},
      {site, Frame::top, true, Cause::other, Address::hand_out, ""},
      {site, Frame::unknown, true, Cause::link, Address::hand_out, ""},
      {site, Frame::unknown, true, Cause::form, Address::hand_out, ""},
      {site, Frame::new_window, true, Cause::other, Address::hand_out, ""},
      {site, Frame::new_window, true, Cause::link, Address::hand_out, ""},
      {"mailto:info@example.com", Frame::unknown, true, Cause::link, Address::hand_out, ""},
      // A script on its own (location.href, window.open, a link it clicks).
      {site, Frame::top, false, Cause::other, Address::refuse, "not a click"},
      {site, Frame::unknown, false, Cause::other, Address::refuse, "not a click"},
      {site, Frame::unknown, false, Cause::link, Address::refuse, "not a click"},
      {site, Frame::new_window, false, Cause::other, Address::refuse, "not a click"},
      {"tel:+982100000000", Frame::top, false, Cause::other, Address::refuse, "not a click"},
      // Where the web view does not tell the top page from a frame, a script
      // or a frame's own load, even during a click, is no link followed.
      {site, Frame::unknown, true, Cause::other, Address::refuse, "not a link the user followed"},
      // A frame inside the page, clicked or not.
      {site, Frame::inner, false, Cause::other, Address::refuse, "from a frame inside the page"},
      {site, Frame::inner, true, Cause::link, Address::refuse, "from a frame inside the page"},
      // Not the user's doing, whatever the gesture says.
      {site, Frame::top, true, Cause::redirect, Address::refuse, "a redirect"},
      {site, Frame::unknown, true, Cause::redirect, Address::refuse, "a redirect"},
      {site, Frame::top, true, Cause::reload, Address::refuse, "not a click"},
      {site, Frame::top, true, Cause::back_forward, Address::refuse, "not a click"},
      // Never handed out, clicked or not.
      {"file:///etc/hostname", Frame::top, true, Cause::link, Address::refuse, "no address the window hands out"},
      {"javascript:alert(1)", Frame::new_window, true, Cause::other, Address::refuse,
       "no address the window hands out"},
      {"blob:https://bank.example/1", Frame::top, true, Cause::link, Address::refuse,
       "no address the window hands out"},
      // The app's own pages and what they load in place stay, in any frame.
      {"http://kelvaro.localhost/help/", Frame::top, false, Cause::other, Address::stay, ""},
      {"http://kelvaro.localhost/print/", Frame::inner, false, Cause::other, Address::stay, ""},
      {"http://kelvaro.localhost/", Frame::top, false, Cause::redirect, Address::stay, ""},
      {"about:srcdoc", Frame::inner, false, Cause::other, Address::stay, ""},
      {"data:text/html,x", Frame::inner, false, Cause::other, Address::stay, ""},
  };
  for (const auto& c : cases) {
    // A new string for each case, so an expected empty reason proves that nothing was written.
    std::string why;
    NavigationRequest r{c.uri, c.frame, c.gesture, c.cause};
    EXPECT_EQ(navigation(r, kWindows, &why), c.where)
        << c.uri << " frame " << int(c.frame) << " gesture " << c.gesture << " cause " << int(c.cause);
    EXPECT_EQ(why, c.why) << c.uri << " frame " << int(c.frame) << " cause " << int(c.cause);
  }
  // On the Linux origin the same: its own pages stay, a script's site does not leave.
  EXPECT_EQ(navigation({"kelvaro://localhost/pos/", Frame::unknown, false, Cause::other}, kLinux), Address::stay);
  // The Windows form of the origin is a foreign site to a window on the Linux one, and without a
  // gesture a foreign site is refused.
  EXPECT_EQ(navigation({"http://kelvaro.localhost/", Frame::unknown, false, Cause::other}, kLinux), Address::refuse);

  // One line in the log, whatever the address holds.
  EXPECT_EQ(refused_navigation_line("frame navigation", "https://bank.example/a\nb", "from a frame inside the page"),
            "navigation refused (frame navigation): https://bank.example/a?b (from a frame inside the page)");
}

// A route's payload file loaded as the top page's document (the router's
// fallback when its fetch fails) goes to the route's page instead; every
// other address, a payload in a frame and any fetch stay as they are.
TEST(WebPolicy, APayloadLoadedAsThePageGoesToItsPage) {
  struct Case {
    const char* uri;
    const char* page;  // nullptr: the navigation goes where it was going
  };
  // The path is decoded and tidied before its last part is compared with "index.txt", in exact
  // letter case. That is why "index%2Etxt" and "pos//index.txt" match, while "index.TXT" and
  // "myindex.txt" do not. The result is written anew with the origin in lower case. The folder
  // "a%3Fb%23c%25" decodes to "a?b#c%" and has to be escaped again, or its "?" would begin a
  // query.
  const Case cases[] = {
      {"http://kelvaro.localhost/index.txt", "http://kelvaro.localhost/"},
      {"http://kelvaro.localhost/safar/tickets/index.txt", "http://kelvaro.localhost/safar/tickets/"},
      // The query and the fragment go with it.
      {"http://kelvaro.localhost/sales/invoice/index.txt?id=42&tab=pay#items",
       "http://kelvaro.localhost/sales/invoice/?id=42&tab=pay#items"},
      {"http://kelvaro.localhost/index.txt#top", "http://kelvaro.localhost/#top"},
      {"http://kelvaro.localhost/login/index.txt?next=%2Fpos%2F", "http://kelvaro.localhost/login/?next=%2Fpos%2F"},
      {"HTTP://Kelvaro.LocalHost/pos/index.txt", "http://kelvaro.localhost/pos/"},
      // Other spellings the asset table answers with the same payload file.
      {"http://kelvaro.localhost/pos/index.txt/", "http://kelvaro.localhost/pos/"},
      {"http://kelvaro.localhost/pos//index.txt", "http://kelvaro.localhost/pos/"},
      {"http://kelvaro.localhost/pos/./index.txt", "http://kelvaro.localhost/pos/"},
      {"http://kelvaro.localhost/pos\\index.txt", "http://kelvaro.localhost/pos/"},
      {"http://kelvaro.localhost/pos/index%2Etxt", "http://kelvaro.localhost/pos/"},
      {"http://kelvaro.localhost/pos%2Findex.txt", "http://kelvaro.localhost/pos/"},
      // A folder's name is escaped again where a path needs it.
      {"http://kelvaro.localhost/%D8%B3%D9%81%D8%B1/index.txt", "http://kelvaro.localhost/%D8%B3%D9%81%D8%B1/"},
      {"http://kelvaro.localhost/a%3Fb%23c%25/index.txt", "http://kelvaro.localhost/a%3Fb%23c%25/"},
      // Pages, assets, other text files and near names stay.
      {"http://kelvaro.localhost/", nullptr},
      {"http://kelvaro.localhost/safar/tickets/", nullptr},
      {"http://kelvaro.localhost/safar/tickets/index.html", nullptr},
      {"http://kelvaro.localhost/brand-fonts/OFL-Vazirmatn.txt", nullptr},
      {"http://kelvaro.localhost/safar/tickets.txt", nullptr},
      {"http://kelvaro.localhost/pos/myindex.txt", nullptr},
      {"http://kelvaro.localhost/pos/index.txt.html", nullptr},
      {"http://kelvaro.localhost/pos/index.TXT", nullptr},
      {"http://kelvaro.localhost/pos/index.txt/more", nullptr},
      {"http://kelvaro.localhost/_next/static/chunks/app/index.js", nullptr},
      {"http://kelvaro.localhost/pos/?file=index.txt", nullptr},
      {"http://kelvaro.localhost/pos/#/index.txt", nullptr},
      // Not the app's own origin.
      {"https://kelvaro.localhost/index.txt", nullptr},
      {"http://kelvaro.localhost:8080/index.txt", nullptr},
      {"http://user@kelvaro.localhost/index.txt", nullptr},
      {"https://site.example/index.txt", nullptr},
      {"kelvaro://localhost/index.txt", nullptr},
      {"blob:http://kelvaro.localhost/index.txt", nullptr},
      {"about:blank", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    std::optional<std::string> page = payload_page(c.uri, kWindows);
    // "(stays)" stands for no result, so a failure prints something readable for either side.
    EXPECT_EQ(page.value_or("(stays)"), c.page ? c.page : "(stays)") << c.uri;
  }
  EXPECT_EQ(payload_page("kelvaro://localhost/safar/tours/index.txt?id=3#cost", kLinux).value_or(""),
            "kelvaro://localhost/safar/tours/?id=3#cost");

  // Only the top page's document: a frame inside the page, or one the web
  // view does not name, shows what it loads; a window the page opens is
  // the web view's to load.
  const char* payload = "kelvaro://localhost/pos/index.txt";
  // How the top page got there makes no difference: a script, a click and a step back in the
  // history all lead to the page.
  EXPECT_EQ(page_instead({payload, Frame::top, false, Cause::other}, kLinux).value_or(""), "kelvaro://localhost/pos/");
  EXPECT_EQ(page_instead({payload, Frame::top, true, Cause::link}, kLinux).value_or(""), "kelvaro://localhost/pos/");
  EXPECT_EQ(page_instead({payload, Frame::top, false, Cause::back_forward}, kLinux).value_or(""),
            "kelvaro://localhost/pos/");
  EXPECT_FALSE(page_instead({payload, Frame::inner, false, Cause::other}, kLinux));
  EXPECT_FALSE(page_instead({payload, Frame::unknown, false, Cause::other}, kLinux));
  EXPECT_FALSE(page_instead({payload, Frame::new_window, true, Cause::link}, kLinux));
  // The page's own address gives no further result, so loading the page in place of its payload
  // cannot go round in a loop.
  EXPECT_FALSE(page_instead({"kelvaro://localhost/pos/", Frame::top, false, Cause::other}, kLinux));
  // The navigation itself stays on the origin either way.
  EXPECT_EQ(navigation({payload, Frame::top, false, Cause::other}, kLinux), desktop::Address::stay);
}

TEST(WebPolicy, BridgeMessagesAreTakenOnlyInShapeAndFromTheApp) {
  const std::string page = "http://kelvaro.localhost/pos/";
  // The key has to be the first member; accept_message compares the start of the text before it
  // parses anything.
  const std::string good = R"({"key":"k1","cmd":"list_printers","args":{},"bytes":false,"id":"7"})";
  std::string why;
  // With ids the answer goes back over a shared channel, and the id is what ties it to its call.
  auto m = accept_message(page, good, kWindows, "k1", /*with_id=*/true, &why);
  ASSERT_TRUE(m) << why;
  EXPECT_EQ(m->id, "7");
  EXPECT_EQ(m->in.call.command, "list_printers");
  EXPECT_EQ(m->in.key, "k1");
  // local is set because the message came from the app's own origin.
  EXPECT_TRUE(m->in.call.local);

  // The message and its key are right here, so the origin alone is the reason.
  EXPECT_FALSE(accept_message("https://evil.example/", good, kWindows, "k1", true, &why));
  EXPECT_EQ(why, "not the app's own origin");
  // Each of these begins with the right key, so they get as far as the shape: the id must be
  // there, be text and not be empty, cmd must be text, and the JSON must be complete.
  for (const char* bad : {R"({"key":"k1","cmd":"list_printers","args":{}})",          // no id
                          R"({"key":"k1","id":7,"cmd":"list_printers","args":{}})",  // id not text
                          R"({"key":"k1","id":"","cmd":"x","args":{}})",
                          R"({"key":"k1","id":"1","cmd":1,"args":{}})", R"({"key":"k1",)"}) {
    EXPECT_FALSE(accept_message(page, bad, kWindows, "k1", true, &why)) << bad;
    EXPECT_EQ(why, "malformed message") << bad;
  }
  // The key is looked for first, at the start: anything else is refused
  // before it is parsed.
  for (const char* bad : {R"({"id":"7","cmd":"list_printers","args":{},"key":"k1"})",  // the key last
                          R"({"key":"k2","id":"7","cmd":"x","args":{}})", R"({"key":"k","id":"7","cmd":"x","args":{}})",
                          R"({"key":"k10","id":"7","cmd":"x","args":{}})", R"({ "key":"k1","id":"7","cmd":"x","args":{}})",
                          "[1,2]", "not json", ""}) {
    // With "k1" expected, "k10" and "k" both fail, so the comparison reaches the closing quote and
    // is no prefix match. Even a blank after the brace is refused, because the start has to match
    // byte for byte. The reason stays the same for text that is not JSON at all.
    EXPECT_FALSE(accept_message(page, bad, kWindows, "k1", true, &why)) << bad;
    EXPECT_EQ(why, "without the invoke key") << bad;
  }
  // An empty expected key matches nothing, not even a message whose key is empty too.
  EXPECT_FALSE(accept_message(page, R"({"key":"","cmd":"x","args":{},"id":"7"})", kWindows, "", true, &why))
      << "no key is no key";
  // Key, id and shape are all in order, which leaves the size as the only ground for refusal.
  const std::string huge = R"({"key":"k","id":"1","cmd":"x","args":{"s":")" + std::string(kMaxMessageBytes, 'a') + R"("}})";
  EXPECT_FALSE(accept_message(page, huge, kWindows, "k", true, &why));
  EXPECT_EQ(why, "more than the bridge carries");
  // A channel may carry less.
  EXPECT_FALSE(accept_message(page, good, kWindows, "k1", true, &why, good.size() - 1));
  EXPECT_EQ(why, "more than the bridge carries");
  // Without ids (a reply channel of its own) the id is not asked for.
  EXPECT_TRUE(accept_message(page, R"({"key":"k","cmd":"x","args":{}})", kWindows, "k", false));
}

TEST(WebPolicy, AnswersCarryTheCallsId) {
  // Both sides are parsed, so the order of the members does not matter. A success has its result
  // in value, a failure in error, and neither holds the other.
  EXPECT_EQ(Json::parse(answer_message("3", true, Json::array({1, 2}))),
            Json::parse(R"({"id":"3","ok":true,"value":[1,2]})"));
  EXPECT_EQ(Json::parse(answer_message("4", false, Json("پاسخی از ترازو دریافت نشد"))),
            Json::parse(R"({"id":"4","ok":false,"error":"پاسخی از ترازو دریافت نشد"})"));
  // Invalid UTF-8 from a device never breaks the answer.
  EXPECT_NO_THROW(answer_message("5", true, Json(std::string("\xff\xfe"))));
}

TEST(WebPolicy, BridgeScriptHoldsTheKeyAndChecksTheOrigin) {
  // One script for every web view: only the channel differs, and the origin
  // is checked on each.
  struct Case {
    Origin origin;
    std::string channel;
    // The piece of script that shows which web view's channel is used.
    const char* uses;
  } cases[] = {
      {kWindows, webview_channel(), "window.chrome.webview"},
      {kLinux, webkit_channel("kelvaro"), "window.webkit.messageHandlers.kelvaro"},
  };
  for (auto& c : cases) {
    const std::string script = bridge_script("0123abcd", c.origin, c.channel);
    SCOPED_TRACE(script);
    EXPECT_NE(script.find("\"0123abcd\""), std::string::npos);
    // The origin is rebuilt from the case's own scheme and host, so a script that carried the
    // other platform's origin would fail.
    std::string own = "window.location.origin !== \"" + std::string(c.origin.scheme) + "://" +
                      std::string(c.origin.host) + "\"";
    EXPECT_NE(script.find(own), std::string::npos);
    EXPECT_NE(script.find(c.uses), std::string::npos);
    // The page's own scripts cannot put another function in its place.
    EXPECT_NE(script.find("var stringify = JSON.stringify;"), std::string::npos);
    // The script has to call the copy it took of JSON.stringify, not look it up again when a
    // message is sent.
    EXPECT_NE(script.find("stringify(message)"), std::string::npos);
    // bridge_script was given no path to post to, so the address stays empty.
    EXPECT_NE(script.find("var postTo = \"\";"), std::string::npos) << "posts only where asked to";
    EXPECT_NE(script.find("__KELVARO__"), std::string::npos);
  }
}

// Two scripts share the work. The one in the separate world holds the key and the channel; the one
// in the page defines the object that pages call and contains neither. The only link checked
// between them is the name "__kelvaro_bridge", which has to be the same in both.
TEST(WebPolicy, WithScriptWorldsThePageNeverSeesTheKey) {
  const std::string world = bridge_world_script("0123abcd", kLinux, webkit_channel("kelvaro"), kBridgePath);
  const std::string page = bridge_page_script(kLinux);
  EXPECT_NE(world.find("\"0123abcd\""), std::string::npos);
  EXPECT_EQ(page.find("0123abcd"), std::string::npos);
  EXPECT_EQ(page.find("messageHandlers"), std::string::npos);
  // The page's script defines the object; the world's only serves it.
  EXPECT_NE(page.find("Object.defineProperty(window, \"__KELVARO__\""), std::string::npos);
  EXPECT_EQ(world.find("__KELVARO__"), std::string::npos);
  for (const std::string* s : {&world, &page}) {
    // Both scripts begin with the same condition and do nothing in a frame or on another origin.
    EXPECT_NE(s->find("if (window.top !== window || window.location.origin !== \"kelvaro://localhost\") return;"),
              std::string::npos);
    EXPECT_NE(s->find("\"__kelvaro_bridge\""), std::string::npos);
  }
}

// With a path given, postTo becomes the full address on the app's own origin, unlike the empty one
// of bridge_script above.
TEST(WebPolicy, TheLinuxScriptPostsLargeCallsToTheOwnOrigin) {
  const std::string script = bridge_world_script("0123abcd", kLinux, webkit_channel("kelvaro"), kBridgePath);
  EXPECT_NE(script.find("var postTo = \"kelvaro://localhost" + std::string(kBridgePath) + "\";"), std::string::npos);
  EXPECT_NE(script.find("var fetchOwn = typeof window.fetch === \"function\" ? window.fetch.bind(window)"),
            std::string::npos)
      << "fetch is taken before the page's scripts run";
  // The part size is written into the script from the constant that also bounds
  // accept_posted_part, so the sender and the receiver agree on it.
  EXPECT_NE(script.find("var partBytes = " + std::to_string(kBridgePartBytes) + ";"), std::string::npos);
}

// The body the invoke object posts: length, text, raw bytes.
std::string posted(std::string_view text, std::string_view raw = {}) {
  std::string out(4, '\0');
  // The length is four bytes, highest first: a text of 300 bytes gives 00 00 01 2C. It counts the
  // text only; whatever follows the text is raw bytes, and they need no length of their own.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((text.size() >> (8 * (3 - i))) & 0xFF);
  out.append(text);
  out.append(raw);
  return out;
}

// Raw bytes have to arrive as if the message had listed them as numbers in args.data. Bytes
// uploaded ahead go first: 00 01 before and 02 in the body give [0,1,2]. With no bytes in either
// place data is left as the text has it, so [1,"a"] passes through unchanged.
TEST(WebPolicy, APostedCallIsTheCallItsMessageWouldBe) {
  const std::string page = "kelvaro://localhost/sales/";
  const std::string head = R"({"key":"k","cmd":"print_raw","args":{"kind":"network","address":"a"},"bytes":false})";
  struct Case {
    const char* name;
    // Bodies with a zero byte are built with their length, since a plain literal would end at the
    // zero.
    std::string body;
    // What earlier parts of the same upload carried, passed on as the last argument.
    std::string before;
    std::string same_as;  // the message text read by accept_message
  } cases[] = {
      {"bytes after the text", posted(head, std::string("\x1b\x40\x00\xff", 4)), "",
       R"({"key":"k","cmd":"print_raw","args":{"kind":"network","address":"a","data":[27,64,0,255]},"bytes":false})"},
      {"parts first", posted(head, "\x02"), std::string("\x00\x01", 2),
       R"({"key":"k","cmd":"print_raw","args":{"kind":"network","address":"a","data":[0,1,2]},"bytes":false})"},
      {"only parts", posted(head), std::string("\x07", 1),
       R"({"key":"k","cmd":"print_raw","args":{"kind":"network","address":"a","data":[7]},"bytes":false})"},
      {"no bytes", posted(R"({"key":"k","cmd":"x","args":{"data":[1,"a"]}})"), "",
       R"({"key":"k","cmd":"x","args":{"data":[1,"a"]}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    auto got = accept_posted_message(page, c.body, kLinux, "k", &why, c.before);
    // The same call read as an ordinary message gives the expected result, without an id, as a
    // posted call has none.
    auto want = accept_message(page, c.same_as, kLinux, "k", false);
    ASSERT_TRUE(got) << why;
    ASSERT_TRUE(want);
    EXPECT_EQ(got->in.call.command, want->in.call.command);
    EXPECT_EQ(got->in.call.args, want->in.call.args);
    // The printed form is compared as well, so the numbers also have to be written out alike.
    EXPECT_EQ(got->in.call.args.dump(), want->in.call.args.dump());
    EXPECT_EQ(got->in.key, want->in.key);
    EXPECT_EQ(got->in.call.local, true);
    // Nothing was over the limit, so no argument was emptied and measured.
    EXPECT_TRUE(got->in.call.overlong.empty());
  }
}

TEST(WebPolicy, APostedCallIsReadWithTheMessagesChecks) {
  const std::string page = "kelvaro://localhost/";
  const std::string head = R"({"key":"k","cmd":"print_raw","args":{"address":"a"}})";
  std::string why;
  // Longer than a call carries: kept empty and measured, as in a message.
  std::string over(kMaxArrayLength + 1, '\x01');
  // The body carries exactly kMaxArrayLength bytes and the part before it one more. Only the two
  // counted together pass the limit, so checking the body alone would not be enough.
  auto m = accept_posted_message(page, posted(head, std::string_view(over).substr(1)), kLinux, "k", &why, "\x01");
  ASSERT_TRUE(m) << why;
  // The call is still accepted: data becomes an empty array and overlong keeps the true length, so
  // whoever handles the command can tell the difference from a call without bytes.
  EXPECT_EQ(m->in.call.args["data"], Json::array());
  EXPECT_EQ(m->in.call.overlong.at("data"), kMaxArrayLength + 1);

  // Bodies that have to be refused whole. "length past the end" announces the full text but keeps
  // only 16 bytes of it. "data twice" has data in the text and raw bytes as well, which leaves no
  // single meaning. Raw bytes also need an args object to go into, so an array there fails.
  struct Bad {
    const char* name;
    std::string page;
    std::string body;
  } bad[] = {
      {"another origin", "https://evil.example/", posted(head, "\x01")},
      {"short", page, std::string("\x00\x00", 2)},
      {"length past the end", page, posted(head).substr(0, 20)},
      {"not a call", page, posted(R"({"key":"k","cmd":1,"args":{}})", "\x01")},
      {"data twice", page, posted(R"({"key":"k","cmd":"x","args":{"data":[1]}})", "\x01")},
      {"args not an object", page, posted(R"({"key":"k","cmd":"x","args":[1]})", "\x01")},
      {"no key", page, posted(R"({"cmd":"x","args":{}})", "\x01")},
      {"the key last", page, posted(R"({"cmd":"x","args":{},"key":"k"})", "\x01")},
      {"another key", page, posted(R"({"key":"j","cmd":"x","args":{}})", "\x01")},
      {"nested past the bound", page, posted(R"({"key":"k","cmd":"x","args":{"a":)" + std::string(100, '[') +
                                             std::string(100, ']') + "}}")},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(accept_posted_message(b.page, b.body, kLinux, "k", &why)) << b.name;
  }
}

TEST(WebPolicy, PartsNeedTheKeyAndStayWithinWhatACallCarries) {
  const std::string page = "kelvaro://localhost/";
  const std::string key = "0123456789abcdef";
  // The text of a part holds the key and nothing more; which upload it belongs to is not in the
  // body.
  auto part = accept_posted_part(page, posted(R"({"key":"0123456789abcdef"})", "abc"), kLinux, key);
  ASSERT_TRUE(part);
  EXPECT_EQ(*part, "abc");
  // Each row changes one thing in the accepted part above. A shorter key and an empty expected key
  // fail, and so do a further member after the key, a part without bytes and one that is larger
  // than the script would send.
  struct Bad {
    const char* name;
    std::string page;
    std::string body;
    std::string key;
  } bad[] = {
      {"another key", page, posted(R"({"key":"0123456789abcdeX"})", "abc"), key},
      {"a shorter key", page, posted(R"({"key":"0123"})", "abc"), key},
      {"no key expected", page, posted(R"({"key":""})", "abc"), ""},
      {"more than the key", page, posted(R"({"key":"0123456789abcdef","cmd":"x"})", "abc"), key},
      {"no bytes", page, posted(R"({"key":"0123456789abcdef"})"), key},
      {"another origin", "https://evil.example/", posted(R"({"key":"0123456789abcdef"})", "abc"), key},
      {"larger than a part", page, posted(R"({"key":"0123456789abcdef"})", std::string(kBridgePartBytes + 8192, 'x')),
       key},
  };
  for (const Bad& b : bad) EXPECT_FALSE(accept_posted_part(b.page, b.body, kLinux, b.key)) << b.name;

  // Collects the parts of each upload under its id, in the order they come. take() returns them
  // joined and forgets them, so an upload can be used for one call only.
  PostedParts parts;
  EXPECT_TRUE(parts.add("1", "ab"));
  EXPECT_TRUE(parts.add("1", "cd"));
  EXPECT_EQ(parts.take("1"), "abcd");
  EXPECT_EQ(parts.take("1"), "") << "taken once";
  // Uploads to different devices go side by side.
  EXPECT_TRUE(parts.add("2", "ab"));
  EXPECT_TRUE(parts.add("3", "cd"));
  EXPECT_TRUE(parts.add("2", "ef"));
  EXPECT_EQ(parts.take("3"), "cd");
  EXPECT_EQ(parts.take("2"), "abef");
  // No more than so many at once: a new one drops the oldest.
  for (std::size_t i = 0; i <= PostedParts::kMaxUploads; ++i) EXPECT_TRUE(parts.add(std::to_string(10 + i), "x"));
  // The loop adds one upload more than fits, with ids from 10 on, so the first of them is gone and
  // the next is still there.
  EXPECT_EQ(parts.take("10"), "");
  EXPECT_EQ(parts.take("11"), "x");
  // No more than a call carries.
  std::string big(kMaxArrayLength, 'x');
  // Exactly the limit is accepted; the one byte after it is not.
  EXPECT_TRUE(parts.add("4", big));
  EXPECT_FALSE(parts.add("4", "y"));
  // What had been collected goes too, so a call cannot be made with the beginning of an upload
  // that went over.
  EXPECT_EQ(parts.take("4"), "") << "an upload past the bound is dropped whole";
  // An upload needs an id to be found again.
  EXPECT_FALSE(parts.add("", "y"));
}

// A posted body is read key first: without the key no more than its head is
// read, however long it is.
TEST(WebPolicy, PostedBodiesAreReadKeyFirst) {
  const std::string key = "0123456789abcdef0123456789abcdef";
  // Stands in for a stream: each call copies at most n bytes and returns how many, which is 0 at
  // the end. It keeps references to the body and to the counter, so both must outlive it, and the
  // counter then shows how far the reading went.
  auto reader = [](const std::string& body, std::size_t& read_so_far) -> ReadSome {
    return [&body, &read_so_far](char* to, std::size_t n) {
      std::size_t k = std::min(n, body.size() - read_so_far);
      std::copy_n(body.data() + read_so_far, k, to);
      read_so_far += k;
      return k;
    };
  };
  const std::string call = posted(R"({"key":")" + key + R"(","cmd":"x","args":{}})", "\x01\x02");
  std::size_t at = 0;
  // Reading hands back the whole frame, length included, so the result can go straight into
  // accept_posted_message.
  auto body = read_posted_body(reader(call, at), key, kMaxMessageBytes);
  ASSERT_TRUE(body);
  EXPECT_EQ(*body, call);
  EXPECT_TRUE(accept_posted_message("kelvaro://localhost/", *body, kLinux, key));
  // A part's text is the key alone.
  const std::string part = posted(R"({"key":")" + key + R"("})", "abc");
  // The counter is also the reader's position, so it has to go back to 0 for every new body.
  at = 0;
  ASSERT_TRUE(read_posted_body(reader(part, at), key, kBridgePartBytes));

  struct Case {
    const char* name;
    std::string body;
  } refused[] = {
      {"ten megabytes of [", std::string(10'000'000, '[')},
      {"framed, without a key", posted(std::string(10'000'000, '['))},
      {"another key", posted(R"({"key":"0123456789abcdef0123456789abcdeX","cmd":"x","args":{}})") +
                          std::string(10'000'000, 'x')},
      {"the key later", posted(R"({"cmd":"x","args":{},"key":")" + key + R"("})") + std::string(10'000'000, 'x')},
      {"short", std::string("\0\0", 2)},
      {"empty", ""},
  };
  // Most of these bodies are ten million bytes long, which makes it show, in bytes and in time, if
  // one were read or parsed before its key is compared.
  for (const Case& c : refused) {
    std::size_t read_so_far = 0;
    std::string why;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(read_posted_body(reader(c.body, read_so_far), key, kMaxMessageBytes, &why)) << c.name;
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // A body too short to hold a key gets the same reason as one with a wrong key.
    EXPECT_EQ(why, "without the invoke key") << c.name;
    // The limit depends on the length of the key: just the head in which the key has to stand.
    EXPECT_LE(read_so_far, posted_head_bytes(key)) << c.name;
    EXPECT_LT(ms, 100) << c.name;
  }
  // With the key, no further than one byte past the bound.
  std::string over = posted(R"({"key":")" + key + R"(","cmd":"x","args":{}})") + std::string(5000, 'x');
  at = 0;
  body = read_posted_body(reader(over, at), key, 1000);
  ASSERT_TRUE(body);
  // The body is cut off but not refused here. At a bound of 1000 the one byte more is enough to
  // show by its size that it was too long.
  EXPECT_EQ(body->size(), 1001u);
  EXPECT_EQ(at, 1001u);
}

TEST(WebPolicy, PageRequestsOfTheDesktopTakeTheKeyAndStayShort) {
  const std::string key = "0123456789abcdef";
  // Puts the key first, where it has to be; the caller's text brings the remaining members and the
  // closing brace.
  auto with_key = [&](const std::string& rest) { return R"({"key":")" + key + "\"," + rest; };
  auto show = read_page_request(with_key(R"("op":"show","title":"تأیید مدیر","body":"یک درخواست"})"), key);
  ASSERT_TRUE(show);
  EXPECT_EQ(show->op, "show");
  EXPECT_EQ(show->title, "تأیید مدیر");
  EXPECT_EQ(show->body, "یک درخواست");
  auto wait = read_page_request(with_key(R"("op":"wait","id":7})"), key);
  ASSERT_TRUE(wait);
  EXPECT_EQ(wait->id, 7u);
  EXPECT_TRUE(read_page_request(with_key(R"("op":"drop-not-taken"})"), key));
  // The longest title and body a notification shows, in characters.
  std::string title, body;
  // The limits count characters, not bytes. Each of these letters takes two bytes, so a limit
  // checked in bytes would already refuse the longest title allowed.
  for (std::size_t i = 0; i < kLongestNotificationTitle; ++i) title += "ن";
  for (std::size_t i = 0; i < kLongestNotificationBody; ++i) body += "ب";
  EXPECT_TRUE(read_page_request(with_key(R"("op":"show","title":")" + title + R"(","body":")" + body + "\"}"), key));

  // Key missing, not first or wrong; then title and body one character over their limits; then
  // members of the wrong type and an op that does not exist. The id has to fit 32 bits without a
  // sign, so -1 fails and so does 4294967296, which is 2^32. Text that is cut short or deeply
  // nested is refused as well.
  const std::string refused[] = {
      R"({"op":"show","title":"x","body":"y"})",
      R"({"op":"show","title":"x","key":")" + key + "\"}",
      R"({"key":"0123456789abcdeX","op":"show","title":"x"})",
      with_key(R"("op":"show","title":")" + title + "ن\"}"),
      with_key(R"("op":"show","body":")" + body + "ب\"}"),
      with_key(R"("op":"show","title":")" + std::string(20'000'000, 'x') + "\"}"),
      with_key(R"("op":"show","title":["x"]})"),
      with_key(R"("op":"show","title":7})"),
      with_key(R"("op":"open","title":"x"})"),
      with_key(R"("op":"wait","id":-1})"),
      with_key(R"("op":"wait","id":"7"})"),
      with_key(R"("op":"close","id":4294967296})"),
      with_key(R"("op":"show")"),
      with_key(R"("op":"show","x":)" + std::string(10000, '[') + "}"),
  };
  for (const std::string& r : refused) {
    // Declared outside the macro, so that the result is still there for the check after it.
    std::optional<PageRequest> got;
    EXPECT_NO_THROW(got = read_page_request(r, key));
    // Only the start is printed, since one of the requests holds twenty million characters.
    EXPECT_FALSE(got) << r.substr(0, 120);
  }
  // As with messages, an empty expected key takes nothing.
  EXPECT_FALSE(read_page_request(R"({"key":"","op":"drop-not-taken"})", ""));
}

// The name has to match as a whole, so "uploads=7" is no value for "upload". A value ends at "&"
// or "#". A parameter that is not there and one without a value both give an empty text, so the
// caller cannot tell them apart.
TEST(WebPolicy, QueryValues) {
  struct Case {
    const char* uri;
    const char* name;
    const char* value;
  } cases[] = {
      {"kelvaro://localhost/__kelvaro__/invoke?part=3", "part", "3"},
      {"kelvaro://localhost/__kelvaro__/invoke?upload=12&x=1", "upload", "12"},
      {"kelvaro://localhost/__kelvaro__/invoke?x=1&upload=7#f", "upload", "7"},
      {"kelvaro://localhost/__kelvaro__/invoke?uploads=7", "upload", ""},
      {"kelvaro://localhost/__kelvaro__/invoke", "part", ""},
      {"kelvaro://localhost/__kelvaro__/invoke?part=", "part", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(query_value(c.uri, c.name), c.value) << c.uri;
}

}  // namespace
}  // namespace kelvaro::fw::web
