/*
 * Gives a test its own desktop surroundings: a session bus, a notification service on it, and a
 * handler that logs opened addresses. The bus has to be up first, because the service connects to
 * its address from a second thread. That thread runs a GLib loop, stores each notification under a
 * mutex and wakes waiting callers, so the test thread only reads finished records. The address
 * handler shares no memory with the test: a script appends to a text file, which is polled until
 * enough lines are there.
 */
#include "desktop_support.hpp"

#include "support.hpp"

#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kelvaro::e2e {
namespace {

using namespace std::chrono_literals;

// GDBus checks incoming arguments against these signatures before the handler runs, so they must
// stay in step with the format strings used in serve().
const char* kIntrospection = R"XML(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/>
    </method>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  </interface>
</node>)XML";

}  // namespace

PrivateBus::PrivateBus(const std::string& dir) {
  std::filesystem::create_directories(dir);
  std::string socket = dir + "/bus";
  // With the old path gone, a successful connection below can only reach a socket created after
  // this point.
  std::filesystem::remove(socket);
  if (access("/usr/bin/dbus-daemon", X_OK) != 0) {
    why_ = "no dbus-daemon (the dbus-daemon package)";
    return;
  }
  // Built before the fork, so the child need not allocate memory before it calls exec.
  std::string address_arg = "--address=unix:path=" + socket;
  pid_t pid = fork();
  if (pid == 0) {
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    execl("/usr/bin/dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", address_arg.c_str(),
          static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit skips the exit handlers and the stdio buffers copied
    // from the parent.
    _exit(127);
  }
  if (pid < 0) {
    why_ = "cannot start dbus-daemon";
    return;
  }
  pid_ = pid;
  // 100 tries 50 ms apart allow the daemon about 5 s; address_, and with it ok(), is set only once
  // a connection succeeds.
  for (int i = 0; i < 100; ++i) {
    if (can_connect(socket)) {
      address_ = "unix:path=" + socket;
      return;
    }
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      // The daemon has ended and been reaped here, so the destructor must not signal or wait for a
      // pid that may since belong to another process.
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(50ms);
  }
  why_ = "dbus-daemon did not open its socket";
}

PrivateBus::~PrivateBus() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

NotificationService::NotificationService(const std::string& bus_address) {
  // The address is captured by value because the thread may outlive the caller's string.
  thread_ = std::thread([this, bus_address] { serve(bus_address); });
  std::unique_lock lock(mu_);
  cv_.wait_for(lock, 10s, [&] { return ready_; });
}

NotificationService::~NotificationService() {
  {
    std::unique_lock lock(mu_);
    cv_.wait_for(lock, 10s, [&] { return ready_; });
  }
  if (loop_ != nullptr) g_main_loop_quit(loop_);
  // serve() uses the members until it returns, so they may not be destroyed before the join.
  if (thread_.joinable()) thread_.join();
}

void NotificationService::serve(const std::string& address) {
  GMainContext* ctx = g_main_context_new();
  // GDBus delivers method calls to the context that is the thread's default at registration, so
  // this push has to come first for them to run in this thread's loop.
  g_main_context_push_thread_default(ctx);
  GError* err = nullptr;
  GDBusNodeInfo* info = nullptr;
  bus_ = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &err);
  if (bus_ != nullptr) info = g_dbus_node_info_new_for_xml(kIntrospection, &err);
  static const GDBusInterfaceVTable vtable = {
      +[](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* params,
          GDBusMethodInvocation* call, gpointer data) {
        auto* self = static_cast<NotificationService*>(data);
        if (g_strcmp0(method, "Notify") == 0) {
          const gchar *app, *icon, *summary, *body;
          guint replaces;
          GVariantIter* actions;
          GVariant* hints;
          gint timeout;
          // The & strings are borrowed from params and are copied into the Notice; the iterator
          // and the hints are owned here and must be released.
          g_variant_get(params, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                        &timeout);
          Notice n{0, app, summary, body, {}};
          const gchar* a;
          while (g_variant_iter_next(actions, "&s", &a)) n.actions.push_back(a);
          g_variant_iter_free(actions);
          g_variant_unref(hints);
          {
            std::lock_guard lock(self->mu_);
            // Each Notify gets a fresh id, 1 for the first and 2 for the next, even when it asks
            // to replace an earlier notice. The reply uses the local n, so it needs no lock.
            n.id = self->next_id_++;
            self->notices_.push_back(n);
            self->cv_.notify_all();
          }
          g_dbus_method_invocation_return_value(call, g_variant_new("(u)", n.id));
        } else if (g_strcmp0(method, "GetCapabilities") == 0) {
          const gchar* caps[] = {"actions", "body", nullptr};
          g_dbus_method_invocation_return_value(call, g_variant_new("(^as)", caps));
        } else if (g_strcmp0(method, "GetServerInformation") == 0) {
          g_dbus_method_invocation_return_value(call, g_variant_new("(ssss)", "recorder", "kelvaro", "1", "1.2"));
        } else {
          // Of the declared methods only CloseNotification gets here; it receives an empty reply
          // and the recorded notice stays.
          g_dbus_method_invocation_return_value(call, nullptr);
        }
      },
      nullptr, nullptr, {}};
  // The object is registered before the name is requested, so whoever finds the name also finds
  // the object. The first step to fail skips the rest.
  bool ok = bus_ != nullptr && info != nullptr &&
            g_dbus_connection_register_object(bus_, "/org/freedesktop/Notifications", info->interfaces[0], &vtable,
                                              this, nullptr, &err) != 0;
  if (ok) {
    GVariant* r = g_dbus_connection_call_sync(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                              "org.freedesktop.DBus", "RequestName",
                                              g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                                              G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &err);
    ok = r != nullptr;
    if (r != nullptr) g_variant_unref(r);
  }
  g_clear_error(&err);
  if (info != nullptr) g_dbus_node_info_unref(info);
  loop_ = g_main_loop_new(ctx, FALSE);
  {
    // loop_ is assigned before ready_ is set, because the destructor waits for ready_ and then
    // reads loop_.
    std::lock_guard lock(mu_);
    ok_ = ok;
    ready_ = true;
    cv_.notify_all();
  }
  if (ok) g_main_loop_run(loop_);
  g_main_loop_unref(loop_);
  if (bus_ != nullptr) {
    g_dbus_connection_close_sync(bus_, nullptr, nullptr);
    g_object_unref(bus_);
  }
  g_main_context_pop_thread_default(ctx);
  g_main_context_unref(ctx);
}

