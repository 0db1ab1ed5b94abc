// The scale through a pseudo-terminal pair: the test writes on the master side
// what a scale would send; read_scale opens the slave side as its port.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "call.hpp"
#include "devices/devices.hpp"
#include "devices/scale_line.hpp"

namespace kelvaro::test {
namespace {

// A terminal pair of which the test holds both ends. When a step of the setup fails, slave_ stays
// -1, ok() is false and the destructor closes only what was opened.
class Pty {
 public:
  Pty() {
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128];
    // The slave can be opened only after grantpt and unlockpt, so these steps come first and in
    // this order.
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name, sizeof name) != 0)
      return;
    path_ = name;
    // Keep one slave descriptor open so the terminal lives between opens, and
    // start it raw so what the test writes is kept as it is.
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Left in its default mode, the terminal would echo what the test sends back to the master,
    // where written_by_port would take it for output of the port, and would turn a carriage return
    // into a newline.
    termios t{};
    ::tcgetattr(slave_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave_, TCSANOW, &t);
  }
  ~Pty() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  bool ok() const { return slave_ >= 0; }
  const std::string& path() const { return path_; }
  int slave() const { return slave_; }

  // The assertion returns from send only; the calling test is marked failed but goes on.
  void send(const std::string& bytes) const {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Bytes the port side wrote towards the scale, if any.
  std::string written_by_port() const {
    std::string out;
    pollfd p{master_, POLLIN, 0};
    // Collects until 50 ms pass with nothing to read, so a port that wrote nothing costs one such
    // wait.
    while (::poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
      char buf[256];
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

// Each pass takes one line, and the first one with text left after trimming is the answer. In the
// last case the five lines before "9kg" are all blank, so the attempts run out and the weight is
// not reached.
TEST(Scale, LinesTheScaleSends) {
  struct Case {
    const char* label;
    std::string sent;
    std::string answer;
  };
  const std::string x4096(4096, 'x');
  const Case cases[] = {
      {"spaces and CR around the weight", "  ST,GS,+0012.345kg\r\n", "ST,GS,+0012.345kg"},
      {"two blank lines, then the weight", "\r\n   \r\n+0001.500kg\r\n", "+0001.500kg"},
      {"bytes that are not UTF-8, then a valid line", "\xff\xfe 12\r\n 7.250 kg\r\n", "7.250 kg"},
      {"the tail of a line is not skipped", "45kg\r\nST,GS,+0000.100kg\r\n", "45kg"},
      {"Unicode white space is trimmed", "\xc2\xa0\xdb\xb1\xdb\xb2\xd9\xab\xdb\xb5\xe2\x80\x83\n",
       "\xdb\xb1\xdb\xb2\xd9\xab\xdb\xb5"},
      {"a line of the longest length", x4096 + "\n", x4096},
      {"an overlong line fails its pass", x4096 + "y\n" + "\n" + "1.0kg\n", "1.0kg"},
      {"five blank passes use up the attempts", "\n\n \n\r\n\t\n9kg\n",
       "پاسخی از ترازو دریافت نشد"},
  };
  for (const auto& c : cases) {
    // A new terminal for each case, so that lines left unread, such as "9kg", do not reach the
    // next one.
    Pty pty;
    ASSERT_TRUE(pty.ok());
    pty.send(c.sent);
    // The bytes are already waiting when the port is opened, so opening and configuring it must
    // not discard pending input.
    auto result = devices::read_scale(pty.path(), 9600);
    // The answer column holds either the reading or the error text, whichever the case ends in.
    EXPECT_EQ(result.has_value() ? result.value() : result.error(), c.answer) << c.label;
    // read_scale only listens: it must not send the scale a request, nor echo what it receives.
    EXPECT_EQ(pty.written_by_port(), "") << c.label;
  }
}

TEST(Scale, HandlerAnswersTheReadingAndConfiguresThePort) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  // The weight arrives a moment after the port is opened.
  std::thread scale([&] {
    // The wait has to be shorter than the time read_scale spends listening, and long enough for
    // the port to be opened first.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pty.send("ST,GS,  +12.5 kg \r\n");
  });
  Outcome out = invoke("read_scale", {{"port", pty.path()}, {"baud", 9600}});
  scale.join();
  EXPECT_EQ(out.answers, 1);
  EXPECT_TRUE(out.resolved);
  // Trimming touches the ends only: the space and line ending after "kg" are gone, the two spaces
  // before "+12.5" stay.
  EXPECT_EQ(out.value, Json("ST,GS,  +12.5 kg"));

  // Settings belong to the terminal, not to one descriptor, so the slave the test kept open shows
  // what read_scale set on its own, closed by now.
  termios t{};
  ASSERT_EQ(::tcgetattr(pty.slave(), &t), 0);
  EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_EQ(::cfgetispeed(&t), static_cast<speed_t>(B9600));
  // Eight data bits, no parity, one stop bit and no flow control; carriage returns are not
  // translated, and input is neither held back for line editing nor echoed.
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | INPCK | ICRNL | IGNCR), 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(pty.written_by_port(), "");
}

// What counts is the missing slash at the start: "/dev/pts/3" loses its first five characters and
// is passed as "pts/3", which still has a slash inside and is found under /dev.
TEST(Scale, NameWithoutSlashIsLookedUpUnderDev) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  ASSERT_EQ(pty.path().rfind("/dev/", 0), 0u);
  pty.send("12kg\n");
  auto result = devices::read_scale(pty.path().substr(5), 9600);  // "pts/N"
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(result.value(), "12kg");
}

