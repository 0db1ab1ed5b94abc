/*
 * Helpers for end-to-end tests that run a program as a child process and work it from outside. The
 * fixtures supply a virtual X display, a loopback HTTP server that records requests, and a private
 * print server, each torn down by its destructor. The process helpers start, wait for and kill
 * children, and the pid that spawn returns is what the window search matches against. The X
 * helpers then take the window id found that way, and each opens its own display connection for
 * one call. Failures come back as false, an empty result or a reason text, so the test decides
 * what they mean.
 */
#include "support.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace kelvaro::e2e {

// Starts Xvfb and lets it choose a free display number, which it writes to the pipe given by
// -displayfd. The name stays empty if the pipe, the fork or the server start fails.
VirtualDisplay::VirtualDisplay() {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent must drop its copy of the write end. Otherwise the read below would not see end of
  // file when Xvfb exits before it has written a number.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return;
  }
  pid_ = pid;
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  auto deadline = Clock::now() + std::chrono::seconds(20);
  // The short poll lets the loop look at the deadline again, so a silent server costs about 20
  // seconds at most. The digits come one byte at a time up to the newline: "99\n" gives the name
  // ":99".
  while (Clock::now() < deadline) {
    if (poll(&p, 1, 200) <= 0) continue;
    char c;
    ssize_t n = read(fds[0], &c, 1);
    if (n <= 0) break;
    if (c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (!number.empty()) name_ = ":" + number;
}

// Waits after the signal, so the server is gone and reaped before the test goes on.
VirtualDisplay::~VirtualDisplay() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

// Binds to loopback on the given port and serves from its own thread. If bind or listen fails, fd_
// is -1 and no thread starts, which the destructor checks for.
Listener::Listener(std::uint16_t port) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  // Lets a later listener take the same port while closed connections of an earlier one still
  // linger in the kernel.
  setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 16) != 0) {
    close(fd_);
    fd_ = -1;
    return;
  }
  thread_ = std::thread([this] { serve(); });
}

// The order matters: set the flag, wake the thread with shutdown, join it, and close the
// descriptor last. Closing it earlier could let the thread poll a number the system has already
// given to something else.
Listener::~Listener() {
  {
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
  if (fd_ >= 0) close(fd_);
}

// Handles one connection at a time: read the request, answer it, then file it for take. The lock
// is held only around shared state, not during network calls, so a slow client does not block the
// test thread.
void Listener::serve() {
  while (true) {
    // The 200 ms limit makes the thread look at stop_ regularly even when no client connects.
    pollfd p{fd_, POLLIN, 0};
    int r = poll(&p, 1, 200);
    {
      std::lock_guard lock(mu_);
      if (stop_) return;
    }
    if (r <= 0) continue;
    int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) continue;
    // A client that connects and then goes quiet is given up after 5 seconds without data, so it
    // cannot hold the thread for good.
    timeval tv{5, 0};
    setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string data;
    char buf[65536];
    std::size_t header_end = std::string::npos;
    std::size_t length = 0;
    while (true) {
      ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      data.append(buf, static_cast<std::size_t>(n));
      if (header_end == std::string::npos) {
        header_end = data.find("\r\n\r\n");
        if (header_end != std::string::npos) {
          std::string head = data.substr(0, header_end);
          // Header names are case-insensitive, so a lowered copy is searched. The 15 below is the
          // length of "content-length:", and stoul skips the blank after it.
          for (char& ch : head) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
          auto at = head.find("content-length:");
          if (at != std::string::npos) length = std::stoul(head.substr(at + 15));
        }
      }
      // The 4 is the blank line that ends the headers. With header_end at 120 and a length of 30,
      // the request is complete at 154 bytes. Without a Content-Length the length stays 0 and the
      // headers alone are enough.
      if (header_end != std::string::npos && data.size() >= header_end + 4 + length) break;
    }
    Request req;
    req.at = Clock::now();
    std::istringstream first(data.substr(0, data.find("\r\n")));
    first >> req.method >> req.path;
    if (header_end != std::string::npos) req.body = data.substr(header_end + 4, length);
    // The reply for a path without a set answer. The open CORS header lets a page from another
    // origin read the response.
    std::string answer =
        "HTTP/1.1 204 No Content\r\nAccess-Control-Allow-Origin: *\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    {
      std::lock_guard lock(mu_);
      auto it = answers_.find(req.path);
      if (it != answers_.end())
        answer = "HTTP/1.1 200 OK\r\nAccess-Control-Allow-Origin: *\r\nContent-Type: text/plain\r\nContent-Length: " +
                 std::to_string(it->second.size()) + "\r\nConnection: close\r\n\r\n" + it->second;
    }
    // MSG_NOSIGNAL keeps a client that has already hung up from killing the test with SIGPIPE. The
    // reply goes out before the request is queued, so take does not return a request still waiting
    // for its reply.
    send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
    close(c);
    // A connection that closes without sending a request line is neither counted nor queued.
    if (req.method.empty()) continue;
    std::lock_guard lock(mu_);
    ++counts_[req.path];
    pending_.push_back(std::move(req));
    cv_.notify_all();
  }
}

