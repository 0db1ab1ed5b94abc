/*
 * Sends calls through a Dispatcher and checks who handles them and how they are answered. The key
 * is compared first, and a wrong one ends the call with a log line and no answer. Names of the
 * form plugin:name|command must then be granted for the calling window and origin before the
 * plug-in sees them; other names go to the application's handler without that check. EchoPlugin
 * and the fixture's handler note what reached them, while the recorder behind each call's
 * responder holds the answer.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "config/acl.hpp"
#include "framework/dispatch.hpp"
#include "recorder.hpp"

namespace kelvaro::fw {
namespace {

using testing::make_call;
using testing::recorder;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// A plug-in that answers the commands it was given with its own name.
class EchoPlugin : public Plugin {
 public:
  EchoPlugin(std::string name, std::set<std::string> commands) : name_(std::move(name)), commands_(std::move(commands)) {}
  std::string name() const override { return name_; }
  // The command arrives without its "plugin:name|" prefix. Returning false leaves the call
  // unanswered, and the dispatcher then rejects it as not found. On success the answer carries the
  // plug-in's name, so a test can tell which plug-in was reached: "window|title".
  bool handle(std::string_view command, Invoke& call) override {
    if (commands_.count(std::string(command)) == 0) return false;
    calls.push_back(std::string(command));
    call.responder->resolve(name_ + "|" + std::string(command));
    return true;
  }
  std::vector<std::string> calls;

 private:
  std::string name_;
  std::set<std::string> commands_;
};

// Members are initialised in the order they are declared, so the authority and the log must stay
// above the dispatcher that is constructed from them.
struct DispatchTest : ::testing::Test {
  // These are the grants built by the configuration code, not ones made up for the test, so the
  // expectations about allowed commands below change with them.
  config::acl::Authority authority = config::acl::build_authority();
  std::ostringstream log;
  std::vector<std::string> handled;
  EchoPlugin window{"window", {"title", "is_maximized"}};
  EchoPlugin process{"process", {"exit", "restart"}};
  Dispatcher dispatcher{authority, kKey,
                        [this](Invoke& call) {
                          // Stands for the application: it knows a single command, and false for
                          // others leads to the "not found" answer.
                          if (call.command != "list_printers") return false;
                          handled.push_back(call.command);
                          call.responder->resolve(Json::array());
                          return true;
                        },
                        log};
  DispatchTest() {
    dispatcher.add_plugin(window);
    dispatcher.add_plugin(process);
  }
};

TEST_F(DispatchTest, CallWithAnotherKeyIsDroppedWithOneLine) {
  for (const char* command : {"list_printers", "plugin:window|title", "nope"}) {
    // Empties the log so that the line count below belongs to this call alone.
    log.str("");
    auto call = make_call(command);
    // Keeps hold of the responder, so that the answer can be read once the call has been
    // dispatched.
    auto responder = call.responder;
    EXPECT_EQ(dispatcher.dispatch(call, "ffffffffffffffffffffffffffffffff"), Dispatcher::Outcome::dropped) << command;
    // A dropped call is not even rejected: the page gets no answer. The three commands, one for
    // the application, one for a plug-in and one unknown, all end the same way because the key is
    // checked before the name matters.
    EXPECT_EQ(static_cast<testing::Recorder&>(*responder).answers, 0) << command;
    std::string text = log.str();
    EXPECT_NE(text.find("did not match"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
  // A prefix of the key, an empty key and a longer one are other keys too.
  for (std::string key : {std::string(kKey).substr(0, 31), std::string(), std::string(kKey) + "0"})
    EXPECT_EQ(dispatcher.dispatch(make_call("list_printers"), key), Dispatcher::Outcome::dropped);
  // Covers every call above, those with the shortened, empty and lengthened keys included: none
  // reached the handler.
  EXPECT_TRUE(handled.empty());
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(DispatchTest, DroppedCallsNameTheirCommandOnOneShortLine) {
  // A page chooses the command name: it cannot add lines to the log or fill it.
  const std::string forged = "plugin:window|title\nbridge: forged\r" + std::string(500, 'x');
  EXPECT_EQ(dispatcher.dispatch(make_call(forged), "wrong"), Dispatcher::Outcome::dropped);
  std::string text = log.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_EQ(text.find('\r'), std::string::npos) << text;
  // The newline and the carriage return each appear as a question mark, and the rest of the name
  // stays readable.
  EXPECT_NE(text.find("plugin:window|title?bridge: forged?xxx"), std::string::npos) << text;
  EXPECT_NE(text.find("xxx... did not match"), std::string::npos) << text;
  // The 500 letters alone would exceed this, so the name must have been cut; the dots checked
  // above mark the cut.
  EXPECT_LT(text.size(), 250u) << text;
}

TEST_F(DispatchTest, ApplicationCommandGoesToTheHandlerWithoutPermissionCheck) {
  // Even from a label and origin that no grant covers.
  auto call = make_call("list_printers", Json::object(), "other", /*local=*/false);
  auto responder = call.responder;
  EXPECT_EQ(dispatcher.dispatch(call, kKey), Dispatcher::Outcome::answered);
  EXPECT_EQ(handled, std::vector<std::string>{"list_printers"});
  EXPECT_EQ(static_cast<testing::Recorder&>(*responder).resolved, Json::array());
  // Calls that are carried out leave no trace in the log.
  EXPECT_TRUE(log.str().empty());
}

