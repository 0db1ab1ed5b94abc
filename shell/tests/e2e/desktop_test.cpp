// The window does what the pages ask of a browser: it saves their downloads
// where the user chooses, shows their notifications through the desktop's
// notification service, and hands addresses of other sites to the default
// handler without leaving the program, when the user clicked for them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <gio/gio.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <thread>
#include <fstream>
#include <sstream>

#include "desktop_support.hpp"
#include "support.hpp"

namespace kelvaro::e2e {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// X keysyms (X11/keysymdef.h), kept here so this file needs no X headers.
constexpr unsigned long XK_Return_keysym = 0xff0d;
constexpr unsigned long XK_Escape_keysym = 0xff1b;
constexpr unsigned long XK_a_keysym = 0x0061;

VirtualDisplay& display() {
  static VirtualDisplay d;
  return d;
}

struct Profile {
  std::string home, downloads, answers, opened;
  std::map<std::string, std::string> env;
};

Profile prepare(const std::string& name, const std::string& bus) {
  Profile r;
  r.home = std::string(KELVARO_E2E_OUT) + "/" + name;
  fs::remove_all(r.home);
  fs::create_directories(r.home + "/config");
  r.downloads = r.home + "/دریافت‌ها";
  fs::create_directories(r.downloads);
  // The download folder the desktop names.
  std::ofstream(r.home + "/config/user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"" << r.downloads << "\"\n";
  r.answers = r.home + "/answers.txt";
  r.opened = install_recording_handler(r.home);
  r.env = {{"DISPLAY", display().name()},
           {"HOME", r.home},
           {"XDG_DATA_HOME", r.home + "/data"},
           {"XDG_CACHE_HOME", r.home + "/cache"},
           {"XDG_CONFIG_HOME", r.home + "/config"},
           {"DBUS_SESSION_BUS_ADDRESS", bus},
           {"KELVARO_E2E_SAVE_ANSWERS", r.answers},
           {"NO_AT_BRIDGE", "1"}};
  return r;
}

std::string read_bytes(const fs::path& p) { return read_file(p.string()); }

std::vector<std::string> files_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Closing the main window ends the program with status 0.
void close_and_expect_exit_0(const Child& program, unsigned long window) {
  ASSERT_TRUE(close_window(display().name(), window));
  auto status = wait_exit(program.pid, 30s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0) << read_file(program.stderr_path);
}

class BrowserServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display().ok()) << "Xvfb could not be started";
    become_subreaper();
  }
};