// Waits for a request to this path and takes it off the queue, oldest first. Requests to other
// paths stay for their own take. Nothing within the timeout gives nullopt.
std::optional<Request> Listener::take(const std::string& path, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mu_);
  std::optional<Request> found;
  // The predicate does the removal itself. It runs with the lock held, and once before the first
  // wait, so a request that came earlier is found at once.
  cv_.wait_for(lock, timeout, [&] {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->path == path) {
        found = std::move(*it);
        pending_.erase(it);
        return true;
      }
    }
    return false;
  });
  return found;
}

// Later requests to this path get a 200 with this body. A second call for the same path replaces
// the first.
void Listener::answer(const std::string& path, const std::string& body) {
  std::lock_guard lock(mu_);
  answers_[path] = body;
}

// Counts the requests seen on this path since the start. Taking a request from the queue does not
// lower the number, and a path not yet seen gives 0.
int Listener::count(const std::string& path) {
  std::lock_guard lock(mu_);
  return counts_[path];
}

namespace {

void write_text(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

// Tells whether something accepts connections on the Unix socket. The file alone would not show
// that, since a dead server can leave it behind.
bool can_connect(const std::string& path) {
  int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(s);
  return ok;
}

namespace {

}  // namespace

// Runs a cupsd whose socket, spool, state and logs all lie in a fresh temporary directory, apart
// from the system's print server. When it cannot run, why_ holds the reason for the cases that set
// one.
PrivateCups::PrivateCups() {
  const char* cupsd = "/usr/sbin/cupsd";
  if (geteuid() != 0 || access(cupsd, X_OK) != 0) {
    why_ = "no private cupsd (needs root and the cups package)";
    return;
  }
  char tmpl[] = "/tmp/kelvaro-e2e-cups.XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return;
  dir_ = tmpl;
  for (const char* d : {"spool", "tmp", "cache", "state", "log"}) std::filesystem::create_directories(dir_ + "/" + d);
  socket_ = dir_ + "/cups.sock";
  write_text(dir_ + "/cupsd.conf", "Listen " + socket_ +
                                       "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
  write_text(dir_ + "/cups-files.conf",
             "ServerRoot " + dir_ + "\nRequestRoot " + dir_ + "/spool\nTempDir " + dir_ + "/tmp\nCacheDir " + dir_ +
                 "/cache\nStateDir " + dir_ + "/state\nDataDir /usr/share/cups\nServerBin /usr/lib/cups\n"
                 "AccessLog " + dir_ + "/log/access_log\nErrorLog " + dir_ + "/log/error_log\n"
                 "PageLog " + dir_ + "/log/page_log\nUser lp\nGroup lp\nSystemGroup root\n");
  pid_t pid = fork();
  if (pid == 0) {
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    std::string conf = dir_ + "/cupsd.conf", files = dir_ + "/cups-files.conf";
    execl(cupsd, "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  pid_ = pid;
  // Up to 100 tries with 100 ms between them, so about 10 seconds. A daemon that exits early is
  // reaped here and ends the wait at once.
  for (int i = 0; i < 100; ++i) {
    if (can_connect(socket_)) return;
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;
    usleep(100000);
  }
  why_ = "cupsd did not start: " + read_file(dir_ + "/log/error_log");
  // A result of 0 means the daemon still runs but did not open its socket. If the loop has already
  // reaped it, waitpid returns -1 and no signal goes to a pid that may belong to another process.
  if (waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  // Keeps the destructor from signalling a daemon that is gone.
  pid_ = -1;
}

PrivateCups::~PrivateCups() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (!dir_.empty()) {
    // With an error code, remove_all reports failure through it instead of throwing a filesystem
    // error out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

// Orphaned descendants are handed to this process instead of init, so wait_any can also collect
// processes that a child started and left behind.
void become_subreaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

// Starts exe with this process's environment, changed by env: an empty value removes the variable,
// any other value sets it. Standard error goes to stderr_path, which is truncated first, and the
// other standard streams to /dev/null. If exec fails, the child exits with 127.
Child spawn(const std::string& exe, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& env, const std::string& stderr_path,
            bool own_group) {
  std::map<std::string, std::string> all;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string kv(*e);
    auto eq = kv.find('=');
    if (eq != std::string::npos) all[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (const auto& [k, v] : env) {
    if (v.empty())
      all.erase(k);
    else
      all[k] = v;
  }
  // Built before the fork and kept in a named list, because envp holds pointers into these strings
  // until execve.
  std::vector<std::string> env_list;
  for (const auto& [k, v] : all) env_list.push_back(k + "=" + v);
  Child child;
  child.stderr_path = stderr_path;
  pid_t pid = fork();
  if (pid == 0) {
    // The child leads a new group whose id is its own pid, which is the group kill_group signals.
    if (own_group) setpgid(0, 0);
    int err = open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, STDIN_FILENO);
    dup2(devnull, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env_list) envp.push_back(e.data());
    envp.push_back(nullptr);
    execve(exe.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  child.pid = pid;
  return child;
}

namespace {

// Folds both kinds of ending into one number as a shell does: exit code 3 gives 3, death by
// SIGKILL (9) gives 137.
int decode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

// Polls every 20 ms and looks at least once, even with a zero timeout. A result means the child
// has been reaped, so its pid must not be waited for again. nullopt stands for a timeout as well
// as for a pid that is not a child of this process.
std::optional<int> wait_exit(pid_t pid, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (true) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return decode(status);
    if (r < 0) return std::nullopt;
    if (Clock::now() >= deadline) return std::nullopt;
    usleep(20000);
  }
}

// Like wait_exit, but for whichever child ends first, and it tells which one. It returns early
// with nullopt when there are no children left. It can also reap a child that other code means to
// wait for.
std::optional<std::pair<pid_t, int>> wait_any(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (true) {
    int status = 0;
    pid_t r = waitpid(-1, &status, WNOHANG);
    if (r > 0) return std::pair{r, decode(status)};
    if (r < 0 || Clock::now() >= deadline) return std::nullopt;
    usleep(20000);
  }
}

// Kills only a child that still runs, which is what a result of 0 means. One that has already
// ended is reaped by this same call.
ChildGuard::~ChildGuard() {
  if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) kill_hard(pid);
}

void kill_hard(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// The negative pid addresses the whole group, so pid must be a group leader, as spawn makes it
// with own_group. The reaping does not block, and the leader may still be waiting to be collected
// on return.
void kill_group(pid_t pid) {
  if (pid <= 0) return;
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, WNOHANG);
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

// One X connection for the length of a helper call. d is null when the display cannot be opened,
// so each user checks it first. The error handler set here holds for the whole process, not for
// this connection alone.
struct DisplayHandle {
  Display* d;
  explicit DisplayHandle(const std::string& name) : d(XOpenDisplay(name.c_str())) {
    // A window of the program may go while it is looked at: such an error
    // means "not there", never the end of the test.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~DisplayHandle() {
    if (d != nullptr) XCloseDisplay(d);
  }
};

// Reads a single number property. nullopt covers a missing property and one of another type or
// size.
std::optional<unsigned long> cardinal(Display* d, Window w, Atom prop) {
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) != Success ||
      data == nullptr)
    return std::nullopt;
  std::optional<unsigned long> v;
  // Xlib hands out format 32 items as longs, which are 8 bytes on 64-bit Linux, so the value is
  // read as unsigned long and not as a 32-bit integer.
  if (n == 1 && format == 32) v = *reinterpret_cast<unsigned long*>(data);
  XFree(data);
  return v;
}

std::string utf8_title(Display* d, Window w) {
  Atom name = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  std::string out;
  // The length is in 32-bit units, so up to 4096 bytes of the title are read. n counts bytes here
  // because the text has format 8.
  if (XGetWindowProperty(d, w, name, 0, 1024, False, utf8, &type, &format, &n, &after, &data) == Success &&
      data != nullptr) {
    out.assign(reinterpret_cast<char*>(data), n);
    XFree(data);
  }
  return out;
}

// Lists w and everything below it, parents before children. The whole tree is needed because a
// window manager may put program windows inside frames of its own. A window that vanishes
// meanwhile just adds no children.
void collect(Display* d, Window w, std::vector<Window>& out) {
  out.push_back(w);
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &n)) return;
  for (unsigned int i = 0; i < n; ++i) collect(d, children[i], out);
  if (children != nullptr) XFree(children);
}

}  // namespace

std::optional<WindowInfo> find_window(const std::string& display, pid_t pid, std::chrono::milliseconds timeout,
                                      unsigned long except) {
  return find_window(display, pid, timeout, except, "");
}

// Finds a visible, titled window whose _NET_WM_PID is pid, skipping the window except. An empty
// with_title accepts any title, otherwise it must match exactly. The size returned is that at the
// moment of the find.
std::optional<WindowInfo> find_window(const std::string& display, pid_t pid, std::chrono::milliseconds timeout,
                                      unsigned long except, const std::string& with_title) {
  auto deadline = Clock::now() + timeout;
  DisplayHandle h(display);
  if (h.d == nullptr) return std::nullopt;
  Atom wm_pid = XInternAtom(h.d, "_NET_WM_PID", False);
  // Each round reads the whole tree afresh, since windows may be created, mapped or titled between
  // two looks. The deadline is checked after a scan, so a zero timeout still gives one look.
  while (true) {
    std::vector<Window> all;
    collect(h.d, DefaultRootWindow(h.d), all);
    for (Window w : all) {
      auto p = cardinal(h.d, w, wm_pid);
      if (!p || static_cast<pid_t>(*p) != pid || w == except) continue;
      std::string title = utf8_title(h.d, w);
      XWindowAttributes attrs;
      if (title.empty() || !XGetWindowAttributes(h.d, w, &attrs) || attrs.map_state != IsViewable) continue;
      if (!with_title.empty() && title != with_title) continue;
      return WindowInfo{w, title, attrs.width, attrs.height};
    }
    if (Clock::now() >= deadline) return std::nullopt;
    usleep(50000);
  }
}

// A single look without waiting. Unlike find_window it also returns visible windows that have no
// title.
std::vector<WindowInfo> windows_of(const std::string& display, pid_t pid) {
  std::vector<WindowInfo> found;
  DisplayHandle h(display);
  if (h.d == nullptr) return found;
  Atom wm_pid = XInternAtom(h.d, "_NET_WM_PID", False);
  std::vector<Window> all;
  collect(h.d, DefaultRootWindow(h.d), all);
  for (Window w : all) {
    auto p = cardinal(h.d, w, wm_pid);
    XWindowAttributes attrs;
    if (!p || static_cast<pid_t>(*p) != pid || !XGetWindowAttributes(h.d, w, &attrs) || attrs.map_state != IsViewable)
      continue;
    found.push_back(WindowInfo{w, utf8_title(h.d, w), attrs.width, attrs.height});
  }
  return found;
}

// Returns the names of the window's _NET_WM_STATE atoms, for example _NET_WM_STATE_FULLSCREEN. At
// most 64 are read. An empty list can also mean that the display or the property could not be
// read.
std::vector<std::string> window_states(const std::string& display, unsigned long window) {
  std::vector<std::string> names;
  DisplayHandle h(display);
  if (h.d == nullptr) return names;
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(h.d, window, XInternAtom(h.d, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type,
                         &format, &n, &after, &data) != Success || data == nullptr)
    return names;
  auto* atoms = reinterpret_cast<Atom*>(data);
  for (unsigned long i = 0; i < n; ++i) {
    char* name = XGetAtomName(h.d, atoms[i]);
    if (name != nullptr) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  XFree(data);
  return names;
}

// Asks the window to close as a window manager does, so the program runs its own close handling.
// True means the message was sent, not that the window has gone.
bool close_window(const std::string& display, unsigned long window) {
  DisplayHandle h(display);
  if (h.d == nullptr) return false;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = XInternAtom(h.d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(h.d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  bool sent = XSendEvent(h.d, window, False, NoEventMask, &ev) != 0;
  // Makes the server process the request before the handle closes the connection.
  XSync(h.d, False);
  return sent;
}

// Clicks the left button at a point given relative to the window. The events come from the XTest
// extension and reach whatever lies on top at that point, as real input would.
bool click(const std::string& display, unsigned long window, int x, int y) {
  DisplayHandle h(display);
  if (h.d == nullptr) return false;
  int event, error, major, minor;
  if (!XTestQueryExtension(h.d, &event, &error, &major, &minor)) return false;
  int rx = 0, ry = 0;
  Window child;
  if (!XTranslateCoordinates(h.d, window, DefaultRootWindow(h.d), x, y, &rx, &ry, &child)) return false;
  XTestFakeMotionEvent(h.d, -1, rx, ry, CurrentTime);
  XSync(h.d, False);
  // Gives the program time to handle the pointer's arrival before the button goes down.
  usleep(100000);
  XTestFakeButtonEvent(h.d, 1, True, CurrentTime);
  XTestFakeButtonEvent(h.d, 1, False, CurrentTime);
  XSync(h.d, False);
  return true;
}

// Plays the source side of an XDND drag: enter, several positions, then drop, while serving the
// file list on request. x and y are relative to the window. False means the window takes no drops,
// did not accept this one, or did not report the end in time.
bool drop_files(const std::string& display, unsigned long window, int x, int y, const std::string& uri_list) {
  using namespace std::chrono_literals;
  DisplayHandle h(display);
  if (h.d == nullptr) return false;
  Display* d = h.d;
  auto atom = [d](const char* name) { return XInternAtom(d, name, False); };
  Atom aware = atom("XdndAware"), enter = atom("XdndEnter"), position = atom("XdndPosition"),
       status = atom("XdndStatus"), drop = atom("XdndDrop"), finished = atom("XdndFinished"),
       selection = atom("XdndSelection"), copy = atom("XdndActionCopy"), uris = atom("text/uri-list"),
       targets = atom("TARGETS");
  // The window must take drops, and tells the protocol version it speaks.
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, window, aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data) != Success ||
      data == nullptr || count == 0) {
    if (data != nullptr) XFree(data);
    return false;
  }
  // Speaks the lower of the two versions: a window that announces 3 gets 3, one that announces 6
  // gets 5.
  long version = std::min<long>(5, static_cast<long>(*reinterpret_cast<Atom*>(data)));
  XFree(data);
  Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  // The target fetches the dragged data through this selection, so it needs an owner before the
  // enter message goes out.
  XSetSelectionOwner(d, selection, source, CurrentTime);
  int rx = 0, ry = 0;
  Window child;
  XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(d, -1, rx, ry, CurrentTime);

  auto send = [&](Atom what, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = d;
    e.xclient.window = window;
    e.xclient.message_type = what;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(source);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(d, window, False, NoEventMask, &e);
    XFlush(d);
  };
  // Answers the window's requests for the data until `done` says so.
  auto pump = [&](const std::function<bool(const XEvent&)>& done, std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == SelectionRequest) {
          XSelectionRequestEvent& r = e.xselectionrequest;
          XEvent reply{};
          reply.xselection.type = SelectionNotify;
          reply.xselection.requestor = r.requestor;
          reply.xselection.selection = r.selection;
          reply.xselection.target = r.target;
          reply.xselection.time = r.time;
          reply.xselection.property = r.property;
          if (r.target == uris) {
            XChangeProperty(d, r.requestor, r.property, uris, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(uri_list.data()), static_cast<int>(uri_list.size()));
          } else if (r.target == targets) {
            Atom list[] = {targets, uris};
            XChangeProperty(d, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list), 2);
          } else {
            // A property of None tells the requestor that this format is not offered. The notice
            // is still sent, so it does not wait in vain.
            reply.xselection.property = None;
          }
          XSendEvent(d, r.requestor, False, NoEventMask, &reply);
          XFlush(d);
        } else if (done(e)) {
          return true;
        }
      }
      usleep(10000);
    }
    return false;
  };
  // The top byte carries the version: 5 << 24 is 0x05000000. The low bit stays 0 because the
  // single type fits in the message itself, with no separate type list.
  send(enter, version << 24, static_cast<long>(uris), 0, 0);
  // The pointer moves over the window for a while, as a hand does; the page
  // sees its drag events.
  bool accepted = false;
  // Ends after four moves with acceptance or after 20 tries, so a window that is slow to accept
  // gets time. The i % 2 shifts the pointer by one pixel so that successive positions differ.
  for (int i = 0, moves = 0; i < 20 && moves < 4; ++i) {
    // Root coordinates share one value, x in the upper half: 300 and 200 give (300 << 16) | 200 =
    // 19661000.
    send(position, 0, (static_cast<long>(rx + i % 2) << 16) | ry, CurrentTime, static_cast<long>(copy));
    pump([&](const XEvent& e) {
      if (e.type != ClientMessage || e.xclient.message_type != status) return false;
      // Bit 0 of the status says whether the window would take the drop at this point. The latest
      // status counts, so an early refusal can still turn into acceptance.
      accepted = (e.xclient.data.l[1] & 1) != 0;
      return true;
    }, 500ms);
    if (accepted) ++moves;
    usleep(50000);
  }
  if (!accepted) {
    XDestroyWindow(d, source);
    return false;
  }
  send(drop, 0, CurrentTime, 0, 0);
  // The source window must live until the target is finished, because the target may ask for the
  // data only after the drop.
  bool done = pump([&](const XEvent& e) { return e.type == ClientMessage && e.xclient.message_type == finished; },
                   5s);
  XDestroyWindow(d, source);
  XFlush(d);
  return done;
}

// Sends one key press and release. XTest keys go to the window with the input focus, so that is
// set first and given 100 ms to settle. The key is pressed without modifiers, and a keysym that
// the keyboard map lacks gives false.
bool press_key(const std::string& display, unsigned long window, unsigned long keysym) {
  DisplayHandle h(display);
  if (h.d == nullptr) return false;
  KeyCode code = XKeysymToKeycode(h.d, keysym);
  if (code == 0) return false;
  XSetInputFocus(h.d, window, RevertToParent, CurrentTime);
  XSync(h.d, False);
  usleep(100000);
  XTestFakeKeyEvent(h.d, code, True, CurrentTime);
  XTestFakeKeyEvent(h.d, code, False, CurrentTime);
  XSync(h.d, False);
  return true;
}

// Presses the key again and again until stop is set, which must happen on another thread since
// this call blocks. Returns one time per press, in milliseconds since the Unix epoch, so that they
// can be compared with wall-clock times taken in another process.
std::vector<double> type_until(const std::string& display, unsigned long window, unsigned long keysym,
                               std::chrono::milliseconds every, const std::atomic<bool>& stop) {
  std::vector<double> pressed;
  DisplayHandle h(display);
  if (h.d == nullptr) return pressed;
  KeyCode code = XKeysymToKeycode(h.d, keysym);
  if (code == 0) return pressed;
  XSetInputFocus(h.d, window, RevertToParent, CurrentTime);
  XSync(h.d, False);
  while (!stop) {
    XTestFakeKeyEvent(h.d, code, True, CurrentTime);
    // The sync waits until the server has processed the press, so the time noted next lies just
    // after it. The pause follows the release, which makes the real interval a little longer than
    // every.
    XSync(h.d, False);
    pressed.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count());
    XTestFakeKeyEvent(h.d, code, False, CurrentTime);
    XSync(h.d, False);
    std::this_thread::sleep_for(every);
  }
  return pressed;
}

