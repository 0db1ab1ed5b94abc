// Start-up: from starting a process to the login page painted, for the
// program (its stripped copy, as installed) and for Debian's Chromium in app mode showing the same built front
// end from a loopback server, side by side under one private Xvfb.
//
// "Painted" is the first screen image in which the page's brand colour (the
// login page's brand panel, half of the page) covers a fifth of a window of
// the program's size. Both run as one user with one home (its font cache and
// settings kept, as a user's are); each run starts from a fresh profile (the
// web view's storage and cache for the program, a new user-data directory for
// Chromium); the
// two alternate, one at a time, after one warm-up start of each that is not
// counted. Prints every run, the medians and the ratio program / Chromium
// (at most 1.0: the program paints no later than the browser).
//
// Both run inside one desktop-like session: a session bus of the benchmark's
// own with the accessibility bus already up, as a login session has them.
// Without a session bus GLib would start one (dbus-launch) inside each start
// of the program, and the web view would start the accessibility bus, which a
// user's session never pays at a program's start.
//
//   build/bench/startup/kelvaro_startup_bench [runs] [--keep-profile]
//
// --keep-profile keeps each one's profile from run to run instead.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support.hpp"

using namespace kelvaro::e2e;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The primary colour of the front end's palette, filling the login page's brand panel.
constexpr int kBrandR = 0x03, kBrandG = 0x69, kBrandB = 0xa1;
constexpr int kTolerance = 12;
// The program's window (1366 x 820); Chromium's is made the same size.
constexpr int kWidth = 1366, kHeight = 820;
constexpr double kShare = 0.20;

// --- the loopback server for Chromium --------------------------------------

const char* type_of(const std::string& key) {
  static const std::pair<const char*, const char*> types[] = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"}, {".css", "text/css"},
      {".txt", "text/plain; charset=utf-8"}, {".json", "application/json"}, {".svg", "image/svg+xml"},
      {".woff2", "font/woff2"},              {".png", "image/png"},       {".ico", "image/x-icon"},
      {".webmanifest", "application/manifest+json"}};
  for (auto [ext, type] : types)
    if (key.size() >= std::strlen(ext) && key.compare(key.size() - std::strlen(ext), std::string::npos, ext) == 0)
      return type;
  return "application/octet-stream";
}

// Serves a directory from memory over HTTP/1.1 with keep-alive, one thread per
// connection, as a fast static server would: "/x" is answered by "/x",
// "/x.html" or "/x/index.html", anything else by "/404.html" with status 404.
class StaticServer {
 public:
  explicit StaticServer(const fs::path& dir) {
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      files_["/" + fs::relative(e.path(), dir).generic_string()] =
          std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 64) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      close(fd_);
      fd_ = -1;
      return;
    }
    port_ = ntohs(addr.sin_port);
    accept_thread_ = std::thread([this] { accept_loop(); });
  }
  ~StaticServer() {
    stop_ = true;
    if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
    if (accept_thread_.joinable()) accept_thread_.join();
    {
      std::lock_guard lock(mu_);
      for (int c : open_) shutdown(c, SHUT_RDWR);
    }
    for (auto& t : connections_) t.join();
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0 && files_.count("/index.html"); }
  int port() const { return port_; }

 private:
  void accept_loop() {
    while (!stop_) {
      int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) {
        if (stop_) return;
        continue;
      }
      int one = 1;
      setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      std::lock_guard lock(mu_);
      open_.push_back(c);
      connections_.emplace_back([this, c] { serve(c); });
    }
  }

  const std::string* find(const std::string& path, int& status, std::string& key) {
    for (const std::string& k : {path, path + ".html", (path == "/" ? "" : path) + "/index.html"}) {
      auto it = files_.find(k);
      if (it != files_.end()) {
        status = 200;
        key = k;
        return &it->second;
      }
    }
    status = 404;
    key = "/404.html";
    auto it = files_.find(key);
    return it == files_.end() ? nullptr : &it->second;
  }

  void serve(int c) {
    std::string buf;
    char chunk[8192];
    while (true) {
      const auto end = buf.find("\r\n\r\n");
      if (end == std::string::npos) {
        ssize_t n = recv(c, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        buf.append(chunk, static_cast<std::size_t>(n));
        continue;
      }
      const std::string head = buf.substr(0, end);
      buf.erase(0, end + 4);
      const auto sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
      if (sp1 == std::string::npos || sp2 == std::string::npos) break;
      std::string path = head.substr(sp1 + 1, sp2 - sp1 - 1);
      path = path.substr(0, path.find_first_of("?#"));
      if (path.size() > 1 && path.back() == '/') path.pop_back();
      int status = 404;
      std::string key;
      const std::string* body = find(path, status, key);
      const std::string empty;
      if (body == nullptr) body = &empty;
      const std::string reply = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") +
                                "\r\nContent-Type: " + type_of(key) +
                                "\r\nContent-Length: " + std::to_string(body->size()) +
                                "\r\nCache-Control: no-cache\r\nConnection: keep-alive\r\n\r\n";
      if (!send_all(c, reply) || !send_all(c, *body)) break;
    }
    close(c);
  }

  static bool send_all(int c, const std::string& s) {
    std::size_t off = 0;
    while (off < s.size()) {
      ssize_t n = send(c, s.data() + off, s.size() - off, MSG_NOSIGNAL);
      if (n <= 0) return false;
      off += static_cast<std::size_t>(n);
    }
    return true;
  }

  std::map<std::string, std::string> files_;
  int fd_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread accept_thread_;
  std::mutex mu_;
  std::vector<int> open_;
  std::vector<std::thread> connections_;
};

