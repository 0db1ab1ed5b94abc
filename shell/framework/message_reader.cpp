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

namespace {

void read_with(std::string page_uri, std::function<std::string()> text,
               std::function<std::optional<Message>(const std::string& page, std::string_view text, std::string* why)>
                   accept,
               std::function<void(ReadMessage&&)> done) {
  read_off_window([page_uri = std::move(page_uri), text = std::move(text), accept = std::move(accept),
                   done = std::move(done)] {
    ReadMessage out;
    out.page = page_uri;
    try {
      std::string json = text();
      out.text_bytes = json.size();
      out.message = accept(page_uri, json, &out.why);
    } catch (const std::bad_alloc&) {
      out.message.reset();
      out.why = "out of memory";
    }
    done(std::move(out));
  });
}

}  // namespace

void read_message(std::string page_uri, std::function<std::string()> text, Origin origin, bool with_id,
                  std::function<void(ReadMessage&&)> done) {
  read_with(
      std::move(page_uri), std::move(text),
      [origin, with_id](const std::string& page, std::string_view json, std::string* why) {
        return accept_message(page, json, origin, with_id, why);
      },
      std::move(done));
}

namespace {

// Touched only by jobs of the reader, one after another.
PostedParts& posted_parts() {
  static PostedParts* parts = new PostedParts;
  return *parts;
}

}  // namespace

void read_posted_message(std::string page_uri, std::function<std::string()> body, Origin origin,
                         std::string upload, std::function<void(ReadMessage&&)> done) {
  read_with(
      std::move(page_uri), std::move(body),
      [origin, upload = std::move(upload)](const std::string& page, std::string_view bytes,
                                           std::string* why) -> std::optional<Message> {
        std::string before;
        if (!upload.empty()) {
          before = posted_parts().take(upload);
          if (before.empty()) {
            if (why) *why = "malformed message";
            return std::nullopt;
          }
        }
        return accept_posted_message(page, bytes, origin, why, before);
      },
      std::move(done));
}

void read_posted_part(std::string page_uri, std::function<std::string()> body, Origin origin, std::string key,
                      std::string upload, std::function<void(bool)> done) {
  read_off_window([page_uri = std::move(page_uri), body = std::move(body), origin, key = std::move(key),
                   upload = std::move(upload), done = std::move(done)] {
    bool taken = false;
    try {
      std::string bytes = body();
      auto part = accept_posted_part(page_uri, bytes, origin, key);
      taken = part && posted_parts().add(upload, *part);
      if (!taken) posted_parts().take(upload);
    } catch (const std::bad_alloc&) {
      posted_parts().take(upload);
    }
    done(taken);
  });
}

}  // namespace kelvaro::fw::web
