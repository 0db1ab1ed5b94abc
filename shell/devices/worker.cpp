#include "devices/worker.hpp"

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

namespace kelvaro::devices {

struct Lanes::State {
  std::mutex mutex;
  std::map<std::string, std::deque<std::function<void()>>> queued;
  std::set<std::string> running;
  std::size_t threads = 0;
  std::size_t max_threads = 1;
};

namespace {

void work(const std::shared_ptr<Lanes::State>& s) {
  std::unique_lock lock(s->mutex);
  for (;;) {
    auto it = s->queued.begin();
    while (it != s->queued.end() && s->running.count(it->first) != 0) ++it;
    if (it == s->queued.end()) {
      --s->threads;
      return;
    }
    std::string lane = it->first;
    std::function<void()> job = std::move(it->second.front());
    it->second.pop_front();
    if (it->second.empty()) s->queued.erase(it);
    s->running.insert(lane);
    lock.unlock();
    job();
    job = nullptr;  // whatever it holds goes before the next job starts
    lock.lock();
    s->running.erase(lane);
  }
}

}  // namespace

Lanes::Lanes(std::size_t max_threads) : state_(std::make_shared<State>()) {
  state_->max_threads = max_threads == 0 ? 1 : max_threads;
}

bool Lanes::run(const std::string& lane, std::function<void()>& job) {
  std::lock_guard lock(state_->mutex);
  if (state_->threads < state_->max_threads) {
    try {
      std::thread([s = state_] { work(s); }).detach();
      ++state_->threads;
    } catch (const std::system_error&) {
      if (state_->threads == 0) return false;
    }
  }
  // The new thread waits for the lock, so it finds the job queued.
  state_->queued[lane].push_back(std::move(job));
  return true;
}

Lanes& device_lanes() {
  // Never destroyed: detached threads may still be using it while the
  // process ends.
  static Lanes* lanes = new Lanes(kDeviceThreads);
  return *lanes;
}

}  // namespace kelvaro::devices