std::optional<Notice> NotificationService::wait_notice(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mu_);
  if (!cv_.wait_for(lock, timeout, [&] { return !notices_.empty(); })) return std::nullopt;
  // Returns a copy and leaves the notice in the list, so a second call gets the same one at once.
  return notices_.front();
}

void NotificationService::click(unsigned id) {
  g_dbus_connection_emit_signal(bus_, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                "ActionInvoked", g_variant_new("(us)", id, "default"), nullptr);
  g_dbus_connection_emit_signal(bus_, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                "NotificationClosed", g_variant_new("(uu)", id, 2u), nullptr);
  // Emitting only queues the signals; the flush waits until they have been written to the bus.
  g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
}

std::string install_recording_handler(const std::string& home) {
  namespace fs = std::filesystem;
  fs::create_directories(home + "/data/applications");
  fs::create_directories(home + "/config");
  std::string record = home + "/opened.txt";
  std::string script = home + "/record-open.sh";
  // The script appends one line per argument. The temporary stream closes at the end of the
  // statement, so the script is complete before it is made executable. `home` must contain no
  // single quote, and no space either, since the Exec line below takes the path unquoted.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << record << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  std::ofstream(home + "/data/applications/kelvaro-recorder.desktop")
      << "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" << script << " %u\nNoDisplay=true\n"
      << "MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;x-scheme-handler/tel;\n";
  // The desktop entry only declares which schemes it can handle; this list makes it the default
  // for them.
  std::ofstream(home + "/config/mimeapps.list")
      << "[Default Applications]\n"
      << "x-scheme-handler/http=kelvaro-recorder.desktop\nx-scheme-handler/https=kelvaro-recorder.desktop\n"
      << "x-scheme-handler/mailto=kelvaro-recorder.desktop\nx-scheme-handler/tel=kelvaro-recorder.desktop\n";
  // The file does not exist until the first address is opened; wait_lines() reads that as no
  // lines.
  return record;
}

// Rereads the whole file every 50 ms. At the deadline it returns what is there, perhaps fewer than
// `n` lines, so callers check the size. A timeout of 0 reads once: asked for 3 lines of a file
// with 2, it returns those 2 immediately.
std::vector<std::string> wait_lines(const std::string& path, std::size_t n, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<std::string> lines;
  while (true) {
    lines.clear();
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() >= n || std::chrono::steady_clock::now() >= deadline) return lines;
    std::this_thread::sleep_for(50ms);
  }
}

}  // namespace kelvaro::e2e
