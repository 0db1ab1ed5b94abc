// Threads on POSIX systems: names through pthread_setname_np, large stacks
// through the thread attributes, and the stack-overflow report from a
// SIGSEGV handler on an alternate signal stack.
#include "framework/thread.hpp"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "framework/error.hpp"

namespace kelvaro::fw::thread {
namespace {

// Read by the signal handler, so plain data only.
struct ThreadRecord {
  // Kept NUL-terminated by set_name, as the signal handler takes its length with strlen.
  char name[64] = "<unnamed>";
  // The range [guard_lo, guard_hi) of fault addresses that count as a stack overflow. A guard_hi
  // of 0 means that no bounds were recorded.
  std::uintptr_t guard_lo = 0;
  std::uintptr_t guard_hi = 0;
  // Start and size of the whole mapping, with its inaccessible page, as munmap needs them when the
  // thread ends. Null means that no alternate stack is set up.
  void* alt_stack = nullptr;
  std::size_t alt_size = 0;
};
thread_local ThreadRecord tls;

// The reserve kept for handling an overflow.
constexpr std::size_t kOverflowReserve = 0x5000;

// The handlers that were in place before on_fault, which passes on to them the faults it does not
// report.
struct sigaction previous_segv {};
struct sigaction previous_bus {};

// Writes straight to standard error, without stdio or allocation, because on_fault calls it from a
// signal handler. A short write continues with the rest, an interrupted one is repeated, and
// another failure drops what is left.
void write_all(const char* s, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(STDERR_FILENO, s, n);
    if (w <= 0) {
      if (w < 0 && errno == EINTR) continue;
      return;
    }
    s += w;
    n -= static_cast<std::size_t>(w);
  }
}

void write_str(const char* s) { write_all(s, std::strlen(s)); }

// Fills the buffer from its end, so the digits come out in order: for -120 it stores 0, 2, 1 and
// then the sign. Negating as unsigned keeps the smallest long from overflowing, and stopping at i
// = 1 leaves room for the sign.
void write_num(long v) {
  char buf[24];
  int i = sizeof buf;
  bool neg = v < 0;
  unsigned long u = neg ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  do {
    buf[--i] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0 && i > 1);
  if (neg) buf[--i] = '-';
  write_all(buf + i, sizeof buf - i);
}

void on_fault(int sig, siginfo_t* info, void* uctx) {
  auto addr = reinterpret_cast<std::uintptr_t>(info->si_addr);
  // The bounds are thread-local, so the address is compared with the stack of the thread that
  // faulted.
  if (tls.guard_hi != 0 && addr >= tls.guard_lo && addr < tls.guard_hi) {
    write_str("\nthread '");
    write_str(tls.name);
    write_str("' (");
    write_num(static_cast<long>(::syscall(SYS_gettid)));
    write_str(") has overflowed its stack\n");
    write_str("fatal runtime error: stack overflow, aborting\n");
    // Restoring the default action first makes abort end the process without running a SIGABRT
    // handler of the program.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigaction(SIGABRT, &dfl, nullptr);
    ::abort();
  }
  // Not an overflow of a guarded stack: hand it on, or let it take its
  // default course when the faulting instruction runs again.
  const struct sigaction& prev = sig == SIGBUS ? previous_bus : previous_segv;
  // SA_SIGINFO tells which of the two handler forms was registered, so it is tested before either
  // pointer is called.
  if ((prev.sa_flags & SA_SIGINFO) != 0 && prev.sa_sigaction != nullptr) {
    prev.sa_sigaction(sig, info, uctx);
    return;
  }
  if (prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN && prev.sa_handler != nullptr) {
    prev.sa_handler(sig);
    return;
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  ::sigaction(sig, &dfl, nullptr);
}

void install_process_handler() {
  static std::once_flag once;
  // Installing twice would save on_fault as its own predecessor, and an unrelated fault would then
  // call it without end.
  std::call_once(once, [] {
    struct sigaction sa {};
    sa.sa_sigaction = &on_fault;
    // SA_ONSTACK moves the handler to the alternate stack; on an overflowed stack there is no room
    // left for its frame.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGSEGV, &sa, &previous_segv);
    ::sigaction(SIGBUS, &sa, &previous_bus);
  });
}

// On failure the range stays zero and on_fault treats the thread as unguarded.
void record_stack_bounds() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* addr = nullptr;
  std::size_t size = 0, guard = 0;
  pthread_attr_getstack(&attr, &addr, &size);
  pthread_attr_getguardsize(&attr, &guard);
  pthread_attr_destroy(&attr);
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // The lowest usable address; a fault within the guard below it (or the
  // first page above, for frames that straddle it) is an overflow.
  const auto low = reinterpret_cast<std::uintptr_t>(addr);
  // At least 64 KiB below the stack counts. With 4096-byte guard and pages, the range runs from
  // low - 65536 up to low + 4096. The test on the next line keeps the subtraction from wrapping
  // below zero.
  const std::size_t below = std::max<std::size_t>({guard, page, 64 * 1024});
  tls.guard_lo = low > below ? low - below : 0;
  tls.guard_hi = low + page;
}

}  // namespace

