// The Windows sides of the framework pieces: threads, the invoke key, the
// recorded executable and saved files.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <system_error>

#include "framework/desktop.hpp"
#include "framework/error.hpp"
#include "framework/fatal.hpp"
#include "framework/invoke_key.hpp"
#include "framework/process_info.hpp"
#include "framework/thread.hpp"

namespace kelvaro::fw {
namespace {

namespace fs = std::filesystem;

// Reads back the description Windows holds for the calling thread, so it has to run on the thread
// under test. An empty string stands for every failure: no such export in kernel32, a failed call
// or a null result.
std::wstring description_of_this_thread() {
  using Get = HRESULT(WINAPI*)(HANDLE, PWSTR*);
  auto get = reinterpret_cast<Get>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
  if (get == nullptr) return L"";
  PWSTR text = nullptr;
  if (FAILED(get(GetCurrentThread(), &text)) || text == nullptr) return L"";
  std::wstring out = text;
  // GetThreadDescription allocates the text and the caller frees it with LocalFree, which is why
  // it is copied into out first.
  LocalFree(text);
  return out;
}

TEST(WindowsThread, RunsWithTheGivenNameAndStackReservation) {
  std::wstring description;
  std::string report_name;
  ULONG_PTR low = 0, high = 0;
  long tid = 0;
  // The lambda captures locals by reference and fills them on the new thread. They may only be
  // read after join() has returned, which also keeps them alive long enough.
  auto handle = thread::spawn("generated context creation", 8 * 1024 * 1024, [&] {
    description = description_of_this_thread();
    report_name = std::string(thread::name());
    GetCurrentThreadStackLimits(&low, &high);
    tid = thread::id();
  });
  // join() gives back an empty result when the thread's function ended normally, and the failure
  // otherwise.
  EXPECT_FALSE(handle.join());
  EXPECT_EQ(report_name, "generated context creation");
  // The whole name: Windows does not cut a thread's description.
  EXPECT_EQ(description, L"generated context creation");
  // The limits span the whole reserved region, not just the committed pages. The request is
  // 8388608 bytes, and a larger reservation passes too because the system may round up.
  EXPECT_GE(high - low, 8u * 1024 * 1024);
  EXPECT_NE(tid, thread::id());
}

TEST(WindowsThread, FatalErrorIsHandedToJoin) {
  // The exception must not escape the new thread: it comes back as join()'s value, carrying the
  // message, the thread's name and id, and the place it was raised.
  auto failure = thread::spawn("worker", 1 << 20, [] { throw Fatal("boom"); }).join();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, "boom");
  EXPECT_EQ(failure->thread_name, "worker");
  ASSERT_TRUE(failure->where);
  const std::string report = fatal_report(*failure);
  // rfind with position 0 can only match at the start, so this is a prefix test. The source
  // location between prefix and message is left open.
  EXPECT_EQ(report.rfind("thread 'worker' (" + std::to_string(failure->thread_id) + ") panicked at ", 0), 0u);
  EXPECT_TRUE(report.ends_with(": boom")) << report;
}

TEST(WindowsThread, StackThatCannotBeReservedFailsToSpawn) {
  try {
    // 1 << 62 bytes is 4 EiB, more than any process can address, so creation has to fail. The
    // failure must arrive as a system_error with a nonzero code, not as a join() result.
    thread::spawn("huge", std::size_t{1} << 62, [] {}).join();
    FAIL() << "a thread with an impossible stack was created";
  } catch (const std::system_error& e) {
    EXPECT_NE(e.code().value(), 0);
  }
}

// Recursion the compiler cannot turn into a loop.
int deep(int n) {
  // Each call takes at least 4 KiB of stack, so a 256 KiB reservation is used up in fewer than 64
  // calls. The volatile access keeps the array from being optimised away.
  volatile char frame[4096];
  frame[0] = static_cast<char>(n);
  return deep(n + 1) + frame[0];
}

TEST(WindowsThreadDeathTest, OverflowOfASpawnedThreadIsReported) {
  // This style starts the test binary afresh to run the dying statement, instead of continuing
  // from a process that may already have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(thread::spawn("deep one", 256 * 1024, [] { deep(0); }).join(),
               "thread 'deep one' \\(\\d+\\) has overflowed its stack");
}

TEST(WindowsFatalDeathTest, BoundaryReportsAndExits101) {
  EXPECT_EXIT(start_main_thread([] { throw Fatal("no display"); }), ::testing::ExitedWithCode(101),
              "thread 'main' \\(\\d+\\) panicked at .*no display");
  // Even an empty function must end the process, here with status 0: a start_main_thread that
  // returned would fail EXPECT_EXIT. The empty pattern accepts any error output.
  EXPECT_EXIT(start_main_thread([] {}), ::testing::ExitedWithCode(0), "");
}

