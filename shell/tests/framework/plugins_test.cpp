/*
 * Drives the plug-ins directly through handle(), with no web view behind them. FakeApp and
 * FakeWindow supply fixed answers; the fixture sets every plug-in up against that app and files it
 * under its name. call() hands one command over and returns the recorder, whose resolved or
 * rejected JSON the test then compares. Where a command acts on the app instead of answering with
 * a value, the test reads what the fakes kept: toggles, restarts and the exit code.
 */
#include <gtest/gtest.h>

#include "config/config.hpp"
#include "framework/invoke_key.hpp"
#include "framework/plugins/core.hpp"
#include "framework/plugins/process.hpp"
#include "framework/plugins/updater.hpp"
#include "recorder.hpp"

namespace kelvaro::fw {
namespace {

using testing::make_call;

// The inner and outer values differ on purpose of being told apart: the outer height of 1700 is
// the inner 1640 plus 60, and the inner position starts at y 60. A query that answers with the
// wrong pair therefore fails.
class FakeWindow : public Window {
 public:
  // label() returns a reference, so the text has to live in the object and not in a temporary.
  std::string label_ = "main";
  bool maximized = true;
  int toggles = 0;
  const std::string& label() const override { return label_; }
  std::string title() const override { return "کلوارو آژانس مسافرتی"; }
  double scale_factor() const override { return 2.0; }
  PhysicalSize inner_size() const override { return {2732, 1640}; }
  PhysicalSize outer_size() const override { return {2732, 1700}; }
  PhysicalPosition inner_position() const override { return {0, 60}; }
  PhysicalPosition outer_position() const override { return {0, 0}; }
  bool is_fullscreen() const override { return false; }
  bool is_minimized() const override { return false; }
  bool is_maximized() const override { return maximized; }
  bool is_focused() const override { return true; }
  bool is_decorated() const override { return true; }
  bool is_resizable() const override { return true; }
  bool is_maximizable() const override { return true; }
  bool is_minimizable() const override { return true; }
  bool is_closable() const override { return true; }
  bool is_visible() const override { return true; }
  bool is_enabled() const override { return true; }
  bool is_always_on_top() const override { return false; }
  std::string theme() const override { return "light"; }
  // The pair {0, 2} is what the window test reads back as the position of workArea. It differs
  // from the {0, 0} before it, so a mix-up of the two positions shows.
  std::optional<Monitor> current_monitor() const override { return Monitor{"M", {10, 20}, {0, 0}, {10, 18}, {0, 2}, 2}; }
  std::optional<Monitor> primary_monitor() const override { return std::nullopt; }
  std::vector<Monitor> available_monitors() const override { return {*current_monitor()}; }
  std::optional<Monitor> monitor_from_point(double, double) const override { return std::nullopt; }
  std::optional<PhysicalPosition> cursor_position() const override { return PhysicalPosition{3, 4}; }
  // maximized starts out true, so the first toggle makes it false. A test that expects
  // is_maximized to be true has to ask before it toggles.
  void toggle_maximize() override {
    ++toggles;
    maximized = !maximized;
  }
  PhysicalSize webview_size() const override { return inner_size(); }
  PhysicalPosition webview_position() const override { return {0, 0}; }
};

// An app with one window, "main", and two known directories. The configuration is filled in by the
// constructor, before the fixture passes the app to any setup().
class FakeApp : public AppHandle {
 public:
  config::Context ctx;
  // window() hands out a plain pointer to this member, good only as long as the FakeApp lives.
  FakeWindow main;
  // Empty until an exit is requested, which keeps "no request" apart from an exit with code 0.
  std::optional<int> exit_code;
  int restarts = 0;
  FakeApp() {
    ctx.config.product_name = "KelvaroTravelAgency";
    ctx.config.version = "1.0.0";
    ctx.config.identifier = "ir.kelvaro.safar";
    // The endpoints are an empty list, and that is the reason the updater gives in
    // UpdaterWithoutEndpoints for turning its commands down.
    ctx.config.plugins = {{"updater", {{"endpoints", Json::array()}, {"pubkey", ""}}}};
    ctx.authority = config::acl::build_authority();
  }
  const config::Context& context() const override { return ctx; }
  // The null for any other label is what a window command turns into the rejection "window not
  // found".
  Window* window(std::string_view label) override { return label == "main" ? &main : nullptr; }
  std::vector<std::string> window_labels() const override { return {"main"}; }
  // Every directory but these two is nullopt; the path plug-in reports that as not available on
  // this platform.
  std::optional<std::string> directory(BaseDirectory which) const override {
    if (which == BaseDirectory::app_data) return "/home/u/.local/share/ir.kelvaro.safar";
    if (which == BaseDirectory::home) return "/home/u";
    return std::nullopt;
  }
  void request_exit(int code) override { exit_code = code; }
  void request_restart() override { ++restarts; }
};

// gtest builds a new fixture for each test, so toggles, restarts and exit_code start fresh. app is
// declared before plugins and is therefore destroyed after them, so the plug-ins do not outlive
// the app they were set up with.
struct PluginsTest : ::testing::Test {
  FakeApp app;
  std::map<std::string, std::unique_ptr<Plugin>> plugins;
  PluginsTest() {
    auto list = plugins::core_plugins();
    list.push_back(plugins::process::init());
    list.push_back(plugins::updater::Builder().build());
    for (auto& p : list) {
      p->setup(app);
      std::string name = p->name();
      // Filing by name loses the order of the list, and a second plug-in of the same name would
      // replace the first.
      plugins[name] = std::move(p);
    }
  }
  // Runs "<plugin>|<command>"; returns the recorder, or null when the plug-in
  // did not know the command.
  std::shared_ptr<testing::Recorder> call(const std::string& plugin, const std::string& command,
                                          Json args = Json::object()) {
    auto c = make_call("plugin:" + plugin + "|" + command, std::move(args));
    // The cast holds because make_call installs a Recorder. The shared pointer keeps the recorder
    // alive after c is gone, so the caller can still read the answer.
    auto r = std::static_pointer_cast<testing::Recorder>(c.responder);
    // at() throws for a plug-in the fixture did not set up. A null return is for an unknown
    // command only, so a test that writes call(...)->resolved relies on the command being known.
    if (!plugins.at(plugin)->handle(command, c)) return nullptr;
    // The answer has to be there as soon as handle() returns, and only once: none, or a resolve
    // followed by a reject, fails here.
    EXPECT_EQ(r->answers, 1) << plugin << "|" << command;
    return r;
  }
};

TEST_F(PluginsTest, CoreOrder) {
  std::vector<std::string> names;
  // Asks for a new list, because the map of the fixture is sorted by name and no longer shows the
  // order.
  for (auto& p : plugins::core_plugins()) names.push_back(p->name());
  EXPECT_EQ(names, (std::vector<std::string>{"path", "event", "window", "webview", "app", "resources", "image",
                                             "menu", "tray"}));
}

TEST_F(PluginsTest, WindowReadOnlyQueries) {
  EXPECT_EQ(call("window", "title")->resolved, Json("کلوارو آژانس مسافرتی"));
  EXPECT_EQ(call("window", "is_maximized")->resolved, Json(true));
  EXPECT_EQ(call("window", "inner_size")->resolved, (Json{{"width", 2732}, {"height", 1640}}));
  EXPECT_EQ(call("window", "inner_position")->resolved, (Json{{"x", 0}, {"y", 60}}));
  EXPECT_EQ(call("window", "scale_factor")->resolved, Json(2.0));
  EXPECT_EQ(call("window", "get_all_windows")->resolved, Json::array({"main"}));
  // A monitor that is not there is an answer of JSON null, not a rejection; an unset resolved
  // would not equal it.
  EXPECT_EQ(call("window", "primary_monitor")->resolved, Json(nullptr));
  EXPECT_EQ((*call("window", "current_monitor")->resolved)["workArea"]["position"], (Json{{"x", 0}, {"y", 2}}));
  // Without a label the command went to the "main" window the call comes from; a label in the
  // arguments picks the window by name, and one that is not there is rejected.
  EXPECT_EQ(call("window", "title", {{"label", "main"}})->resolved, Json("کلوارو آژانس مسافرتی"));
  EXPECT_EQ(call("window", "title", {{"label", "other"}})->rejected, Json("window not found"));
  // Both coordinates are missing here, and the message names x, the first of them.
  EXPECT_EQ(call("window", "monitor_from_point")->rejected,
            Json("invalid args `x` for command `monitor_from_point`: command monitor_from_point missing required key x"));
  call("window", "internal_toggle_maximize");
  EXPECT_EQ(app.main.toggles, 1);
  EXPECT_EQ(call("webview", "webview_size")->resolved, (Json{{"width", 2732}, {"height", 1640}}));
}

// Three outcomes are kept apart: a command with an implementation answers, one that is only listed
// is rejected with a message, and one that is not listed makes handle() return false, which call()
// turns into null.
TEST_F(PluginsTest, ManifestCommandsWithoutImplementationAreNotSupported) {
  EXPECT_EQ(call("tray", "new")->rejected, Json("Command new of plug-in tray is not supported on this platform"));
  EXPECT_EQ(call("window", "set_title")->rejected,
            Json("Command set_title of plug-in window is not supported on this platform"));
  EXPECT_EQ(call("event", "listen")->rejected, Json("Command listen of plug-in event is not supported on this platform"));
  // Not in the manifest at all: unknown to the plug-in.
  EXPECT_EQ(call("window", "frobnicate"), nullptr);
  EXPECT_EQ(call("tray", "frobnicate"), nullptr);
}

// The expected values are those the FakeApp constructor puts into the configuration; name answers
// with product_name.
TEST_F(PluginsTest, AppAnswersFromTheConfiguration) {
  EXPECT_EQ(call("app", "version")->resolved, Json("1.0.0"));
  EXPECT_EQ(call("app", "name")->resolved, Json("KelvaroTravelAgency"));
  EXPECT_EQ(call("app", "identifier")->resolved, Json("ir.kelvaro.safar"));
  EXPECT_EQ(call("app", "framework_version")->resolved, Json("1.0.0"));
}

TEST_F(PluginsTest, Path) {
  struct Case {
    const char* command;
    Json args;
    Json resolved;
  };
  // In the first row the parts make "a/b/../c/d.txt", and ".." takes "b" away, which leaves
  // "a/c/d.txt". extname gives what follows the last dot, without the dot, so "z.tar.gz" gives
  // "gz". basename drops the ending only when it is passed as ext.
  const Case cases[] = {
      {"join", {{"paths", {"a", "b/../c", "d.txt"}}}, "a/c/d.txt"},
      {"normalize", {{"path", "/x/./y//z/.."}}, "/x/y"},
      {"dirname", {{"path", "/x/y/z.txt"}}, "/x/y"},
      {"extname", {{"path", "/x/y/z.tar.gz"}}, "gz"},
      {"basename", {{"path", "/x/y/z.txt"}}, "z.txt"},
      {"basename", {{"path", "/x/y/z.txt"}, {"ext", ".txt"}}, "z"},
      {"is_absolute", {{"path", "/x"}}, true},
      {"is_absolute", {{"path", "x"}}, false},
      {"resolve_directory", {{"directory", "appData"}, {"path", "db"}}, "/home/u/.local/share/ir.kelvaro.safar/db"},
      {"resolve_directory", {{"directory", "home"}}, "/home/u"},
  };
  for (const auto& c : cases) {
    auto r = call("path", c.command, c.args);
    // Stops before the next line would go through a null recorder.
    ASSERT_TRUE(r) << c.command;
    // A rejected case leaves resolved empty, so the failure message prints the rejection too, or
    // null if there was none.
    EXPECT_EQ(r->resolved, c.resolved) << c.command << " " << c.args << " -> " << r->rejected.value_or(nullptr);
  }
  // A name without a dot is a rejection, not an empty extension.
  EXPECT_EQ(call("path", "extname", {{"path", "/x/noext"}})->rejected, Json("Could not get the extension"));
  EXPECT_EQ(call("path", "resolve_directory", {{"directory", "video"}})->rejected,
            Json("the directory video is not available on this platform"));
  // A single string is not taken as a list of one part.
  EXPECT_EQ(call("path", "join", {{"paths", "a"}})->rejected,
            Json("invalid args `paths` for command `join`: invalid type: string, expected a sequence"));
}

// Persian names pass through as UTF-8, and "/" separates the parts on every
// platform.
TEST_F(PluginsTest, PathKeepsUtf8Names) {
  // Each of these letters takes two bytes in UTF-8, so a plug-in that cut or converted the names
  // byte by byte would return something else.
  const std::string folder = "\u0627\u0633\u0646\u0627\u062f";  // اسناد
  const std::string file = "\u0641\u0627\u06a9\u062a\u0648\u0631.\u0645\u062a\u0646";  // فاکتور.متن
  EXPECT_EQ(call("path", "join", {{"paths", {"/x", folder, file}}})->resolved, Json("/x/" + folder + "/" + file));
  EXPECT_EQ(call("path", "basename", {{"path", "/x/" + folder + "/" + file}})->resolved, Json(file));
  EXPECT_EQ(call("path", "dirname", {{"path", "/x/" + folder + "/" + file}})->resolved, Json("/x/" + folder));
  EXPECT_EQ(call("path", "extname", {{"path", "/x/" + file}})->resolved, Json("\u0645\u062a\u0646"));
}

#ifdef _WIN32
// A drive or a path from the root is absolute; "\\" separates as "/" does,
// and answers use "/".
TEST_F(PluginsTest, PathOnWindows) {
  struct Case {
    const char* command;
    Json args;
    Json resolved;
  };
  // In "C:\\a\\.\\b\\..\\c" the "." goes away and ".." removes "b", which gives "C:/a/c". The root
  // keeps its slash as "C:/", since "C:" alone means the current directory of that drive.
  const Case cases[] = {
      {"is_absolute", {{"path", "C:\\Users\\u"}}, true},
      {"is_absolute", {{"path", "C:/Users/u"}}, true},
      {"is_absolute", {{"path", "/x"}}, true},
      {"is_absolute", {{"path", "\\x"}}, true},
      {"is_absolute", {{"path", "x\\y"}}, false},
      {"normalize", {{"path", "C:\\a\\.\\b\\..\\c"}}, "C:/a/c"},
      {"normalize", {{"path", "C:\\"}}, "C:/"},
      {"join", {{"paths", {"C:\\a", "b\\c"}}}, "C:/a/b/c"},
      {"dirname", {{"path", "C:\\a\\b.txt"}}, "C:/a"},
      {"basename", {{"path", "C:\\a\\b.txt"}}, "b.txt"},
  };
  for (const auto& c : cases) {
    auto r = call("path", c.command, c.args);
    ASSERT_TRUE(r) << c.command;
    EXPECT_EQ(r->resolved, c.resolved) << c.command << " " << c.args << " -> " << r->rejected.value_or(nullptr);
  }
}
#endif

TEST_F(PluginsTest, UpdaterWithoutEndpoints) {
  // All four commands fail with the same reason, while an unknown command still comes back as null
  // rather than with this message.
  for (const char* command : {"check", "download", "install", "download_and_install"})
    EXPECT_EQ(call("updater", command)->rejected, Json("Updater does not have any endpoints set.")) << command;
  EXPECT_EQ(call("updater", "frobnicate"), nullptr);
}

// restart and exit are judged by what reaches the app. They go to handle() directly because call()
// would also demand exactly one answer.
TEST_F(PluginsTest, ProcessRestartAndExit) {
  auto c = make_call("plugin:process|restart");
  EXPECT_TRUE(plugins.at("process")->handle("restart", c));
  EXPECT_EQ(app.restarts, 1);
  auto e = make_call("plugin:process|exit", {{"code", 3}});
  EXPECT_TRUE(plugins.at("process")->handle("exit", e));
  // An empty exit_code does not equal 3, so this also proves that the request was made.
  EXPECT_EQ(app.exit_code, 3);
  // A fraction is refused, not rounded to 1, and below a missing code is refused, not read as 0.
  EXPECT_EQ(call("process", "exit", {{"code", 1.5}})->rejected,
            Json("invalid args `code` for command `exit`: invalid value: expected i32"));
  EXPECT_EQ(call("process", "exit")->rejected,
            Json("invalid args `code` for command `exit`: command exit missing required key code"));
}

// 32 lower-case hex digits stand for 16 bytes, or 128 bits, so two equal keys in a row mean that
// the key is not made anew.
TEST(InvokeKey, FreshHexKeyEachTime) {
  std::string a = make_invoke_key(), b = make_invoke_key();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace kelvaro::fw
