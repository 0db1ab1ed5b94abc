/*
 * Reads and checks bridge messages as queued jobs on one detached thread. Calls, whole or posted,
 * go through read_with, which fetches the text, lets a checker turn it into a message and hands
 * one ReadMessage to the callback. Posted bodies are read by read_posted_body, key first. Parts
 * posted ahead are kept in shared storage until the call with the same upload name collects them,
 * so they have to be handed over before that call.
 */
#include "framework/message_reader.hpp"

#include <algorithm>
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

// The lock is held while the queue is looked at and released while a job runs, so callers can add
// jobs during a long read.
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
        // The new thread blocks on the mutex in serve until this function lets go of it, with the
        // first job already queued. A failed start leaves started false, so the next call tries
        // again.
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
  // Runs after the lock is released, so a job that itself hands over work does not deadlock on the
  // mutex.
  work();
}

namespace {

void read_with(std::string page_uri, std::function<std::optional<std::string>(std::string* why)> text,
               std::function<std::optional<Message>(const std::string& page, std::string_view text, std::string* why)>
                   accept,
               std::function<void(ReadMessage&&)> done) {
  read_off_window([page_uri = std::move(page_uri), text = std::move(text), accept = std::move(accept),
                   done = std::move(done)] {
    ReadMessage out;
    out.page = page_uri;
    try {
      std::optional<std::string> json = text(&out.why);
      if (json) {
        out.text_bytes = json->size();
        out.message = accept(page_uri, *json, &out.why);
      }
    } catch (const std::bad_alloc&) {
      out.message.reset();
      out.why = "out of memory";
    }
    done(std::move(out));
  });
}

}  // namespace

void read_message(std::string page_uri, std::function<std::string()> text, Origin origin, std::string key,
                  bool with_id, std::function<void(ReadMessage&&)> done, std::size_t most) {
  read_with(
      std::move(page_uri), [text = std::move(text)](std::string*) { return std::optional<std::string>(text()); },
      [origin, key = std::move(key), with_id, most](const std::string& page, std::string_view json, std::string* why) {
        return accept_message(page, json, origin, key, with_id, why, most);
      },
      std::move(done));
}

std::optional<std::string> read_posted_body(const ReadSome& read, std::string_view key, std::size_t most,
                                            std::string* why) {
  std::string out;
  // The head first, to its last byte.
  std::size_t head = posted_head_bytes(key);
  out.resize(head);
  std::size_t have = 0;
  // A read may give fewer bytes than asked for, so it repeats until the head is full; a body that
  // ends early leaves a shorter head for posted_head_ok to judge.
  while (have < head) {
    std::size_t got = read(out.data() + have, head - have);
    if (got == 0) break;
    have += got;
  }
  out.resize(have);
  if (!posted_head_ok(out, key)) {
    if (why) *why = "without the invoke key";
    return std::nullopt;
  }
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  for (;;) {
    std::size_t at = out.size();
    if (at > most) break;
    // The one byte beyond the bound is what shows a body to be too long. With most 10 and 4 bytes
    // already read, n is 7: a longer body can reach 11 bytes and ends the loop, while one of
    // exactly 10 gets a last read of 1 byte that returns 0.
    std::size_t n = std::min(kChunk, most + 1 - at);
    out.resize(at + n);
    std::size_t got = read(out.data() + at, n);
    out.resize(at + got);
    if (got == 0) break;
  }
  return out;
}

namespace {

// Touched only by jobs of the reader, one after another.
PostedParts& posted_parts() {
  static PostedParts* parts = new PostedParts;
  return *parts;
}

}  // namespace

void read_posted_message(std::string page_uri, ReadSome read, Origin origin, std::string key, std::string upload,
                         std::function<void(ReadMessage&&)> done) {
  // Both closures need the key and the second takes it by move; arguments may be evaluated in any
  // order, so the first gets its own copy.
  std::string head_key = key;
  read_with(
      std::move(page_uri),
      [read = std::move(read), head_key](std::string* why) {
        return read_posted_body(read, head_key, kMaxMessageBytes, why);
      },
      [origin, key = std::move(key), upload = std::move(upload)](const std::string& page, std::string_view bytes,
                                                                  std::string* why) -> std::optional<Message> {
        std::string before;
        if (!upload.empty()) {
          before = posted_parts().take(upload);
          if (before.empty()) {
            if (why) *why = "malformed message";
            return std::nullopt;
          }
        }
        return accept_posted_message(page, bytes, origin, key, why, before);
      },
      std::move(done));
}

void read_posted_part(std::string page_uri, ReadSome read, Origin origin, std::string key, std::string upload,
                      std::function<void(bool)> done) {
  read_off_window([page_uri = std::move(page_uri), read = std::move(read), origin, key = std::move(key),
                   upload = std::move(upload), done = std::move(done)] {
    bool taken = false;
    try {
      std::optional<std::string> bytes = read_posted_body(read, key, kBridgePartBytes + 4096);
      auto part = bytes ? accept_posted_part(page_uri, *bytes, origin, key) : std::nullopt;
      taken = part && posted_parts().add(upload, *part);
      // One refused or unreadable part spoils the upload: what was kept under its name is taken
      // out and dropped, so no call is put together with a gap.
      if (!taken) posted_parts().take(upload);
    } catch (const std::bad_alloc&) {
      posted_parts().take(upload);
    }
    done(taken);
  });
}

}  // namespace kelvaro::fw::web
