// The whole program under a private X server: its window, the pages served
// from the asset table, the bridge's answers, closing and restarting.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <dirent.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "desktop_support.hpp"
#include "support.hpp"

namespace kelvaro::e2e {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

const std::string kTitle = "کلوارو آژانس مسافرتی";

VirtualDisplay& display() {
  static VirtualDisplay d;
  return d;
}

std::string scratch(const std::string& name) {
  std::string dir = std::string(KELVARO_E2E_OUT) + "/" + name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

PrivateCups& cups() {
  static PrivateCups c;
  return c;
}

std::map<std::string, std::string> env_for(const std::string& home) {
  std::map<std::string, std::string> env = {{"DISPLAY", display().name()},
          {"XDG_DATA_HOME", home + "/data"},
          {"XDG_CACHE_HOME", home + "/cache"},
          {"XDG_CONFIG_HOME", home + "/config"},
          {"NO_AT_BRIDGE", "1"}};
  // Addresses of other sites go to a recording handler, never a browser.
  install_recording_handler(home);
  if (cups().ok()) env["CUPS_SERVER"] = cups().socket();
  return env;
}

std::vector<std::string> cmdline(pid_t pid) {
  std::string raw = read_file("/proc/" + std::to_string(pid) + "/cmdline");
  std::vector<std::string> args;
  std::size_t start = 0;
  for (std::size_t i = 0; i < raw.size(); ++i)
    if (raw[i] == '\0') {
      args.push_back(raw.substr(start, i - start));
      start = i + 1;
    }
  return args;
}

// Another running instance of `exe` than `except`.
std::optional<pid_t> find_instance(const std::string& exe, pid_t except, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  std::string canonical = std::filesystem::canonical(exe).string();
  while (Clock::now() < deadline) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      pid_t pid = std::stoi(name);
      if (pid == except) continue;
      std::error_code ec;
      auto target = std::filesystem::read_symlink(entry.path() / "exe", ec);
      if (!ec && target.string() == canonical) return pid;
    }
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

Json call(const Json& report, const char* name) { return report["calls"][name]; }

Json rejected(const std::string& text) { return Json{{"ok", false}, {"error", text}}; }

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display().ok()) << "Xvfb could not be started";
    become_subreaper();
  }
};