TEST(WindowsInvokeKey, IsFreshHexEveryTime) {
  const std::string a = make_invoke_key(), b = make_invoke_key();
  EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{32}"))) << a;
  EXPECT_NE(a, b);
}

TEST(WindowsProcess, RecordsTheExecutableBeforeMain) {
  const std::string& exe = process::current_exe();
  ASSERT_FALSE(exe.empty());
  EXPECT_TRUE(exe.ends_with("kelvaro_windows_framework_tests.exe")) << exe;
  EXPECT_NE(exe.rfind("\\\\?\\", 0), 0u) << exe;
  // The bytes are UTF-8. Going through u8string makes the path decode them as such rather than by
  // the active code page.
  EXPECT_TRUE(fs::exists(fs::path(std::u8string(exe.begin(), exe.end()))));
  EXPECT_TRUE(process::on_starting_thread());
  // Starts as true so that the check below passes only if the other thread really stored false.
  bool other = true;
  thread::spawn("other", 1 << 20, [&] { other = process::on_starting_thread(); }).join();
  EXPECT_FALSE(other);
  ASSERT_FALSE(process::startup_args().empty());
}

class WindowsPartFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // A Persian folder name: every path goes through UTF-16.
    const std::string leaf = "kelvaro-\u0630\u062e\u06cc\u0631\u0647-" + std::to_string(GetCurrentProcessId());
    dir_ = fs::temp_directory_path() / fs::path(std::u8string(leaf.begin(), leaf.end()));
    // The process id keeps concurrent runs apart, but ids are reused, so a folder left by an
    // earlier run is cleared first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Binary mode keeps \n from becoming \r\n. The temporary stream closes at the end of the
  // statement, so the bytes are written and the handle released before a commit.
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Directory iteration lists hidden files as well, so a part file left behind would raise the
  // count.
  int entries() const { return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }
  fs::path dir_;
};

TEST_F(WindowsPartFile, CommitGivesTheDestinationItsBytes) {
  const fs::path dest = dir_ / fs::path(u8"\u06af\u0632\u0627\u0631\u0634.csv");
  // The second field is the consent to replace an existing destination.
  desktop::PartFile f({dest, false});
  EXPECT_EQ(f.part().parent_path(), dir_);
  EXPECT_EQ(f.part().filename().u8string().front(), u8'.');
  EXPECT_NE(GetFileAttributesW(f.part().c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  write(f.part(), "a,b\n1,2\n");
  ASSERT_TRUE(f.commit());
  EXPECT_EQ(read(dest), "a,b\n1,2\n");
  // The part file is hidden while it is being filled, and the finished file must not inherit that
  // attribute.
  EXPECT_EQ(GetFileAttributesW(dest.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(entries(), 1);
}

TEST_F(WindowsPartFile, AnExistingFileIsReplacedOnlyWithConsent) {
  write(dir_ / "backup.json", "first");
  {
    // The inner scope ends this PartFile before the checks below, so the count of 1 shows that the
    // refused part is gone too.
    desktop::PartFile f({dir_ / "backup.json", false});
    write(f.part(), "second");
    std::string why;
    EXPECT_FALSE(f.commit(&why));
    EXPECT_EQ(why, "the file exists already");
  }
  EXPECT_EQ(read(dir_ / "backup.json"), "first");
  EXPECT_EQ(entries(), 1);
  desktop::PartFile f({dir_ / "backup.json", true});
  write(f.part(), "second");
  ASSERT_TRUE(f.commit());
  EXPECT_EQ(read(dir_ / "backup.json"), "second");
  EXPECT_EQ(entries(), 1);
}

TEST_F(WindowsPartFile, AFailedOrDroppedTransferLeavesNothing) {
  write(dir_ / "kept.csv", "old");
  {
    // Neither committed nor discarded: leaving the scope alone must remove the part and keep the
    // old destination, despite the consent to replace it.
    desktop::PartFile f({dir_ / "kept.csv", true});
    write(f.part(), "half");
  }
  {
    desktop::PartFile f({dir_ / "new.csv", false});
    write(f.part(), "half");
    f.discard();
    EXPECT_FALSE(f.commit());
  }
  EXPECT_EQ(read(dir_ / "kept.csv"), "old");
  EXPECT_EQ(entries(), 1);
  // A missing folder is reported on construction, before any data is transferred.
  EXPECT_THROW(desktop::PartFile({dir_ / "no-such-folder" / "x.csv", false}), fs::filesystem_error);
}

}  // namespace
}  // namespace kelvaro::fw