// Names the calling thread, keeping at most 63 bytes in its record. For the system name, a cut
// that would fall on a UTF-8 continuation byte moves back to the start of that character: if a
// three-byte character begins at byte 14, only the 14 bytes before it are used.
void set_name(std::string_view name, bool os_name) {
  std::size_t n = std::min(name.size(), sizeof tls.name - 1);
  std::memcpy(tls.name, name.data(), n);
  tls.name[n] = '\0';
  if (os_name) {
    // The system allows 15 bytes; never cut a UTF-8 sequence in two.
    std::size_t cut = std::min<std::size_t>(n, 15);
    while (cut > 0 && cut < n && (static_cast<unsigned char>(tls.name[cut]) & 0xC0) == 0x80) --cut;
    std::string short_name(tls.name, cut);
    pthread_setname_np(pthread_self(), short_name.c_str());
  }
}

// The view points into the calling thread's own record: it ends with the thread, and a later
// set_name changes the text under it.
std::string_view name() { return tls.name; }

long id() { return static_cast<long>(::syscall(SYS_gettid)); }

// Does nothing on a thread that already has its alternate stack. If a step fails, the thread runs
// on without recorded bounds.
void guard_current_thread() {
  install_process_handler();
  if (tls.alt_stack != nullptr) return;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  long sys = ::sysconf(_SC_SIGSTKSZ);
  std::size_t size = std::max<std::size_t>(kOverflowReserve, sys > 0 ? static_cast<std::size_t>(sys) : 0);
  // Rounds up to whole pages: with 4096-byte pages, 20480 stays as it is and 20481 becomes 24576.
  size = (size + page - 1) / page * page;
  // One extra page below the alternate stack, left inaccessible.
  void* mem = ::mmap(nullptr, size + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (mem == MAP_FAILED) return;
  ::mprotect(mem, page, PROT_NONE);
  stack_t ss{};
  ss.ss_sp = static_cast<char*>(mem) + page;
  ss.ss_size = size;
  if (::sigaltstack(&ss, nullptr) != 0) {
    ::munmap(mem, size + page);
    return;
  }
  // The bounds come last, so on_fault recognises an overflow only on a thread whose alternate
  // stack is in place.
  tls.alt_stack = mem;
  tls.alt_size = size + page;
  record_stack_bounds();
}

// Shared by a Handle and its thread, which holds a plain pointer to it. It lives on the heap so
// that moving the Handle does not move it.
struct Handle::State {
  pthread_t thread{};
  bool joinable = false;
  std::string name;
  std::function<void()> body;
  // Written by the thread before it ends and read only after pthread_join, so it needs no lock.
  std::optional<Failure> failure;
};

Handle::Handle(std::unique_ptr<State> s) : state_(std::move(s)) {}
Handle::Handle(Handle&&) noexcept = default;
Handle& Handle::operator=(Handle&&) noexcept = default;
Handle::~Handle() {
  if (state_ && state_->joinable) {
    // Detached: the state must outlive the thread.
    pthread_detach(state_->thread);
    (void)state_.release();
  }
}

// Waits for the thread and hands over its failure. An empty result means that the body returned
// normally, or that there was nothing left to join, as on a second call.
std::optional<Failure> Handle::join() {
  if (!state_ || !state_->joinable) return std::nullopt;
  pthread_join(state_->thread, nullptr);
  state_->joinable = false;
  return std::move(state_->failure);
}

namespace {

// Runs on the new thread. The name is set before the body so that an overflow report can show it.
// Exceptions become a Failure for join, since one that left this function would terminate the
// process.
void* trampoline(void* p) {
  auto* s = static_cast<Handle::State*>(p);
  set_name(s->name);
  guard_current_thread();
  try {
    s->body();
  } catch (const Fatal& e) {
    s->failure = Failure{e.what(), e.where(), id(), s->name};
  } catch (const std::exception& e) {
    s->failure = Failure{e.what(), std::nullopt, id(), s->name};
  } catch (...) {
    s->failure = Failure{"unknown fatal error", std::nullopt, id(), s->name};
  }
  // Destroys what the function captured here, on this thread and before join can return.
  s->body = nullptr;
  if (tls.alt_stack != nullptr) {
    // The alternate stack is switched off before its memory is unmapped; otherwise a late signal
    // could be delivered onto memory that is gone.
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    ::sigaltstack(&off, nullptr);
    ::munmap(tls.alt_stack, tls.alt_size);
    tls.alt_stack = nullptr;
  }
  return nullptr;
}

}  // namespace

Handle spawn(std::string name, std::size_t stack_size, std::function<void()> body) {
  auto state = std::make_unique<Handle::State>();
  state->name = std::move(name);
  state->body = std::move(body);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  int rc = pthread_attr_setstacksize(&attr, stack_size);
  if (rc == 0) rc = pthread_create(&state->thread, &attr, &trampoline, state.get());
  pthread_attr_destroy(&attr);
  // The pthread calls return their error instead of setting errno. No thread exists at this point,
  // so the state can be freed as the exception leaves.
  if (rc != 0) throw std::system_error(rc, std::system_category());
  state->joinable = true;
  return Handle(std::move(state));
}

}  // namespace kelvaro::fw::thread