// --- watching the screen -----------------------------------------------------

int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

// Photographs the whole screen through shared memory and counts brand pixels.
class ScreenWatch {
 public:
  explicit ScreenWatch(const std::string& name) {
    d_ = XOpenDisplay(name.c_str());
    if (d_ == nullptr || !XShmQueryExtension(d_)) return;
    XSetErrorHandler(ignore_x_errors);
    const int s = DefaultScreen(d_);
    root_ = RootWindow(d_, s);
    img_ = XShmCreateImage(d_, DefaultVisual(d_, s), static_cast<unsigned>(DefaultDepth(d_, s)), ZPixmap, nullptr,
                           &shm_, static_cast<unsigned>(DisplayWidth(d_, s)),
                           static_cast<unsigned>(DisplayHeight(d_, s)));
    if (img_ == nullptr || img_->bits_per_pixel != 32) return;
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(img_->bytes_per_line) * img_->height, IPC_CREAT | 0600);
    if (shm_.shmid < 0) return;
    shm_.shmaddr = img_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    ok_ = shm_.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(d_, &shm_);
    XSync(d_, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides detach
  }
  ~ScreenWatch() {
    if (ok_) XShmDetach(d_, &shm_);
    if (shm_.shmaddr != nullptr && shm_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(shm_.shmaddr);
    if (img_ != nullptr) {
      img_->data = nullptr;
      XDestroyImage(img_);
    }
    if (d_ != nullptr) XCloseDisplay(d_);
  }
  bool ok() const { return ok_; }
  unsigned long root() const { return root_; }

  // Brand pixels on the screen now (every other pixel of every other row, times four).
  long brand_pixels() {
    if (!XShmGetImage(d_, root_, img_, 0, 0, AllPlanes)) return 0;
    long hits = 0;
    for (int y = 0; y < img_->height; y += 2) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(img_->data + static_cast<long>(y) * img_->bytes_per_line);
      for (int x = 0; x < img_->width; x += 2) {
        const std::uint32_t p = row[x];
        const int r = static_cast<int>((p >> 16) & 0xff), g = static_cast<int>((p >> 8) & 0xff),
                  b = static_cast<int>(p & 0xff);
        if (std::abs(r - kBrandR) <= kTolerance && std::abs(g - kBrandG) <= kTolerance &&
            std::abs(b - kBrandB) <= kTolerance)
          ++hits;
      }
    }
    return hits * 4;
  }

