// The spooler through a private CUPS scheduler started by the test in a
// temporary directory, listening only on its own socket. Its printers write
// their jobs to files through a small test backend.
#include <cups/cups.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "call.hpp"
#include "devices/devices.hpp"

namespace kelvaro::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* kCupsd = "/usr/sbin/cupsd";
const char* kLpadmin = "/usr/sbin/lpadmin";

void write_file(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Connecting proves that something is listening, which the mere presence of the socket file would
// not.
bool can_connect(const std::string& socket_path) {
  int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  // snprintf cuts the path to the size of sun_path and terminates it. The private socket's path
  // has 34 characters, well under the 108 bytes Linux offers.
  std::snprintf(a.sun_path, sizeof a.sun_path, "%s", socket_path.c_str());
  bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

// One cupsd of the test's own; stopped and removed on destruction.
class PrivateCups {
 public:
  // Returns an empty text when the scheduler runs, else why it cannot.
  std::string start() {
    // The texts returned from here on become the skip message of the tests, so a machine without
    // root or CUPS skips them instead of failing.
    if (::geteuid() != 0) return "a private cupsd needs root here (it runs its backends as lp)";
    if (::access(kCupsd, X_OK) != 0 || ::access(kLpadmin, X_OK) != 0)
      return "cupsd and lpadmin are not installed (Debian packages cups, cups-client)";
    // mkdtemp overwrites the X characters in place, so the template must be a writable array.
    char tmpl[] = "/tmp/kelvaro-cups.XXXXXX";
    if (!::mkdtemp(tmpl)) return "cannot make a temporary directory";
    // Once dir_ is set the destructor removes the tree, even when a later step of start fails.
    // mkdtemp creates the directory with mode 0700, and the wider mode lets processes under the lp
    // account pass through it.
    dir_ = tmpl;
    ::chmod(dir_.c_str(), 0755);
    for (const char* d : {"spool", "tmp", "cache", "state", "log", "ppd", "bin", "bin/backend"})
      fs::create_directories(dir_ / d);
    ::chmod((dir_ / "tmp").c_str(), 01777);
    // World-writable with the sticky bit, so a backend can create its file here whichever account
    // it runs under.
    out_ = dir_ / "out";
    fs::create_directories(out_);
    ::chmod(out_.c_str(), 01777);
    socket_ = (dir_ / "cups.sock").string();

    // Filters and helpers are the system's; the backend directory is ours.
    for (const auto& e : fs::directory_iterator("/usr/lib/cups"))
      if (e.path().filename() != "backend") fs::create_symlink(e.path(), dir_ / "bin" / e.path().filename());
    // CUPS calls a backend without arguments to list devices, and otherwise with the job's file as
    // the sixth argument or the data on standard input. The script writes to a .part name and
    // renames it at the end, so a test polling for the final name finds a complete job.
    fs::path backend = dir_ / "bin/backend/kelvarotest";
    write_file(backend,
               "#!/bin/sh\n"
               "# Writes the job to the path of its device URI (kelvarotest:/path).\n"
               "if [ $# -eq 0 ]; then echo 'direct kelvarotest \"Unknown\" \"Test\"'; exit 0; fi\n"
               "out=\"${DEVICE_URI#kelvarotest:}\"\n"
               "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
               "mv \"$out.part\" \"$out\"\n");
    ::chmod(backend.c_str(), 0700);

    const std::string d = dir_.string();
    // The only Listen line names the Unix socket, so no network port is opened. The default policy
    // asks for no authentication, which lets lpadmin and the tests work without a password.
    write_file(dir_ / "cupsd.conf",
               "Listen " + socket_ + "\n"
               "LogLevel debug\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    // Spool, cache, state, logs and programs all point into the temporary directory, which keeps
    // the queues and jobs of a system scheduler out of the tests. Only DataDir refers to the
    // installed files.
    write_file(dir_ / "cups-files.conf",
               "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nTempDir " + d + "/tmp\n"
               "CacheDir " + d + "/cache\nStateDir " + d + "/state\nServerBin " + d + "/bin\n"
               "DataDir /usr/share/cups\nAccessLog " + d + "/log/access_log\n"
               "ErrorLog " + d + "/log/error_log\nPageLog " + d + "/log/page_log\n"
               "User lp\nGroup lp\nSystemGroup root\n");

    // The -f option keeps cupsd in the foreground, so pid_ is the scheduler itself and can be
    // waited for and signalled. If exec fails, the child leaves through _exit, without running the
    // test program's exit handlers.
    pid_ = ::fork();
    if (pid_ == 0) {
      ::freopen("/dev/null", "w", stdout);
      ::execl(kCupsd, "cupsd", "-f", "-c", (dir_ / "cupsd.conf").c_str(), "-s",
              (dir_ / "cups-files.conf").c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // 100 rounds of 100 ms give the 10 s named in the message below.
    for (int i = 0; i < 100; ++i) {
      if (can_connect(socket_)) return "";
      int status;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        // The child has been reaped and its number may be reused, so the destructor must not
        // signal it.
        pid_ = -1;
        return "cupsd stopped at start: " + read_file(dir_ / "log/error_log");
      }
      std::this_thread::sleep_for(100ms);
    }
    // pid_ stays set here, so the destructor still stops the slow scheduler.
    return "cupsd did not open its socket within 10 s";
  }

  // Adds a raw queue whose jobs land in out/<name>.
  std::string add_printer(const std::string& name) {
    // The variable applies to this one command. Placed after -p, the -E option enables the queue
    // and makes it accept jobs; placed before, it would ask for encryption. Names go between
    // single quotes in a shell command, so they must not contain one.
    std::string cmd = "CUPS_SERVER='" + socket_ + "' " + kLpadmin + " -p '" + name +
                      "' -E -m raw -v 'kelvarotest:" + (out_ / name).string() + "' 2>/dev/null";
    return std::system(cmd.c_str()) == 0 ? "" : "lpadmin could not add " + name;
  }

  fs::path output(const std::string& name) const { return out_ / name; }
  const std::string& socket() const { return socket_; }

  // Waits for cupsd to exit before deleting the directory it writes to. The error_code overload
  // reports failures without throwing, since an exception leaving a destructor would end the
  // program.
  ~PrivateCups() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (!dir_.empty()) {
      std::error_code ec;
      fs::remove_all(dir_, ec);
    }
  }

 private:
  fs::path dir_, out_;
  std::string socket_;
  pid_t pid_ = -1;
};

// Points this process's CUPS client at `socket`.
void use_server(const std::string& socket) {
  ::setenv("CUPS_SERVER", socket.c_str(), 1);
  // libcups tracks the server separately for each thread and keeps the one it has read. This call
  // switches the calling thread at once, while the variable serves threads that have not read it
  // yet.
  cupsSetServer(socket.c_str());
}

// One scheduler with two queues serves the whole suite. why_ holds the first setup failure, and
// SetUp turns it into a skip for each test.
class Spooler : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cups_ = new PrivateCups;
    why_ = cups_->start();
    // zeta is added before alpha, so the listing test can tell the spooler's order from the order
    // of creation.
    if (why_.empty()) why_ = cups_->add_printer("kelvaro-zeta");
    if (why_.empty()) why_ = cups_->add_printer("kelvaro-alpha");
  }
  static void TearDownTestSuite() {
    delete cups_;
    cups_ = nullptr;
  }
  void SetUp() override {
    if (!why_.empty()) GTEST_SKIP() << "no private CUPS scheduler: " << why_;
    use_server(cups_->socket());
  }

  // Counts jobs in every queue, finished ones included, so a job that was queued and quickly
  // completed still shows up.
  static int job_count() {
    cups_job_t* jobs = nullptr;
    int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(n, jobs);
    return n;
  }

  static PrivateCups* cups_;
  static std::string why_;
};
PrivateCups* Spooler::cups_ = nullptr;
std::string Spooler::why_;

TEST_F(Spooler, ListsEveryDestinationAsUsbInTheSpoolersOrder) {
  const Json expected = Json::array({
      {{"name", "kelvaro-alpha"}, {"kind", "usb"}, {"address", "kelvaro-alpha"}},
      {{"name", "kelvaro-zeta"}, {"kind", "usb"}, {"address", "kelvaro-zeta"}},
  });
  // The arguments object is not looked at.
  for (const Json& args : {Json(nullptr), Json::object(), Json({{"kind", 5}})}) {
    Outcome out = invoke("list_printers", args);
    EXPECT_TRUE(out.handled);
    EXPECT_EQ(out.answers, 1);
    EXPECT_TRUE(out.resolved) << out.value;
    EXPECT_EQ(out.value.dump(), expected.dump());  // members in the order name, kind, address
  }
}

// Sends each byte value once plus a 5-byte tail, 261 bytes in all, so that a text conversion or a
// stop at the zero byte would show up in the output.
TEST_F(Spooler, RawJobLandsUnchanged) {
  Json data = Json::array();
  std::string expected;
  for (int i = 0; i < 256; ++i) {
    data.push_back(i);
    expected += static_cast<char>(i);
  }
  expected += "\x1b@\x1d" "V\x42";
  for (unsigned char c : std::string("\x1b@\x1d" "V\x42")) data.push_back(c);

  Outcome out = invoke("print_raw", {{"kind", "usb"}, {"address", "kelvaro-alpha"}, {"data", data}});
  EXPECT_EQ(out.answers, 1);
  ASSERT_TRUE(out.resolved) << out.value;
  EXPECT_EQ(out.value, Json(nullptr));

  fs::path file = cups_->output("kelvaro-alpha");
  // The answer comes when the spooler has taken the job, and printing follows in other processes.
  // The wait is bounded at 150 rounds of 100 ms, or 15 s.
  for (int i = 0; i < 150 && !fs::exists(file); ++i) std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(fs::exists(file)) << "the job never reached the printer";
  EXPECT_EQ(read_file(file), expected);

  // The job carries the receipt's name and the raw format.
  cups_job_t* jobs = nullptr;
  int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "kelvaro-alpha", 0, CUPS_WHICHJOBS_ALL);
  // Guards the index n - 1 below, which would be invalid for an empty list or for the -1 that
  // reports a failed request.
  ASSERT_GE(n, 1);
  EXPECT_STREQ(jobs[n - 1].title, "Kelvaro Receipt");
  EXPECT_STREQ(jobs[n - 1].format, CUPS_FORMAT_RAW);
  cupsFreeJobs(n, jobs);
}