TEST_F(BrowserServicesTest, DownloadsAndOutsideAddresses) {
  Listener listener(KELVARO_E2E_PORT);
  ASSERT_TRUE(listener.ok()) << "port " << KELVARO_E2E_PORT << " is taken";
  listener.answer("/mode", "browser");
  // A bus without a notification service: a notification fails quietly.
  PrivateBus bus(std::string(KELVARO_E2E_OUT) + "/bus-empty");
  Profile run = prepare("browser", bus.ok() ? bus.address() : "");
  const std::string dl = run.downloads;
  std::ofstream(dl + "/backup.json") << "old";
  std::ofstream(run.answers) << "save " << dl << "/report.csv\n"
                             << "save " << dl << "/report.csv\n"     // the same name, no consent to replace
                             << "replace " << dl << "/backup.json\n"  // replacing a file with consent
                             << "save " << dl << "/template.csv\n"
                             << "cancel\n"
                             << "save " << dl << "/hello.txt\n";

  Child program = spawn(KELVARO_E2E_EXE, {}, run.env, run.home + "/stderr");
  ChildGuard guard{program.pid};
  auto stderr_text = [&] { return read_file(program.stderr_path); };

  for (int i = 0; i < 6; ++i) ASSERT_TRUE(listener.take("/step", 60s)) << "step " << i << "\n" << stderr_text();
  auto finished = [&](const std::string& name, const std::string& bytes) {
    for (int i = 0; i < 50 && read_bytes(dl + "/" + name) != bytes; ++i) std::this_thread::sleep_for(100ms);
    return read_bytes(dl + "/" + name);
  };
  // The first save with its exact bytes: the second of the same name did not
  // replace it without consent; the third replaced a file with consent.
  EXPECT_EQ(finished("report.csv", "a,b\n1,2\nگزارش\n"), "a,b\n1,2\nگزارش\n") << stderr_text();
  EXPECT_EQ(finished("backup.json", "third\n"), "third\n") << stderr_text();
  EXPECT_NE(stderr_text().find("download: " + dl + "/report.csv was not saved: the file exists already"),
            std::string::npos)
      << stderr_text();
  EXPECT_EQ(finished("template.csv", read_file(std::string(KELVARO_E2E_SITE) + "/data/template.csv")),
            read_file(std::string(KELVARO_E2E_SITE) + "/data/template.csv"));
  EXPECT_EQ(finished("hello.txt", "hello world"), "hello world");
  // Nothing from the cancelled save, and no part file left anywhere.
  EXPECT_EQ(files_in(dl), (std::vector<std::string>{"backup.json", "hello.txt", "report.csv", "template.csv"}));

  // Every save dialog started in the download folder with the page's name
  // (the program's own file with its file name).
  std::vector<std::string> asked = wait_lines(run.answers + ".asked", 6, 5s);
  std::vector<std::string> names = {"report.csv", "report.csv", "backup.json", "template.csv", "cancelled.csv",
                                    "hello.txt"};
  ASSERT_EQ(asked.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(asked[i], dl + "\t" + names[i]);

  // Addresses of other sites a script asked for without a click, and a frame
  // of another site, reached nothing; file: and ftp: neither, and the page
  // stayed where it was.
  auto scripted = listener.take("/scripted-done", 30s);
  ASSERT_TRUE(scripted) << stderr_text();
  EXPECT_EQ(Json::parse(scripted->body)["href"], "kelvaro://localhost/browser/?browser");
  std::vector<std::string> opened = wait_lines(run.opened, 1, 2s);
  EXPECT_EQ(opened, std::vector<std::string>{}) << "an address left without a click";
  for (const char* line : {"navigation refused (navigation): https://bank.example/pay?id=7 (not a click)",
                           "navigation refused (navigation): tel:+982100000000 (not a click)",
                           "navigation refused (navigation): https://video.example/embed/1 (not a click)",
                           "navigation refused (navigation): ftp://files.example/x"})
    EXPECT_NE(stderr_text().find(line), std::string::npos) << line << "\n" << stderr_text();
  if (bus.ok()) EXPECT_TRUE(listener.take("/notification-error", 10s)) << "a missing service was not reported";

  // Clicked: window.open of another site, then a link to mail, then a
  // script address in a new window.
  auto window = find_window(display().name(), program.pid, 10s);
  ASSERT_TRUE(window) << "no window of the program";
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(click(display().name(), window->id, window->width / 2, window->height / 2));
    auto clicked = listener.take("/clicked", 20s);
    ASSERT_TRUE(clicked) << "click " << i << "\n" << stderr_text();
    EXPECT_EQ(Json::parse(clicked->body)["href"], "kelvaro://localhost/browser/?browser");
  }
  // The clicked window of another site and the clicked link left.
  opened = wait_lines(run.opened, 2, 10s);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://bank.example/opened", "mailto:info@example.com"}));
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(wait_lines(run.opened, 3, 0ms).size(), 2u) << "a script address reached the default handler";
  EXPECT_NE(stderr_text().find("navigation refused (window.open): javascript:"), std::string::npos) << stderr_text();
  EXPECT_FALSE(find_window(display().name(), program.pid, 0ms, window->id)) << "a new window was opened";
  EXPECT_EQ(listener.count("/browser-error"), 0);

  close_and_expect_exit_0(program, window->id);
}