// With the focus on None the server discards key events until a new focus is set.
bool clear_input_focus(const std::string& display) {
  DisplayHandle h(display);
  if (h.d == nullptr) return false;
  XSetInputFocus(h.d, None, RevertToNone, CurrentTime);
  XSync(h.d, False);
  return true;
}

// Returns 0 both when no window has the focus and when the display cannot be opened.
unsigned long input_focus(const std::string& display) {
  DisplayHandle h(display);
  if (h.d == nullptr) return 0;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(h.d, &focus, &revert);
  return focus;
}

// Saves the window's current pixels as a PNG, at the size it has now. False covers a window that
// is gone or cannot be read as well as a failed write.
bool screenshot(const std::string& display, unsigned long window, const std::string& png_path) {
  DisplayHandle h(display);
  if (h.d == nullptr) return false;
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(h.d, window, &attrs)) return false;
  XImage* img = XGetImage(h.d, window, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
  if (img == nullptr) return false;
  GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, attrs.width, attrs.height);
  guchar* px = gdk_pixbuf_get_pixels(pb);
  int stride = gdk_pixbuf_get_rowstride(pb);
  for (int y = 0; y < attrs.height; ++y)
    for (int x = 0; x < attrs.width; ++x) {
      unsigned long p = XGetPixel(img, x, y);
      // Rows are addressed by the stride, because the pixbuf may pad them beyond width * 3 bytes.
      guchar* o = px + y * stride + x * 3;
      // Takes the pixel as 8 bits each of red, green and blue from the top down, as on the 24-bit
      // screen that VirtualDisplay asks for: 0x336699 gives 0x33, 0x66, 0x99.
      o[0] = static_cast<guchar>((p >> 16) & 0xff);
      o[1] = static_cast<guchar>((p >> 8) & 0xff);
      o[2] = static_cast<guchar>(p & 0xff);
    }
  XDestroyImage(img);
  bool ok = gdk_pixbuf_save(pb, png_path.c_str(), "png", nullptr, nullptr);
  g_object_unref(pb);
  return ok;
}

}  // namespace kelvaro::e2e