  // A viewable top-level window whose _NET_WM_PID is `pid`, or 0.
  unsigned long window_of(pid_t pid) {
    Window root_ret, parent;
    Window* children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d_, root_, &root_ret, &parent, &children, &n)) return 0;
    unsigned long found = 0;
    const Atom wm_pid = XInternAtom(d_, "_NET_WM_PID", False);
    for (unsigned i = 0; i < n && found == 0; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(d_, children[i], &a) || a.map_state != IsViewable) continue;
      Atom type;
      int format;
      unsigned long count, after;
      unsigned char* prop = nullptr;
      if (XGetWindowProperty(d_, children[i], wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                             &prop) == Success &&
          prop != nullptr && count == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(prop)) == pid)
        found = children[i];
      if (prop != nullptr) XFree(prop);
    }
    if (children != nullptr) XFree(children);
    return found;
  }

 private:
  Display* d_ = nullptr;
  Window root_ = 0;
  XImage* img_ = nullptr;
  XShmSegmentInfo shm_{};
  bool ok_ = false;
};

// --- one start ---------------------------------------------------------------

struct Start {
  double window_ms = -1;  // a window of the process is shown
  double painted_ms = -1; // the brand colour covers its share
};

struct Contender {
  std::string name;
  std::string exe;
  std::vector<std::string> args;
  std::map<std::string, std::string> env;
  std::vector<std::string> profile;  // the directories of its profile
};

std::optional<Start> start_once(const Contender& c, ScreenWatch& screen, const std::string& out, bool fresh,
                                const std::string& png) {
  for (const auto& dir : c.profile) {
    if (fresh) fs::remove_all(dir);
    fs::create_directories(dir);
  }
  const std::string stderr_path = out + "/" + c.name + ".stderr";
  const auto& args = c.args;
  const auto& env = c.env;
  const long threshold = static_cast<long>(kShare * kWidth * kHeight);

  const auto t0 = Clock::now();
  Child child = spawn(c.exe, args, env, stderr_path, true);
  Start s;
  unsigned long window = 0;
  const auto deadline = t0 + 60s;
  while (Clock::now() < deadline) {
    if (window == 0 && (window = screen.window_of(child.pid)) != 0)
      s.window_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (screen.brand_pixels() >= threshold) {
      s.painted_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      break;
    }
    if (wait_exit(child.pid, 0ms)) break;
    std::this_thread::sleep_for(2ms);
  }
  if (!png.empty() && s.painted_ms > 0) screenshot(std::getenv("DISPLAY"), screen.root(), png);
  if (window == 0) window = screen.window_of(child.pid);
  if (window != 0) close_window(std::getenv("DISPLAY"), window);
  if (!wait_exit(child.pid, 20s)) kill_group(child.pid);
  // Chromium's helpers end with their browser; anything left of the group goes too,
  // and whatever of it was handed to this process is reaped.
  kill_group(child.pid);
  while (wait_any(0ms)) {
  }
  if (s.painted_ms < 0) {
    std::cerr << c.name << ": the login page was not painted within 60 s; stderr:\n"
              << read_file(stderr_path) << "\n";
    return std::nullopt;
  }
  return s;
}