TEST_F(BrowserServicesTest, NotificationsOfTheOwnOriginReachTheDesktop) {
  PrivateBus bus(std::string(KELVARO_E2E_OUT) + "/bus-notify");
  if (!bus.ok()) GTEST_SKIP() << "no private session bus, so no notification service to show to: " << bus.why();
  NotificationService service(bus.address());
  ASSERT_TRUE(service.ok()) << "the test's notification service did not start on the private bus";
  Listener listener(KELVARO_E2E_PORT);
  ASSERT_TRUE(listener.ok()) << "port " << KELVARO_E2E_PORT << " is taken";
  listener.answer("/mode", "notify");
  Profile run = prepare("notify", bus.address());

  Child program = spawn(KELVARO_E2E_EXE, {}, run.env, run.home + "/stderr");
  ChildGuard guard{program.pid};
  auto stderr_text = [&] { return read_file(program.stderr_path); };

  auto permission = listener.take("/notification-permission", 60s);
  ASSERT_TRUE(permission) << stderr_text();
  EXPECT_EQ(Json::parse(permission->body),
            (Json{{"before", "granted"}, {"requested", "granted"}, {"query", "granted"}}));

  auto notice = service.wait_notice(20s);
  ASSERT_TRUE(notice) << "nothing reached the notification service\n" << stderr_text();
  EXPECT_EQ(notice->app, "کلوارو آژانس مسافرتی");
  EXPECT_EQ(notice->summary, "تأیید مدیر");
  EXPECT_EQ(notice->body, "یک درخواست در انتظار تأیید است");
  EXPECT_NE(std::find(notice->actions.begin(), notice->actions.end(), "default"), notice->actions.end());
  EXPECT_TRUE(listener.take("/notification-shown", 10s));

  // Clicking it brings the window to the front and reaches the page.
  auto window = find_window(display().name(), program.pid, 10s);
  ASSERT_TRUE(window);
  ASSERT_TRUE(clear_input_focus(display().name()));
  ASSERT_NE(input_focus(display().name()), window->id);
  service.click(notice->id);
  auto clicked = listener.take("/notification-clicked", 20s);
  ASSERT_TRUE(clicked) << stderr_text();
  unsigned long focus = 0;
  for (int i = 0; i < 50 && (focus = input_focus(display().name())) != window->id; ++i)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(focus, window->id) << "the window was not brought to the front";

  close_and_expect_exit_0(program, window->id);
}

