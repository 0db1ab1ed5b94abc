#include "devices/worker.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

namespace kelvaro::devices {

using Clock = std::chrono::steady_clock;

struct Lanes::State {
  struct Waiting {
    Job job;
    Clock::time_point since;
  };

  std::mutex mutex;
  std::condition_variable changed;  // wakes the watcher when the limits change
  LaneLimits limits;
  // Lanes with jobs waiting, each in its order.
  std::map<std::string, std::deque<Waiting>> queued;
  // Lanes whose job is running now.
  std::set<std::string> running;
  // Lanes with jobs waiting and none running: whose turn is next.
  std::deque<std::string> turn;
  std::size_t threads = 0;
  // Waiting jobs that can expire, and whether a thread watches them.
  std::size_t expiring = 0;
  bool watching = false;

  bool late(const Waiting& w, Clock::time_point now) const {
    return w.job.expire && now - w.since >= limits.wait;
  }
};

namespace {

using State = Lanes::State;

void work(const std::shared_ptr<State>& s) {
  std::unique_lock lock(s->mutex);
  for (;;) {
    if (s->turn.empty()) {
      --s->threads;
      return;
    }
    std::string lane = std::move(s->turn.front());
    s->turn.pop_front();
    auto it = s->queued.find(lane);
    State::Waiting w = std::move(it->second.front());
    it->second.pop_front();
    if (w.job.expire) --s->expiring;
    bool more = !it->second.empty();
    if (!more) s->queued.erase(it);

    if (s->late(w, Clock::now())) {
      // Its time ran out just before its turn came: the lane keeps its place.
      if (more) s->turn.push_front(lane);
      lock.unlock();
      w.job.expire();
      w = {};
      lock.lock();
      continue;
    }

    s->running.insert(lane);
    lock.unlock();
    w.job.run();
    w = {};  // whatever the job holds goes before the next job starts
    lock.lock();
    s->running.erase(lane);
    if (s->queued.count(lane) != 0) s->turn.push_back(lane);
  }
}

// Gives up the jobs that waited too long, when their time runs out, even
// while every thread is held by a device.
void watch(const std::shared_ptr<State>& s) {
  std::unique_lock lock(s->mutex);
  for (;;) {
    if (s->expiring == 0) {
      s->watching = false;
      return;
    }
    auto now = Clock::now();
    auto next = Clock::time_point::max();
    std::vector<Lanes::Job> expired;
    for (auto it = s->queued.begin(); it != s->queued.end();) {
      auto& jobs = it->second;
      for (auto j = jobs.begin(); j != jobs.end();) {
        if (s->late(*j, now)) {
          expired.push_back(std::move(j->job));
          j = jobs.erase(j);
          --s->expiring;
        } else {
          if (j->job.expire) next = std::min(next, j->since + s->limits.wait);
          ++j;
        }
      }
      if (jobs.empty()) {
        s->turn.erase(std::remove(s->turn.begin(), s->turn.end(), it->first), s->turn.end());
        it = s->queued.erase(it);
      } else {
        ++it;
      }
    }
    if (!expired.empty()) {
      lock.unlock();
      for (auto& job : expired) job.expire();
      expired.clear();
      lock.lock();
      continue;
    }
    s->changed.wait_until(lock, next);
  }
}

}  // namespace

Lanes::Lanes(LaneLimits limits) : state_(std::make_shared<State>()) { limit(limits); }

void Lanes::limit(LaneLimits limits) {
  if (limits.threads == 0) limits.threads = 1;
  std::lock_guard lock(state_->mutex);
  state_->limits = limits;
  state_->changed.notify_all();
}

bool Lanes::running(const std::string& lane) const {
  std::lock_guard lock(state_->mutex);
  return state_->running.count(lane) != 0;
}

LaneLimits Lanes::limits() const {
  std::lock_guard lock(state_->mutex);
  return state_->limits;
}

Lanes::Queued Lanes::run(const std::string& lane, Job& job) {
  State& s = *state_;
  std::lock_guard lock(s.mutex);
  auto found = s.queued.find(lane);
  std::size_t waiting = found == s.queued.end() ? 0 : found->second.size();
  bool running = s.running.count(lane) != 0;
  // At most `waiting` jobs wait on a lane, whether it runs one now or is
  // itself waiting for a thread.
  if (waiting >= s.limits.waiting) return Queued::full;

  bool ready = waiting == 0 && !running;
  std::size_t wanted = s.running.size() + s.turn.size() + (ready ? 1 : 0);
  if (s.threads < s.limits.threads && s.threads < wanted) {
    try {
      // The new thread waits for the lock, so it finds the job queued.
      std::thread([state = state_] { work(state); }).detach();
      ++s.threads;
    } catch (const std::system_error&) {
      if (s.threads == 0) return Queued::no_thread;
    }
  }
  if (job.expire && !s.watching) {
    try {
      std::thread([state = state_] { watch(state); }).detach();
      s.watching = true;
    } catch (const std::system_error&) {
      // Without a watcher a job that waited too long is still given up, when
      // its turn comes.
    }
  }

  if (job.expire) ++s.expiring;
  s.queued[lane].push_back(State::Waiting{std::move(job), Clock::now()});
  if (ready) s.turn.push_back(lane);
  return Queued::yes;
}

Lanes& printer_lanes() {
  // Never destroyed: detached threads may still be using them while the
  // process ends.
  static Lanes* lanes = new Lanes(kPrinterLaneLimits);
  return *lanes;
}

Lanes& scale_lanes() {
  static Lanes* lanes = new Lanes(kScaleLaneLimits);
  return *lanes;
}

}  // namespace kelvaro::devices