// A private session bus, stopped on destruction.
class SessionBus {
 public:
  SessionBus() {
    FILE* p = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    if (p == nullptr) return;
    char line[512];
    if (fgets(line, sizeof line, p) != nullptr) address_ = line;
    if (fgets(line, sizeof line, p) != nullptr) pid_ = std::atoi(line);
    pclose(p);
    while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
  }
  ~SessionBus() {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  bool ok() const { return !address_.empty() && pid_ > 0; }
  const std::string& address() const { return address_; }

 private:
  std::string address_;
  pid_t pid_ = -1;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return 0;
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  bool fresh = true;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--keep-profile") fresh = false;
    else runs = std::max(1, std::atoi(argv[i]));
  }
  StaticServer server(KELVARO_BENCH_FRONTEND);
  if (!server.ok()) {
    std::cerr << KELVARO_BENCH_FRONTEND << " holds no built front end, or no loopback port is free\n";
    return 1;
  }
  VirtualDisplay display;
  if (!display.ok()) {
    std::cerr << "Xvfb could not be started\n";
    return 1;
  }
  setenv("DISPLAY", display.name().c_str(), 1);
  become_subreaper();
  SessionBus bus;
  if (!bus.ok()) {
    std::cerr << "dbus-daemon could not start a session bus\n";
    return 1;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  // The accessibility bus, started through the session bus as a desktop does at login.
  if (std::system("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress "
                  ">/dev/null 2>&1") != 0)
    std::cerr << "note: no accessibility bus in this session\n";
  ScreenWatch screen(display.name());
  if (!screen.ok()) {
    std::cerr << "the X server offers no shared-memory images\n";
    return 1;
  }

  const std::string out = std::string(KELVARO_BENCH_OUT) + "/startup";
  fs::remove_all(out);
  fs::create_directories(out);
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
  // One session and one user for both.
  const std::string home = out + "/home";
  const std::map<std::string, std::string> session = {{"DISPLAY", display.name()},
                                                       {"DBUS_SESSION_BUS_ADDRESS", bus.address()},
                                                       {"HOME", home},
                                                       {"XDG_DATA_HOME", home + "/.local/share"},
                                                       {"XDG_CACHE_HOME", home + "/.cache"},
                                                       {"XDG_CONFIG_HOME", home + "/.config"},
                                                       {"NO_AT_BRIDGE", "1"}};
  const std::string chromium_profile = out + "/chromium-profile";
  std::vector<Contender> contenders = {
      {"program", KELVARO_BENCH_EXE, {}, session,
       {home + "/.local/share/ir.kelvaro.safar", home + "/.cache/ir.kelvaro.safar"}},
      {"chromium", KELVARO_BENCH_CHROMIUM,
       {"--app=" + url, "--user-data-dir=" + chromium_profile, "--no-first-run", "--no-default-browser-check",
        "--password-store=basic", "--window-position=117,90",
        "--window-size=" + std::to_string(kWidth) + "," + std::to_string(kHeight)},
       session, {chromium_profile, home + "/.cache/chromium", home + "/.config/chromium"}},
  };
  if (geteuid() == 0) contenders[1].args.push_back("--no-sandbox");  // Chromium refuses root otherwise

  std::map<std::string, std::vector<Start>> results;
  for (int i = 0; i <= runs; ++i) {  // run 0 warms the disk cache of each; not counted
    for (int k = 0; k < 2; ++k) {
      const Contender& c = contenders[(i + k) % 2];  // alternate which starts first
      const std::string png = i == 1 ? out + "/" + c.name + "-painted.png" : "";
      auto s = start_once(c, screen, out, fresh, png);
      if (!s) return 1;
      if (i == 0) continue;
      results[c.name].push_back(*s);
      std::printf("run %2d  %-8s  window %7.1f ms  painted %7.1f ms\n", i, c.name.c_str(), s->window_ms,
                  s->painted_ms);
      std::fflush(stdout);
    }
  }
  std::printf("\nprocess start to login page painted (%s profile), median of %d runs:\n",
              fresh ? "fresh" : "kept", runs);
  std::map<std::string, double> painted;
  for (const auto& c : contenders) {
    std::vector<double> w, p;
    for (const Start& s : results[c.name]) {
      w.push_back(s.window_ms);
      p.push_back(s.painted_ms);
    }
    painted[c.name] = median(p);
    std::printf("  %-8s  window shown %7.1f ms, painted %7.1f ms (min %.1f, max %.1f)\n", c.name.c_str(),
                median(w), median(p), *std::min_element(p.begin(), p.end()), *std::max_element(p.begin(), p.end()));
  }
  std::printf("ratio program / chromium: %.2f (goal: at most 1.00)\n", painted["program"] / painted["chromium"]);
  std::printf("screens at the painted moment of run 1: %s/*-painted.png\n", out.c_str());
  return 0;
}