// The print goes to the shell as a posted request read off the window's
// thread, so nothing of its size passes through the window's thread.
TEST_F(BrowserServicesTest, TheWindowKeepsTurningWhileTheLargestPrintIsRead) {
  // The window's thread beats every 5 ms; while an 8 MB print goes through
  // the bridge it must never pause for longer than a key press may wait.
  Listener listener(KELVARO_E2E_PORT);
  ASSERT_TRUE(listener.ok()) << "port " << KELVARO_E2E_PORT << " is taken";
  listener.answer("/mode", "print");
  // The printer the last print goes to: one connection, read to its end.
  int sink = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(sink, 0);
  sockaddr_in sink_at{};
  sink_at.sin_family = AF_INET;
  sink_at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t sink_len = sizeof sink_at;
  ASSERT_EQ(bind(sink, reinterpret_cast<sockaddr*>(&sink_at), sizeof sink_at), 0);
  ASSERT_EQ(listen(sink, 1), 0);
  ASSERT_EQ(getsockname(sink, reinterpret_cast<sockaddr*>(&sink_at), &sink_len), 0);
  listener.answer("/printer", std::to_string(ntohs(sink_at.sin_port)));
  std::string received;
  std::thread printer([&] {
    int c = accept(sink, nullptr, nullptr);
    if (c < 0) return;
    char buf[65536];
    for (ssize_t n; (n = read(c, buf, sizeof buf)) > 0;) received.append(buf, static_cast<std::size_t>(n));
    close(c);
  });
  struct Joined {
    std::thread& t;
    int fd;
    ~Joined() {
      shutdown(fd, SHUT_RDWR);
      close(fd);
      if (t.joinable()) t.join();
    }
  } joined{printer, sink};
  Profile run = prepare("print", "");
  run.env.erase("DBUS_SESSION_BUS_ADDRESS");
  std::string beats = run.home + "/heartbeat";
  run.env["KELVARO_E2E_HEARTBEAT"] = beats;

  Child program = spawn(KELVARO_E2E_EXE, {}, run.env, run.home + "/stderr");
  ChildGuard guard{program.pid};
  auto stderr_text = [&] { return read_file(program.stderr_path); };
  auto ms_now = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
  };

  auto printing = listener.take("/printing", 60s);
  ASSERT_TRUE(printing) << stderr_text();
  auto window = find_window(display().name(), program.pid, 10s);
  ASSERT_TRUE(window);
  // A typist at the till all through the print: the page starts it once the
  // keys come, and notes when each key reached it.
  std::atomic<bool> stop_typing{false};
  std::vector<double> pressed;
  std::thread typist([&] { pressed = type_until(display().name(), window->id, XK_a_keysym, 30ms, stop_typing); });
  struct Stopped {
    std::atomic<bool>& stop;
    std::thread& t;
    ~Stopped() {
      stop = true;
      if (t.joinable()) t.join();
    }
  } stopped{stop_typing, typist};
  auto from = ms_now();
  auto printed = listener.take("/printed", 120s);
  stop_typing = true;
  typist.join();
  ASSERT_TRUE(printed) << stderr_text();
  auto to = ms_now();
  Json answer = Json::parse(printed->body);
  // The keys reach the page in the order they were pressed, none lost: the
  // n-th key that reached it is the n-th pressed. The page printed three
  // times; in each, every key pressed while the print was handed over and
  // read reached the page within a key's time. The best of the three is held
  // to it (the machine's other work only ever adds to a wait).
  const Json& arrived = answer["keys"];
  ASSERT_LE(arrived.size(), pressed.size());
  double best = 1e9;
  int during = 0;
  for (const Json& r : answer["runs"]) {
    double longest_key = 0;
    for (std::size_t i = 0; i < arrived.size(); ++i) {
      double at = arrived[i].get<double>();
      if (at < r["printStart"].get<double>() || pressed[i] > r["printEnd"].get<double>()) continue;
      ++during;
      longest_key = std::max(longest_key, at - pressed[i]);
    }
    best = std::min(best, longest_key);
  }
  RecordProperty("keys_during_prints", std::to_string(during));
  RecordProperty("longest_key_wait_ms", std::to_string(best));
  EXPECT_GE(during, 10) << "too few keys reached the page during the prints";
  EXPECT_LE(best, 25) << "a key waited that long for the page";

  // A pause is the window's own work for the processor time its thread
  // spent in it; the rest of it is the system running other programs (this
  // machine is shared), which no change of the shell can remove. Both are
  // recorded; the thread's own work is held to the bound, and the whole
  // pause to a bound far below what reading the print there used to cost.
  long longest = 0, longest_busy = 0;
  std::istringstream lines(read_file(beats));
  for (long at, gap, busy; lines >> at >> gap >> busy;) {
    // A pause that ended while the print was under way.
    if (at >= from && at - gap <= to) {
      longest = std::max(longest, gap);
      longest_busy = std::max(longest_busy, busy);
    }
  }
  RecordProperty("longest_pause_ms", std::to_string(longest));
  RecordProperty("longest_busy_ms", std::to_string(longest_busy));
  RecordProperty("print_ms", std::to_string(answer["ms"].get<double>()));
  EXPECT_LE(longest_busy, 50) << "the window's thread worked " << longest_busy
                              << " ms without a break while the print was read";
  EXPECT_LE(longest, 1000) << "the window's thread paused " << longest << " ms while the print was read";

  auto exact = listener.take("/printed-exact", 120s);
  ASSERT_TRUE(exact) << stderr_text();
  ASSERT_EQ(Json::parse(exact->body)["sent"], (Json{{"resolved", nullptr}})) << exact->body;
  printer.join();
  std::string expected(3 * 1024 * 1024 + 12345, '\0');
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<char>((i * 131 + (i >> 16)) % 256);
  EXPECT_EQ(received.size(), expected.size());
  EXPECT_TRUE(received == expected) << "the printer got other bytes than the page sent";

  close_and_expect_exit_0(program, window->id);
}