TEST_F(ProgramTest, WindowPagesBridgeCloseAndRestart) {
  Listener listener(KELVARO_E2E_PORT);
  ASSERT_TRUE(listener.ok()) << "port " << KELVARO_E2E_PORT << " is taken";
  std::string home = scratch("profile");
  const std::string exe = KELVARO_E2E_EXE;

  // First run: a fresh profile.
  Child first = spawn(exe, {}, env_for(home), home + "/first.stderr");
  ChildGuard first_guard{first.pid};
  auto report_req = listener.take("/report", 60s);
  if (!report_req) kill_hard(first.pid);
  ASSERT_TRUE(report_req) << "the page did not report; stderr:\n" << read_file(first.stderr_path);
  Json report = Json::parse(report_req->body);
  SCOPED_TRACE(report.dump(2));
  ASSERT_FALSE(report.contains("error"));

  EXPECT_EQ(report["previousRuns"], 0);
  EXPECT_EQ(report["hasBridge"], true);
  EXPECT_EQ(report["bridgeReplaceable"], false);
  EXPECT_EQ(report["frameHasBridge"], false) << "the invoke object reached a sub-frame";

  EXPECT_EQ(call(report, "title"), (Json{{"ok", true}, {"value", kTitle}}));
  EXPECT_TRUE(call(report, "isMaximized")["value"].is_boolean());
  EXPECT_GT(call(report, "innerSize")["value"]["width"].get<int>(), 0);
  EXPECT_EQ(call(report, "version"), (Json{{"ok", true}, {"value", "1.0.0"}}));
  EXPECT_EQ(call(report, "name"), (Json{{"ok", true}, {"value", "KelvaroTravelAgency"}}));
  EXPECT_EQ(call(report, "exit"), rejected("process.exit not allowed by ACL"));
  EXPECT_EQ(call(report, "setTitle"), rejected("window.set_title not allowed by ACL"));
  EXPECT_EQ(call(report, "nope"), rejected("Command nope not found"));
  EXPECT_EQ(call(report, "updater"), rejected("Updater does not have any endpoints set."));
  EXPECT_EQ(call(report, "tray"), rejected("Command new of plug-in tray is not supported on this platform"));
#if KELVARO_E2E_DEVICES
  if (cups().ok()) {
    EXPECT_EQ(call(report, "listPrinters"), (Json{{"ok", true}, {"value", Json::array()}}));
  } else {
    // Without a print server the spooler's error comes back as text.
    std::cerr << "list_printers against no print server: " << cups().why() << std::endl;
    EXPECT_TRUE(call(report, "listPrinters")["error"].is_string());
  }
  EXPECT_EQ(call(report, "printUsb"), rejected("نوع چاپگر نامعتبر است"));
  EXPECT_EQ(call(report, "readScale"),
            rejected("invalid args `port` for command `read_scale`: command read_scale missing required key port"));
#else
  EXPECT_EQ(call(report, "listPrinters"), rejected("Command list_printers not found"));
#endif
  // The page's scripts reach no handler of the shell; posted to the app
  // scheme, a call with another key and calls of other shapes were refused
  // unanswered, and the bridge answered afterwards.
  EXPECT_EQ(report["pageHandlers"], "absent");
  EXPECT_EQ(report["wrongKey"], "refused");
  ASSERT_TRUE(report["malformed"].is_array());
  for (const auto& answer : report["malformed"]) EXPECT_EQ(answer, "refused");
  EXPECT_EQ(report["afterMalformed"], (Json{{"ok", true}, {"value", kTitle}}));
  // Ten megabytes of "[" without the key: refused once their first bytes
  // were read. The page's time less the web view's own for handing them
  // over (the same body posted to a file) is the shell's.
  EXPECT_EQ(report["nested"], "refused");
  EXPECT_EQ(report["nestedToFile"], "answered 200 route payload\n");
  double nested_ms = report["nestedMs"].get<double>(), hand_over_ms = report["handOverMs"].get<double>();
  RecordProperty("nested_refused_ms", std::to_string(nested_ms));
  RecordProperty("nested_hand_over_ms", std::to_string(hand_over_ms));
  EXPECT_LT(nested_ms - hand_over_ms, 100) << "the nested body was not refused at once";

  // No frame but the program's own page reaches anything: a sandboxed, a
  // data:, a srcdoc and a blob: frame find no handler, and the app scheme
  // refuses them (another origin, or no key).
  const Json& frames = report["frames"];
  for (const char* name : {"sandboxed", "data", "srcdoc", "blob"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(frames.contains(name)) << "the frame did not report";
    EXPECT_EQ(frames[name]["kelvaro"], "absent");
    EXPECT_EQ(frames[name]["kelvaroDesktop"], "absent");
    EXPECT_EQ(frames[name]["scheme"], "refused");
  }

  const Json& types = report["types"];
  EXPECT_EQ(types["/data/payload.txt"]["type"], "text/plain");
  EXPECT_EQ(types["/data/payload.txt"]["body"], "route payload\n");
  EXPECT_EQ(types["/frame/"]["type"], "text/html");
  EXPECT_EQ(types["/missing/thing.js"]["type"], "text/javascript");
  EXPECT_EQ(types["/missing/thing.js"]["body"], "<!doctype html>\n<htm");
  EXPECT_EQ(types["/data/payload"]["type"], "text/html");
  // A "%" that starts no escape is kept: the query is ignored, a missing path
  // gets the start page.
  EXPECT_EQ(types["/data/payload.txt?q=50%"]["type"], "text/plain");
  EXPECT_EQ(types["/data/payload.txt?q=50%"]["body"], "route payload\n");
  EXPECT_EQ(types["/missing/100%"]["type"], "text/html");
  EXPECT_EQ(types["/missing/100%"]["body"], "<!doctype html>\n<htm");
  for (const auto& [path, t] : types.items()) EXPECT_EQ(t["status"], 200) << path;
  EXPECT_EQ(report["storage"]["indexedDB"], true);

  // The page then tried to leave its origin by script, with no click: the
  // address went nowhere, the refusal was logged, and the page is still on
  // its own page.
  auto still = listener.take("/still-here", 20s);
  ASSERT_TRUE(still);
  EXPECT_EQ(Json::parse(still->body)["href"], "kelvaro://localhost/index.html");
  EXPECT_EQ(listener.count("/navigated"), 0);
  const std::string refused = "navigation refused (navigation): http://127.0.0.1:" +
                              std::to_string(KELVARO_E2E_PORT) + "/navigated (not a click)\n";
  auto refusals = [&] {
    std::string err = read_file(first.stderr_path);
    std::size_t n = 0;
    for (std::size_t at = 0; (at = err.find(refused, at)) != std::string::npos; ++at) ++n;
    return n;
  };
  EXPECT_EQ(refusals(), 1u) << read_file(first.stderr_path);
  EXPECT_EQ(wait_lines(home + "/opened.txt", 1, 2s), std::vector<std::string>{}) << "an address left without a click";

  auto window = find_window(display().name(), first.pid, 10s);
  ASSERT_TRUE(window) << "no window of the program";
  EXPECT_EQ(window->title, kTitle);
  EXPECT_GE(window->width, 1024);
  EXPECT_GE(window->height, 640);
  // There is no window manager here to carry it out, but the window asks to
  // be maximised.
  auto states = window_states(display().name(), window->id);
  EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_MAXIMIZED_VERT"), states.end());
  EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_MAXIMIZED_HORZ"), states.end());
  screenshot(display().name(), window->id, std::string(KELVARO_E2E_OUT) + "/e2e-window.png");

  // A click on a link of ours that asks for a new window: the page opens in
  // another window, without the bridge, and stays on our origin; closing that
  // window leaves the program running and the main page answered.
  ASSERT_TRUE(click(display().name(), window->id, window->width / 2, window->height / 2)) << "no XTEST";
  auto popup_req = listener.take("/popup-loaded", 20s);
  ASSERT_TRUE(popup_req) << "the new window did not load its page; stderr:\n" << read_file(first.stderr_path);
  Json popup = Json::parse(popup_req->body);
  EXPECT_EQ(popup["href"], "kelvaro://localhost/popup/");
  EXPECT_EQ(popup["hasBridge"], false);
  EXPECT_EQ(popup["hasHandler"], false);
  // Notifications and the drop guard, as in the main window.
  EXPECT_EQ(popup["notification"], "granted");
  auto popup_still = listener.take("/popup-still-here", 20s);
  ASSERT_TRUE(popup_still);
  EXPECT_EQ(Json::parse(popup_still->body)["href"], "kelvaro://localhost/popup/");
  EXPECT_EQ(listener.count("/navigated"), 0);
  EXPECT_EQ(refusals(), 2u) << read_file(first.stderr_path);
  EXPECT_EQ(wait_lines(home + "/opened.txt", 1, 2s), std::vector<std::string>{}) << "an address left without a click";
  auto popup_window = find_window(display().name(), first.pid, 10s, window->id);
  ASSERT_TRUE(popup_window) << "the new window was not shown";
  EXPECT_EQ(popup_window->title, kTitle);
  ASSERT_TRUE(close_window(display().name(), popup_window->id));
  ASSERT_FALSE(wait_exit(first.pid, 1s)) << "closing the new window ended the program";
  EXPECT_FALSE(find_window(display().name(), first.pid, 0ms, window->id)) << "the new window did not close";
  int alive = listener.count("/alive");
  std::optional<Request> answered;
  while ((answered = listener.take("/alive", 5s)) && listener.count("/alive") < alive + 2) {
  }
  ASSERT_TRUE(answered) << "the main page stopped getting answers";
  EXPECT_EQ(Json::parse(answered->body)["title"], (Json{{"ok", true}, {"value", kTitle}}));

  // Closing the window ends the process with status 0.
  ASSERT_TRUE(close_window(display().name(), window->id));
  auto status = wait_exit(first.pid, 30s);
  if (!status) kill_hard(first.pid);
  ASSERT_TRUE(status) << "the program did not end after its window closed";
  EXPECT_EQ(*status, 0);
  std::string err = read_file(first.stderr_path);
  // The wrong key, the calls without one and the nested body, each logged
  // once; the frames' posts, refused for their origin or their key.
  std::size_t dropped = 0;
  for (std::size_t at = 0; (at = err.find("bridge: a message without the invoke key was dropped\n", at)) !=
                           std::string::npos;
       ++at)
    ++dropped;
  EXPECT_GE(dropped, 1 + report["malformed"].size() + 1) << err;
  EXPECT_EQ(err.find("did not match"), std::string::npos) << "a call without the key was parsed\n" << err;
  EXPECT_EQ(err.find("notification"), std::string::npos) << err;

  // Second run with arguments: the profile kept the first run's storage; the
  // page restarts the program.
  const std::vector<std::string> args = {"--anything", "زمان سفر"};
  Child second = spawn(exe, args, env_for(home), home + "/second.stderr");
  ChildGuard second_guard{second.pid};
  auto second_req = listener.take("/report", 60s);
  if (!second_req) kill_hard(second.pid);
  ASSERT_TRUE(second_req) << read_file(second.stderr_path);
  EXPECT_EQ(Json::parse(second_req->body)["previousRuns"], 1) << "local storage did not survive the restart";
  auto second_status = wait_exit(second.pid, 30s);
  if (!second_status) kill_hard(second.pid);
  ASSERT_TRUE(second_status) << "restart did not end the process";
  EXPECT_EQ(*second_status, 0);

  auto third_req = listener.take("/report", 60s);
  auto third = find_instance(exe, second.pid, 10s);
  ASSERT_TRUE(third) << "no new instance after restart";
  ChildGuard third_guard{*third};
  ASSERT_TRUE(third_req) << "the restarted program did not report";
  EXPECT_EQ(Json::parse(third_req->body)["previousRuns"], 2);
  std::vector<std::string> expected_cmdline = {exe};
  expected_cmdline.insert(expected_cmdline.end(), args.begin(), args.end());
  EXPECT_EQ(cmdline(*third), expected_cmdline);
  auto third_window = find_window(display().name(), *third, 10s);
  ASSERT_TRUE(third_window);
  close_window(display().name(), third_window->id);
  auto third_status = wait_exit(*third, 30s);
  if (!third_status) kill_hard(*third);
  EXPECT_EQ(third_status, std::optional<int>(0));
}

TEST_F(ProgramTest, StartUpFailuresExit101AfterOneLine) {
  struct Case {
    const char* exe;
    bool with_display;
    std::string starts_with;
    std::string contains;
  } cases[] = {
      // The context builder fails with a fatal error on its thread.
      {KELVARO_FAILING_EXE, true, "thread 'generated context creation' (",
       "-- building the generated context failed with a fatal error"},
      // The application cannot be built: there is no display to open.
      {KELVARO_E2E_EXE, false, "thread 'main' (", "اجرای کلوارو ناموفق بود: failed to initialise GTK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contains);
    std::string home = scratch("failing");
    auto env = env_for(home);
    if (!c.with_display) {
      env["DISPLAY"] = "";
      env["WAYLAND_DISPLAY"] = "";
    }
    Child child = spawn(c.exe, {}, env, home + "/stderr");
    ChildGuard guard{child.pid};
    auto status = wait_exit(child.pid, 30s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 101);
    std::string err = read_file(child.stderr_path);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind(c.starts_with, 0), 0u) << err;
    EXPECT_NE(err.find(c.contains), std::string::npos) << err;
    EXPECT_FALSE(find_window(display().name(), child.pid, 0ms));
  }
}

}  // namespace
}  // namespace kelvaro::e2e
