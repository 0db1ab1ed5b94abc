/*
 * Checks that a thread started by thread::spawn has its name and stack size, that an exception
 * inside it comes back from join(), and that a stack overflow or a Fatal on the main thread ends
 * the process with a report naming the thread. Whatever ends the process runs as a death test, in
 * a child whose exit and error output are matched. A spawned thread needs no further preparation,
 * while the starting thread has to call guard_current_thread() and set_name() first.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstring>
#include <system_error>

#include "framework/error.hpp"
#include "framework/fatal.hpp"
#include "framework/thread.hpp"

namespace kelvaro::fw {
namespace {

TEST(Thread, RunsWithTheGivenNameAndStack) {
  std::string os_name, report_name;
  std::size_t stack = 0;
  // The lambda writes to locals of the test by reference, so they may be read only after join().
  auto handle = thread::spawn("generated context creation", 8 * 1024 * 1024, [&] {
    char buf[32] = {};
    pthread_getname_np(pthread_self(), buf, sizeof buf);
    os_name = buf;
    report_name = std::string(thread::name());
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
  });
  EXPECT_FALSE(handle.join());
  // Linux keeps 15 bytes of a name and a closing zero; the full name survives in thread::name()
  // for reports.
  EXPECT_EQ(os_name, "generated conte");  // what the system allows
  EXPECT_EQ(report_name, "generated context creation");
  EXPECT_GE(stack, 8u * 1024 * 1024);
}

TEST(Thread, FatalErrorIsHandedToJoin) {
  auto handle = thread::spawn("worker", 1 << 20, [] { throw Fatal("boom"); });
  auto failure = handle.join();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, "boom");
  EXPECT_EQ(failure->thread_name, "worker");
  ASSERT_TRUE(failure->where);
  std::string report = fatal_report(*failure);
  // rfind with position 0 looks only at the start, so this checks the beginning of the report.
  EXPECT_EQ(report.rfind("thread 'worker' (" + std::to_string(failure->thread_id) + ") panicked at ", 0), 0u) << report;
  EXPECT_NE(report.find("thread_test.cpp:"), std::string::npos) << report;
  EXPECT_TRUE(report.ends_with(": boom")) << report;
  EXPECT_EQ(report.find('\n'), std::string::npos);

  auto plain = thread::spawn("worker", 1 << 20, [] { throw std::runtime_error("plain"); }).join();
  ASSERT_TRUE(plain);
  // Only a Fatal carries the place it was thrown from; for another exception the report goes
  // straight from "panicked" to the message.
  EXPECT_FALSE(plain->where);
  EXPECT_TRUE(fatal_report(*plain).ends_with("panicked: plain"));
}

TEST(Thread, StackThatCannotBeReservedFailsToSpawn) {
  try {
    // 2^62 bytes is more than the address space of a process, so creating the thread has to fail.
    thread::spawn("huge", std::size_t{1} << 62, [] {}).join();
    FAIL() << "a thread with an impossible stack was created";
  } catch (const std::system_error& e) {
    EXPECT_NE(e.code().value(), 0);
  }
}

// Recursion the compiler cannot turn into a loop.
int deep(int n) {
  // Each call uses at least 4096 bytes, so a stack of 256 KiB is gone after 64 calls at most.
  // volatile keeps the array from being dropped.
  volatile char frame[4096];
  frame[0] = static_cast<char>(n);
  return deep(n + 1) + frame[0];
}

TEST(ThreadDeathTest, OverflowOfASpawnedThreadIsReported) {
  // The "threadsafe" style runs the test binary anew for the child, which a test that starts
  // threads needs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(thread::spawn("deep one", 256 * 1024, [] { deep(0); }).join(),
               "thread 'deep one' \\([0-9]+\\) has overflowed its stack");
}

TEST(ThreadDeathTest, OverflowOfTheStartingThreadIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        thread::guard_current_thread();
        thread::set_name("main", false);
        deep(0);
      },
      "thread 'main' \\([0-9]+\\) has overflowed its stack");
}

// The guard must report overflows only: a write through a null pointer still ends the process with
// SIGSEGV.
TEST(ThreadDeathTest, OtherFaultsKeepTheirDefaultCourse) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        thread::guard_current_thread();
        *static_cast<volatile int*>(nullptr) = 1;
      },
      ::testing::KilledBySignal(SIGSEGV), "");
}

// A Fatal that reaches the boundary ends the process with 101, and a plain return ends it with 0;
// start_main_thread does not come back in either case.
TEST(FatalDeathTest, BoundaryReportsAndExits101) {
  EXPECT_EXIT(start_main_thread([] { throw Fatal("اجرای کلوارو ناموفق بود: no display"); }),
              ::testing::ExitedWithCode(101), "thread 'main' \\([0-9]+\\) panicked at .*اجرای کلوارو ناموفق بود: no display");
  EXPECT_EXIT(start_main_thread([] {}), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kelvaro::fw