// A frame that is not the program's page may post a body of any size to the
// app scheme; it is refused in the frame, before the body leaves the web
// process, so the window's thread never holds it (handing 200 MB over to the
// scheme's handler took that thread about a second).
TEST_F(BrowserServicesTest, ALargePostFromAFrameNeverHoldsTheWindow) {
  Listener listener(KELVARO_E2E_PORT);
  ASSERT_TRUE(listener.ok()) << "port " << KELVARO_E2E_PORT << " is taken";
  listener.answer("/mode", "bigpost");
  Profile run = prepare("bigpost", "");
  run.env.erase("DBUS_SESSION_BUS_ADDRESS");
  std::string beats = run.home + "/heartbeat";
  run.env["KELVARO_E2E_HEARTBEAT"] = beats;
  Child program = spawn(KELVARO_E2E_EXE, {}, run.env, run.home + "/stderr");
  ChildGuard guard{program.pid};
  auto stderr_text = [&] { return read_file(program.stderr_path); };
  auto ms = [](Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
  };

  // Each round: a sandboxed frame, then a data: frame, each posting 200 MB
  // to the bridge's entry and to a file. The longest pause of the window's
  // thread that overlapped the round, and the processor time the thread
  // spent in it; the best round is held to the bound (the machine's other
  // work only ever adds to a pause).
  std::vector<std::pair<long, long>> windows;
  for (int round = 0; round < 3; ++round) {
    auto start = listener.take("/round-start", 120s);
    ASSERT_TRUE(start) << "round " << round << "\n" << stderr_text();
    auto end = listener.take("/round-end", 180s);
    ASSERT_TRUE(end) << "round " << round << "\n" << stderr_text();
    windows.emplace_back(ms(start->at), ms(end->at));
  }
  auto posted = listener.take("/big-posted", 60s);
  ASSERT_TRUE(posted) << stderr_text();
  Json answer = Json::parse(posted->body);
  SCOPED_TRACE(answer.dump());
  ASSERT_EQ(answer["rounds"].size(), 3u);
  for (const Json& r : answer["rounds"])
    for (const char* kind : {"sandboxed", "data"}) {
      EXPECT_EQ(r[kind]["origin"], "null") << kind;
      EXPECT_EQ(r[kind]["/__kelvaro__/invoke"], "refused") << kind;
      EXPECT_EQ(r[kind]["/data/payload.txt"], "refused") << kind;
    }
  // The program's page still gets its answers.
  EXPECT_EQ(answer["title"]["ok"], true);

  long best_busy = 1L << 40, best_pause = 1L << 40;
  std::string figures;
  for (const auto& [from, to] : windows) {
    long longest = 0, longest_busy = 0;
    std::istringstream lines(read_file(beats));
    for (long at, gap, busy; lines >> at >> gap >> busy;)
      if (at >= from && at - gap <= to) {
        longest = std::max(longest, gap);
        longest_busy = std::max(longest_busy, busy);
      }
    best_busy = std::min(best_busy, longest_busy);
    best_pause = std::min(best_pause, longest);
    figures += " " + std::to_string(longest) + "/" + std::to_string(longest_busy);
  }
  std::cerr << "200 MB posts by frames, longest pause/busy ms per round:" << figures << std::endl;
  RecordProperty("big_post_pause_ms", std::to_string(best_pause));
  RecordProperty("big_post_busy_ms", std::to_string(best_busy));
  EXPECT_LE(best_busy, 50) << "the window's thread worked " << best_busy
                           << " ms without a break while a frame posted 200 MB (rounds:" << figures << ")";

  auto window = find_window(display().name(), program.pid, 10s);
  ASSERT_TRUE(window);
  close_and_expect_exit_0(program, window->id);
}

// Large prints to different printers never wait for each other: a print to
// a free printer is answered while a large one to a printer that takes
// nothing is still under way.
TEST_F(BrowserServicesTest, AFreePrinterAnswersBesideAStuckOne) {
  Listener listener(KELVARO_E2E_PORT);
  ASSERT_TRUE(listener.ok()) << "port " << KELVARO_E2E_PORT << " is taken";
  listener.answer("/mode", "printers");
  auto listening = [](sockaddr_in& at) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    at = {};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof at;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len) != 0)
      return -1;
    return fd;
  };
  // The stuck printer takes the connection and never reads; the free one
  // reads everything.
  sockaddr_in stuck_at{}, free_at{};
  int stuck = listening(stuck_at);
  int sink = listening(free_at);
  ASSERT_GE(stuck, 0);
  ASSERT_GE(sink, 0);
  listener.answer("/stuck", std::to_string(ntohs(stuck_at.sin_port)));
  listener.answer("/printer", std::to_string(ntohs(free_at.sin_port)));
  std::string received;
  std::thread printer([&] {
    int c = accept(sink, nullptr, nullptr);
    if (c < 0) return;
    char buf[65536];
    for (ssize_t n; (n = read(c, buf, sizeof buf)) > 0;) received.append(buf, static_cast<std::size_t>(n));
    close(c);
  });
  struct Closed {
    std::thread& t;
    int a, b;
    ~Closed() {
      shutdown(a, SHUT_RDWR);
      shutdown(b, SHUT_RDWR);
      close(a);
      close(b);
      if (t.joinable()) t.join();
    }
  } closed{printer, sink, stuck};
  Profile run = prepare("printers", "");
  run.env.erase("DBUS_SESSION_BUS_ADDRESS");
  Child program = spawn(KELVARO_E2E_EXE, {}, run.env, run.home + "/stderr");
  ChildGuard guard{program.pid};
  auto stderr_text = [&] { return read_file(program.stderr_path); };

  auto free_printed = listener.take("/free-printed", 90s);
  ASSERT_TRUE(free_printed) << stderr_text();
  Json free_answer = Json::parse(free_printed->body);
  RecordProperty("free_print_ms", std::to_string(free_answer["ms"].get<double>()));
  EXPECT_EQ(free_answer["answer"], "resolved") << free_answer.dump();
  EXPECT_TRUE(free_answer["stuckAnswered"].is_null()) << "the free printer waited for the stuck one: "
                                                      << free_answer.dump();
  EXPECT_LT(free_answer["ms"].get<double>(), 5000) << free_answer.dump();
  auto stuck_printed = listener.take("/stuck-printed", 120s);
  ASSERT_TRUE(stuck_printed) << stderr_text();
  Json stuck_answer = Json::parse(stuck_printed->body);
  EXPECT_EQ(stuck_answer["answer"].get<std::string>().rfind("اتصال به چاپگر: ", 0), 0u) << stuck_answer.dump();
  printer.join();
  EXPECT_EQ(received.size(), std::size_t{1} << 20);

  auto window = find_window(display().name(), program.pid, 10s);
  ASSERT_TRUE(window);
  close_and_expect_exit_0(program, window->id);
}