TEST_F(DispatchTest, UnknownApplicationCommandIsNotFound) {
  auto call = make_call("nope");
  auto responder = call.responder;
  EXPECT_EQ(dispatcher.dispatch(call, kKey), Dispatcher::Outcome::rejected);
  EXPECT_EQ(static_cast<testing::Recorder&>(*responder).rejected, Json("Command nope not found"));
}

// One call and its expected answer. The label and the local flag say which window it comes from
// and whether it is the application's own content; exactly one of the two expected texts is set in
// a row.
struct PluginCase {
  const char* command;
  const char* label;
  bool local;
  const char* expect_resolved;  // or null
  const char* expect_rejected;  // or null
};

// The rejection texts join plug-in and command with a dot, where the call used a bar. EchoPlugin
// does not know set_title either, yet the answer speaks of the ACL, which shows that the grant is
// checked before the plug-in is asked.
TEST_F(DispatchTest, PluginCommandsAreCheckedAgainstTheGrant) {
  const PluginCase cases[] = {
      {"plugin:window|title", "main", true, "window|title", nullptr},
      {"plugin:window|is_maximized", "main", true, "window|is_maximized", nullptr},
      {"plugin:process|restart", "main", true, "process|restart", nullptr},
      // Not granted although the plug-in has it.
      {"plugin:process|exit", "main", true, nullptr, "process.exit not allowed by ACL"},
      {"plugin:window|set_title", "main", true, nullptr, "window.set_title not allowed by ACL"},
      // Granted, but the call does not come from the app's own content.
      {"plugin:window|title", "main", false, nullptr, "window.title not allowed by ACL"},
      // Granted to the window "main" only.
      {"plugin:window|title", "second", true, nullptr, "window.title not allowed by ACL"},
  };
  for (const auto& c : cases) {
    auto call = make_call(c.command, Json::object(), c.label, c.local);
    auto responder = call.responder;
    dispatcher.dispatch(call, kKey);
    auto& r = static_cast<testing::Recorder&>(*responder);
    // Exactly one answer, whichever way it went; a second one would be counted here.
    EXPECT_EQ(r.answers, 1) << c.command;
    if (c.expect_resolved) EXPECT_EQ(r.resolved, Json(c.expect_resolved)) << c.command << " " << c.label;
    if (c.expect_rejected) EXPECT_EQ(r.rejected, Json(c.expect_rejected)) << c.command << " " << c.label;
  }
  // The plug-in knows exit too, so its absence here proves that the refused call never got as far
  // as handle().
  EXPECT_EQ(process.calls, std::vector<std::string>{"restart"});
}

// A name without a bar, with nothing after the prefix, or with an empty plug-in name still begins
// with "plugin:". It must be refused as a plug-in command and not fall through to the
// application's handler, which would answer "not found".
TEST_F(DispatchTest, MalformedPluginNameIsRejected) {
  for (const char* command : {"plugin:window", "plugin:", "plugin:|title"}) {
    auto call = make_call(command);
    auto responder = call.responder;
    EXPECT_EQ(dispatcher.dispatch(call, kKey), Dispatcher::Outcome::rejected) << command;
    auto& r = static_cast<testing::Recorder&>(*responder);
    ASSERT_TRUE(r.rejected) << command;
    EXPECT_NE(r.rejected->get<std::string>().find("not allowed by ACL"), std::string::npos) << *r.rejected;
  }
}

TEST(DispatchGrant, GrantedCommandThePluginDoesNotKnowIsNotFound) {
  config::acl::Authority authority;
  // A grant is filed under the full command name and lists pairs of local content and window
  // label. Here the permission is given, so the rejection can only come from the missing command.
  authority.allowed["plugin:extra|missing"] = {{true, "main"}};
  // No plug-in called ghost is added, and the answer is the same as for a plug-in that lacks the
  // command.
  authority.allowed["plugin:ghost|anything"] = {{true, "main"}};
  std::ostringstream log;
  EchoPlugin extra{"extra", {"known"}};
  Dispatcher dispatcher(authority, kKey, nullptr, log);
  dispatcher.add_plugin(extra);
  for (auto [command, text] : {std::pair{"plugin:extra|missing", "Command missing not found"},
                               std::pair{"plugin:ghost|anything", "Command anything not found"}}) {
    auto call = make_call(command);
    auto responder = call.responder;
    EXPECT_EQ(dispatcher.dispatch(call, kKey), Dispatcher::Outcome::rejected);
    EXPECT_EQ(static_cast<testing::Recorder&>(*responder).rejected, Json(text));
  }
  // No handler installed: every application command is unknown.
  auto call = make_call("print_raw");
  auto responder = call.responder;
  dispatcher.dispatch(call, kKey);
  EXPECT_EQ(static_cast<testing::Recorder&>(*responder).rejected, Json("Command print_raw not found"));
}

// The two parts come back through the views passed in, without the prefix and the bar. The result
// is false when either of those is missing.
TEST(DispatchSplit, PluginCommandNames) {
  std::string_view plugin, command;
  ASSERT_TRUE(split_plugin_command("plugin:window|title", plugin, command));
  EXPECT_EQ(plugin, "window");
  EXPECT_EQ(command, "title");
  EXPECT_FALSE(split_plugin_command("window|title", plugin, command));
  EXPECT_FALSE(split_plugin_command("plugin:window", plugin, command));
}

}  // namespace
}  // namespace kelvaro::fw