// Three steps fail in turn: finding the name, treating a device that is no terminal as one, and
// setting a baud rate the port does not take. Each error repeats the port as it was passed,
// without an added "/dev/".
TEST(Scale, OpenFailuresNameThePortAsPassed) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  struct Case {
    std::string port;
    std::uint32_t baud;
    std::string error;
  };
  const Case cases[] = {
      {"ttyKELVARO-none", 9600, "پورت ttyKELVARO-none: No such file or directory"},
      {"/dev/null", 9600, "پورت /dev/null: Inappropriate ioctl for device"},
      {pty.path(), 12345, "پورت " + pty.path() + ": Invalid argument"},
  };
  for (const auto& c : cases) {
    auto result = devices::read_scale(c.port, c.baud);
    ASSERT_FALSE(result.has_value()) << c.port;
    EXPECT_EQ(result.error(), c.error);
  }
}

TEST(Scale, PathsThatAreNoDeviceAreRefusedUnopened) {
  char dir_template[] = "/tmp/kelvaro-scale-XXXXXX";
  ASSERT_NE(::mkdtemp(dir_template), nullptr);
  const std::string dir = dir_template;
  const std::string file = dir + "/weights.txt";
  const std::string fifo = dir + "/fifo";
  {
    std::ofstream out(file, std::ios::binary);
    out << "keep me\n";
  }
  // Opening a FIFO can block until its other end is opened, so a path like this has to be turned
  // down before any open.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A time in the past, so that any change would show.
  timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), old_times, 0), 0);
  // Non-blocking, so that the read further down returns -1 at once when no event came in.
  int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, file.c_str(), IN_OPEN | IN_MODIFY | IN_ATTRIB), 0);
  ASSERT_GE(::inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);

  // Whether the path exists or not, and whatever the baud, the answer is the
  // one of a missing port.
  const std::pair<std::string, std::uint32_t> cases[] = {
      {file, 9600}, {file, 12345}, {fifo, 9600}, {dir, 9600}, {dir + "/none", 9600}, {"../" + file.substr(1), 9600},
  };
  // The last case aims at the same file through /dev: "../tmp/..." put after "/dev/" leads back to
  // /tmp. The error still shows the path as passed.
  for (const auto& [port, baud] : cases) {
    auto result = devices::read_scale(port, baud);
    ASSERT_FALSE(result.has_value()) << port;
    EXPECT_EQ(result.error(), "پورت " + port + ": No such file or directory");
  }

  // Has to be read before the file is opened below to check its content, since that open would
  // raise an event too.
  char events[4096];
  EXPECT_LT(::read(watch, events, sizeof events), 0) << "a path that is no device was opened or changed";
  ::close(watch);
  std::ifstream in(file, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "keep me\n");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  std::filesystem::remove_all(dir);
}

TEST(Scale, PortHeldByAnotherProgramFails) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, so that it runs neither the destructors nor the rest of the
  // test run; its exit status tells whether it got its own reading.
  if (child == 0) {
    // The other program: holds the port while it waits for its reading.
    auto r = devices::read_scale(pty.path(), 9600);
    ::_exit(r.has_value() && r.value() == "1kg" ? 0 : 1);
  }
  // Gives the child time to open the port; it must still be waiting for its reading when the
  // parent tries.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  auto result = devices::read_scale(pty.path(), 9600);
  // Sent only after the parent's attempt, since the line ends the child's read and frees the port.
  // The result is checked after waitpid, so a failed assertion leaves no child behind.
  pty.send("1kg\n");
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_FALSE(result.has_value()) << result.value();
  EXPECT_EQ(result.error(), "پورت " + pty.path() + ": Device or resource busy");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder's own read failed";

  // Released on close: the port opens again.
  pty.send("2kg\n");
  auto again = devices::read_scale(pty.path(), 9600);
  ASSERT_TRUE(again.has_value()) << again.error();
  EXPECT_EQ(again.value(), "2kg");
}

// Five reads of 1.5 s make 7.5 s, and the lower bound leaves 100 ms for imprecise timing. The text
// is the one that five blank lines lead to: silence and blank lines end alike.
TEST(Scale, SilentScaleGivesUpAfterFiveTimeouts) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  auto start = std::chrono::steady_clock::now();
  Outcome out = invoke("read_scale", {{"port", pty.path()}, {"baud", 9600}});
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(out.resolved);
  EXPECT_EQ(out.value, Json("پاسخی از ترازو دریافت نشد"));
  EXPECT_GE(waited, std::chrono::milliseconds(7400));
  EXPECT_LT(waited, std::chrono::seconds(15));
}

}  // namespace
}  // namespace kelvaro::test