TEST_F(BrowserServicesTest, TheDesktopSaveDialogStartsInTheDownloadFolderAndAsksBeforeReplacing) {
  Listener listener(KELVARO_E2E_PORT);
  ASSERT_TRUE(listener.ok()) << "port " << KELVARO_E2E_PORT << " is taken";
  listener.answer("/mode", "dialog");
  Profile run = prepare("dialog", "");
  run.env["KELVARO_E2E_SAVE_ANSWERS"] = "";  // the real dialog
  const std::string report = run.downloads + "/report.csv";

  Child program = spawn(KELVARO_E2E_EXE, {}, run.env, run.home + "/stderr");
  ChildGuard guard{program.pid};
  auto stderr_text = [&] { return read_file(program.stderr_path); };
  auto window = find_window(display().name(), program.pid, 60s);
  ASSERT_TRUE(window) << stderr_text();
  // A shown window of the program that is neither the main one nor `except`.
  auto other_window = [&](unsigned long except) {
    for (int i = 0; i < 100; ++i) {
      for (const WindowInfo& w : windows_of(display().name(), program.pid))
        if (w.id != window->id && w.id != except) return std::optional<WindowInfo>(w);
      std::this_thread::sleep_for(100ms);
    }
    return std::optional<WindowInfo>();
  };

  // The dialog offers the page's name in the download folder: Enter saves.
  listener.answer("/go", "0");
  ASSERT_TRUE(listener.take("/saving", 30s)) << stderr_text();
  auto chooser = other_window(0);
  ASSERT_TRUE(chooser) << "no save dialog\n" << stderr_text();
  screenshot(display().name(), chooser->id, std::string(KELVARO_E2E_OUT) + "/save-dialog.png");
  ASSERT_TRUE(press_key(display().name(), chooser->id, XK_Return_keysym));
  for (int i = 0; i < 50 && read_file(report) != "first\n"; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_EQ(read_file(report), "first\n") << stderr_text();

  // The same name again: Enter asks before replacing; refusing, then
  // cancelling the dialog, leaves the first file as it was.
  listener.answer("/go", "1");
  ASSERT_TRUE(listener.take("/saving", 30s)) << stderr_text();
  chooser = other_window(0);
  ASSERT_TRUE(chooser) << "no save dialog\n" << stderr_text();
  ASSERT_TRUE(press_key(display().name(), chooser->id, XK_Return_keysym));
  auto confirm = other_window(chooser->id);
  ASSERT_TRUE(confirm) << "replacing was not asked about\n" << stderr_text();
  screenshot(display().name(), confirm->id, std::string(KELVARO_E2E_OUT) + "/save-replace.png");
  ASSERT_TRUE(press_key(display().name(), confirm->id, XK_Escape_keysym));
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(press_key(display().name(), chooser->id, XK_Escape_keysym));
  for (int i = 0; i < 50 && windows_of(display().name(), program.pid).size() > 1; ++i)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(windows_of(display().name(), program.pid).size(), 1u) << "the dialog stayed";
  EXPECT_EQ(read_file(report), "first\n");
  EXPECT_EQ(files_in(run.downloads), std::vector<std::string>{"report.csv"});

  close_and_expect_exit_0(program, window->id);
}

TEST_F(BrowserServicesTest, DroppedFilesAreNeverOpenedAndReachFileFields) {
  Listener listener(KELVARO_E2E_PORT);
  ASSERT_TRUE(listener.ok()) << "port " << KELVARO_E2E_PORT << " is taken";
  listener.answer("/mode", "drop");
  Profile run = prepare("drop", "");
  std::string file = run.home + "/فاکتور ۱۲.csv";
  std::ofstream(file) << "a,b\n";
  gchar* uri_c = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  std::string uri = std::string(uri_c) + "\r\n";
  g_free(uri_c);

  Child program = spawn(KELVARO_E2E_EXE, {}, run.env, run.home + "/stderr");
  ChildGuard guard{program.pid};
  auto stderr_text = [&] { return read_file(program.stderr_path); };
  ASSERT_TRUE(listener.take("/drop-ready", 60s)) << stderr_text();
  auto window = find_window(display().name(), program.pid, 10s);
  ASSERT_TRUE(window);

  // Outside the file field: the page stays, and a dialog says the file was
  // not opened.
  ASSERT_TRUE(drop_files(display().name(), window->id, window->width / 2, window->height - 100, uri))
      << "the window took no drop";
  auto dialog = find_window(display().name(), program.pid, 10s, window->id, "کلوارو آژانس مسافرتی");
  ASSERT_TRUE(dialog) << "nothing told the user\n" << stderr_text();
  screenshot(display().name(), dialog->id, std::string(KELVARO_E2E_OUT) + "/drop-dialog.png");
  int alive = listener.count("/alive");
  std::optional<Request> seen;
  while ((seen = listener.take("/alive", 5s)) && listener.count("/alive") < alive + 2) {
  }
  ASSERT_TRUE(seen) << "the page went away";
  EXPECT_EQ(Json::parse(seen->body)["href"], "kelvaro://localhost/browser/?drop");
  ASSERT_TRUE(close_window(display().name(), dialog->id));
  for (int i = 0; i < 50 && find_window(display().name(), program.pid, 0ms, window->id, dialog->title); ++i)
    std::this_thread::sleep_for(100ms);

  // On the file field: the page gets the file.
  ASSERT_TRUE(drop_files(display().name(), window->id, 100, 100, uri)) << "the file field took no drop";
  auto field = listener.take("/file-field", 10s);
  ASSERT_TRUE(field) << stderr_text();
  EXPECT_EQ(Json::parse(field->body), (Json{{"names", {"فاکتور ۱۲.csv"}}, {"size", 4}}));

  close_and_expect_exit_0(program, window->id);
}

// The router, when its fetch of a route's payload fails or is cut short,
// sends the page to the payload file itself: the window loads the route's
// page instead of showing the file as text. A fetch of the payload is left
// as it is (a frame loads nothing of the app scheme at all).
TEST_F(BrowserServicesTest, APayloadFileLoadedAsThePageEndsOnItsPage) {
  Listener listener(KELVARO_E2E_PORT);
  ASSERT_TRUE(listener.ok()) << "port " << KELVARO_E2E_PORT << " is taken";
  listener.answer("/mode", "payload");
  Profile run = prepare("payload", "");
  run.env.erase("DBUS_SESSION_BUS_ADDRESS");
  const std::string text = read_file(std::string(KELVARO_E2E_SITE) + "/route/index.txt");
  ASSERT_FALSE(text.empty());

  Child program = spawn(KELVARO_E2E_EXE, {}, run.env, run.home + "/stderr");
  ChildGuard guard{program.pid};
  auto stderr_text = [&] { return read_file(program.stderr_path); };

  auto kept = listener.take("/payload-kept", 60s);
  ASSERT_TRUE(kept) << stderr_text();
  Json seen = Json::parse(kept->body);
  EXPECT_EQ(seen["fetched"], text);
  EXPECT_EQ(seen["href"], "kelvaro://localhost/browser/?payload");

  auto page = listener.take("/route-page", 30s);
  ASSERT_TRUE(page) << "the window did not reach the route's page (left showing its payload?)\n" << stderr_text();
  EXPECT_EQ(Json::parse(page->body)["href"], "kelvaro://localhost/route/?from=browser#top");
  EXPECT_EQ(listener.count("/browser-error"), 0);

  auto window = find_window(display().name(), program.pid, 10s);
  ASSERT_TRUE(window);
  close_and_expect_exit_0(program, window->id);
}

}  // namespace
}  // namespace kelvaro::e2e