TEST_F(Spooler, EmptyJobIsRefusedAndLeavesNoJob) {
  // CUPS takes no empty document; its refusal is the answer.
  auto error = devices::spool_raw_job("kelvaro-zeta", {});
  // The result holds a text only on failure, so it must be present before it is dereferenced. The
  // text ends in the IPP status as four hex digits.
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "No file in print request. (0x0400)");
  cups_job_t* jobs = nullptr;
  int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "kelvaro-zeta", 0, CUPS_WHICHJOBS_ACTIVE);
  cupsFreeJobs(active, jobs);
  EXPECT_EQ(active, 0);
}

TEST_F(Spooler, UnknownPrinterFailsWithNothingQueued) {
  // The count is compared before and after, because other tests in the suite may already have left
  // jobs on the shared scheduler.
  int before = job_count();
  Outcome out = invoke("print_raw", {{"kind", "usb"}, {"address", "no-such-printer"}, {"data", {1, 2}}});
  EXPECT_EQ(out.answers, 1);
  EXPECT_FALSE(out.resolved);
  EXPECT_EQ(out.value, Json("The printer or class does not exist. (0x0406)"));
  EXPECT_EQ(job_count(), before);
}

// Uses its own scheduler without calling add_printer, because the suite's shared one already has
// two queues. No destinations must give a resolved empty array, not a rejection.
TEST(SpoolerAlone, NoPrintersIsAnEmptyList) {
  PrivateCups cups;
  std::string why = cups.start();
  if (!why.empty()) GTEST_SKIP() << "no private CUPS scheduler: " << why;
  use_server(cups.socket());
  Outcome out = invoke("list_printers", Json::object());
  EXPECT_TRUE(out.resolved) << out.value;
  EXPECT_EQ(out.value, Json::array());
}

TEST(SpoolerAlone, SchedulerNotRunningIsAnError) {
  // This setting stays in the process after the test. Spooler tests are unaffected, since SetUp
  // selects their server again each time.
  use_server("/tmp/kelvaro-no-such-cups.sock");
  for (const auto& [command, args] :
       {std::pair<std::string, Json>{"list_printers", Json::object()},
        std::pair<std::string, Json>{"print_raw", {{"kind", "usb"}, {"address", "p"}, {"data", {1}}}}}) {
    Outcome out = invoke(command, args);
    EXPECT_EQ(out.answers, 1) << command;
    EXPECT_FALSE(out.resolved) << command;
    ASSERT_TRUE(out.value.is_string());
    // Only the start of the status suffix is checked, as the wording before it comes from the
    // library and the system. The print_raw arguments are valid, so the rejection has to come from
    // the spooler.
    EXPECT_NE(out.value.get<std::string>().find(" (0x"), std::string::npos) << out.value;
  }
}

}  // namespace
}  // namespace kelvaro::test
