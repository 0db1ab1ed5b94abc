// The lanes device calls wait in: one device's calls in turn, devices taking
// turns for the threads, a bound on what waits and a limit on how long.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "devices/worker.hpp"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;
using devices::Lanes;
using devices::LaneLimits;

// What the jobs did, in order, and a gate that holds the jobs told to wait.
class Log {
 public:
  Lanes::Job job(const std::string& tag, bool held = false, bool expires = false) {
    Lanes::Job j;
    j.run = [this, tag, held] {
      std::unique_lock lock(m_);
      if (held) {
        events_.push_back(tag + " started");
        cv_.notify_all();
        cv_.wait(lock, [&] { return open_; });
      }
      events_.push_back(tag);
      cv_.notify_all();
    };
    if (expires) {
      j.expire = [this, tag] {
        std::lock_guard lock(m_);
        events_.push_back(tag + " expired");
        cv_.notify_all();
      };
    }
    return j;
  }
  void open() {
    std::lock_guard lock(m_);
    open_ = true;
    cv_.notify_all();
  }
  // Waits (generously) until `count` events happened; the events so far.
  std::vector<std::string> wait_for(std::size_t count) {
    std::unique_lock lock(m_);
    cv_.wait_for(lock, 10s, [&] { return events_.size() >= count; });
    return events_;
  }
  std::vector<std::string> events() {
    std::lock_guard lock(m_);
    return events_;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::string> events_;
  bool open_ = false;
};

using Events = std::vector<std::string>;

TEST(Lanes, OneLaneInOrderOtherLanesAlongside) {
  Lanes lanes(LaneLimits{2});
  Log log;
  auto a1 = log.job("a1", true), a2 = log.job("a2"), b1 = log.job("b1");
  ASSERT_EQ(lanes.run("a", a1), Lanes::Queued::yes);
  ASSERT_EQ(lanes.run("a", a2), Lanes::Queued::yes);
  ASSERT_EQ(lanes.run("b", b1), Lanes::Queued::yes);
  Events seen = log.wait_for(2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "b1"), seen.end()) << "lane b waited for lane a";
  log.open();
  seen = log.wait_for(4);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(Events(seen.end() - 2, seen.end()), (Events{"a1", "a2"}));
}

TEST(Lanes, DevicesTakeTurnsWhenThreadsAreFewer) {
  // One thread: the device that just had it goes to the back, whatever its
  // name, so "a" with three calls does not keep "b" and "c" waiting.
  Lanes lanes(LaneLimits{1});
  Log log;
  Lanes::Job jobs[] = {log.job("a1", true), log.job("a2"), log.job("a3"), log.job("b1"), log.job("c1")};
  const char* lane_of[] = {"a", "a", "a", "b", "c"};
  ASSERT_EQ(lanes.run("a", jobs[0]), Lanes::Queued::yes);
  ASSERT_EQ(log.wait_for(1), Events{"a1 started"});
  for (int i = 1; i < 5; ++i) ASSERT_EQ(lanes.run(lane_of[i], jobs[i]), Lanes::Queued::yes);
  log.open();
  EXPECT_EQ(log.wait_for(6), (Events{"a1 started", "a1", "b1", "c1", "a2", "a3"}));
}

TEST(Lanes, AFullLaneRefusesAtOnceAndOtherLanesStillQueue) {
  Lanes lanes(LaneLimits{1, 2});
  Log log;
  auto a1 = log.job("a1", true), a2 = log.job("a2"), a3 = log.job("a3"), a4 = log.job("a4"), b1 = log.job("b1");
  ASSERT_EQ(lanes.run("a", a1), Lanes::Queued::yes);
  ASSERT_EQ(log.wait_for(1), Events{"a1 started"});
  EXPECT_EQ(lanes.run("a", a2), Lanes::Queued::yes);
  EXPECT_EQ(lanes.run("a", a3), Lanes::Queued::yes);
  EXPECT_EQ(lanes.run("a", a4), Lanes::Queued::full);
  EXPECT_TRUE(a4.run) << "a refused job is left to its caller";
  EXPECT_EQ(lanes.run("b", b1), Lanes::Queued::yes);
  log.open();
  EXPECT_EQ(log.wait_for(5), (Events{"a1 started", "a1", "b1", "a2", "a3"}));

  // Once it has room again, the lane takes calls again.
  auto a5 = log.job("a5");
  ASSERT_EQ(lanes.run("a", a4), Lanes::Queued::yes);
  ASSERT_EQ(lanes.run("a", a5), Lanes::Queued::yes);
  EXPECT_EQ(log.wait_for(7), (Events{"a1 started", "a1", "b1", "a2", "a3", "a4", "a5"}));
}

TEST(Lanes, TheBoundIsTheSameWhetherTheLaneRunsOrWaitsForAThread) {
  // Two waiting at most. Lane "a" runs a1; lane "b" waits for the only
  // thread, which "a" holds.
  Lanes lanes(LaneLimits{1, 2});
  Log log;
  auto a1 = log.job("a1", true);
  ASSERT_EQ(lanes.run("a", a1), Lanes::Queued::yes);
  ASSERT_EQ(log.wait_for(1), Events{"a1 started"});
  for (const char* lane : {"a", "b"}) {
    SCOPED_TRACE(lane);
    std::vector<Lanes::Job> jobs;
    for (int i = 0; i < 3; ++i) jobs.push_back(log.job(std::string(lane) + std::to_string(i + 2)));
    EXPECT_EQ(lanes.run(lane, jobs[0]), Lanes::Queued::yes);
    EXPECT_EQ(lanes.run(lane, jobs[1]), Lanes::Queued::yes);
    EXPECT_EQ(lanes.run(lane, jobs[2]), Lanes::Queued::full);
  }
  log.open();
  // a1 (started and done), two each of "a" and "b".
  EXPECT_EQ(log.wait_for(6).size(), 6u);
}

TEST(Lanes, JobsThatWaitedTooLongAreGivenUpWhileEveryThreadIsHeld) {
  Lanes lanes(LaneLimits{1, 16, 200ms});
  Log log;
  // a1 holds the only thread. a2 and b1 can expire; a3 waits as long as it
  // takes.
  auto a1 = log.job("a1", true, true), a2 = log.job("a2", false, true), a3 = log.job("a3"),
       b1 = log.job("b1", false, true);
  ASSERT_EQ(lanes.run("a", a1), Lanes::Queued::yes);
  ASSERT_EQ(log.wait_for(1), Events{"a1 started"});
  ASSERT_EQ(lanes.run("a", a2), Lanes::Queued::yes);
  ASSERT_EQ(lanes.run("a", a3), Lanes::Queued::yes);
  ASSERT_EQ(lanes.run("b", b1), Lanes::Queued::yes);

  Events seen = log.wait_for(3);
  ASSERT_EQ(seen.size(), 3u) << "nothing expired";
  EXPECT_EQ(Events(seen.begin() + 1, seen.end()), (Events{"a2 expired", "b1 expired"}));
  log.open();
  EXPECT_EQ(log.wait_for(5), (Events{"a1 started", "a2 expired", "b1 expired", "a1", "a3"}));

  // A job whose turn comes in time runs.
  auto a4 = log.job("a4", false, true);
  ASSERT_EQ(lanes.run("a", a4), Lanes::Queued::yes);
  EXPECT_EQ(log.wait_for(6).back(), "a4");
}

}  // namespace
}  // namespace kelvaro::test
