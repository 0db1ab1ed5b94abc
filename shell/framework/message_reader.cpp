#include "framework/message_reader.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace kelvaro::fw::web {
namespace {

struct Queue {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::function<void()>> jobs;
  bool started = false;
};

// Never destroyed: the detached thread may still use it while the process
// ends.
Queue& queue() {
  static Queue* q = new Queue;
  return *q;
}

void serve(Queue& q) {
  std::unique_lock lock(q.mutex);
  for (;;) {
    q.ready.wait(lock, [&] { return !q.jobs.empty(); });
    std::function<void()> job = std::move(q.jobs.front());
    q.jobs.pop_front();
    lock.unlock();
    job();
    job = nullptr;  // what the job holds goes before the next one starts
    lock.lock();
  }
}

}  // namespace

void read_off_window(std::function<void()> work) {
  Queue& q = queue();
  {
    std::lock_guard lock(q.mutex);
    if (!q.started) {
      try {
        std::thread([&q] { serve(q); }).detach();
        q.started = true;
      } catch (const std::system_error&) {
        // No thread: read here, as before.
      }
    }
    if (q.started) {
      q.jobs.push_back(std::move(work));
      q.ready.notify_one();
      return;
    }
  }
  work();
}

void read_message(std::string page_uri, std::function<std::string()> text, Origin origin, bool with_id,
                  std::function<void(ReadMessage&&)> done) {
  read_off_window([page_uri = std::move(page_uri), text = std::move(text), origin, with_id,
                   done = std::move(done)] {
    ReadMessage out;
    out.page = page_uri;
    try {
      std::string json = text();
      out.text_bytes = json.size();
      out.message = accept_message(page_uri, json, origin, with_id, &out.why);
    } catch (const std::bad_alloc&) {
      out.message.reset();
      out.why = "out of memory";
    }
    done(std::move(out));
  });
}

}  // namespace kelvaro::fw::web
