// Threads on Windows: names through the thread description, stacks given as
// the thread's reservation, and the stack-overflow report from a vectored
// exception handler with a guaranteed reserve of stack.
#include "framework/thread.hpp"

#include <windows.h>
#include <process.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <system_error>

#include "framework/error.hpp"
#include "platform/windows/wide.hpp"

namespace kelvaro::fw::thread {
namespace {

// Read by the exception handler, so plain data only.
struct ThreadRecord {
  char name[64] = "<unnamed>";
  bool guarded = false;
};
thread_local ThreadRecord tls;

// The reserve kept for handling an overflow.
constexpr ULONG kOverflowReserve = 0x5000;

void write_err(const char* s) {
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (err == nullptr || err == INVALID_HANDLE_VALUE) return;
  DWORD len = static_cast<DWORD>(std::strlen(s)), done = 0;
  WriteFile(err, s, len, &done, nullptr);
}

LONG CALLBACK on_exception(EXCEPTION_POINTERS* info) {
  if (info->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW) return EXCEPTION_CONTINUE_SEARCH;
  // The number is written by hand: nothing that may need much stack.
  char num[16];
  int i = sizeof num;
  num[--i] = '\0';
  DWORD v = GetCurrentThreadId();
  do {
    num[--i] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0 && i > 0);
  write_err("\nthread '");
  write_err(tls.name);
  write_err("' (");
  write_err(num + i);
  write_err(") has overflowed its stack\nfatal runtime error: stack overflow, aborting\n");
  // abort() as the C runtime does it, without its message box.
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_CONTINUE_SEARCH;
}

void install_process_handler() {
  static std::once_flag once;
  std::call_once(once, [] { AddVectoredExceptionHandler(1, &on_exception); });
}

using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);

}  // namespace

void set_name(std::string_view name, bool os_name) {
  std::size_t n = std::min(name.size(), sizeof tls.name - 1);
  std::memcpy(tls.name, name.data(), n);
  tls.name[n] = '\0';
  if (!os_name) return;
  // Windows 10 1607 and later; looked up so that older systems still start.
  static const auto set_description = reinterpret_cast<SetDescription>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
  if (set_description != nullptr) set_description(GetCurrentThread(), win::widen(std::string_view(tls.name, n)).c_str());
}

std::string_view name() { return tls.name; }

long id() { return static_cast<long>(GetCurrentThreadId()); }

void guard_current_thread() {
  install_process_handler();
  if (tls.guarded) return;
  ULONG reserve = kOverflowReserve;
  SetThreadStackGuarantee(&reserve);
  tls.guarded = true;
}

struct Handle::State {
  HANDLE thread = nullptr;
  bool joinable = false;
  std::string name;
  std::function<void()> body;
  std::optional<Failure> failure;
};

Handle::Handle(std::unique_ptr<State> s) : state_(std::move(s)) {}
Handle::Handle(Handle&&) noexcept = default;
Handle& Handle::operator=(Handle&&) noexcept = default;
Handle::~Handle() {
  if (state_ && state_->joinable) {
    // Detached: the state must outlive the thread.
    CloseHandle(state_->thread);
    (void)state_.release();
  }
}

std::optional<Failure> Handle::join() {
  if (!state_ || !state_->joinable) return std::nullopt;
  WaitForSingleObject(state_->thread, INFINITE);
  CloseHandle(state_->thread);
  state_->joinable = false;
  return std::move(state_->failure);
}

namespace {

unsigned __stdcall trampoline(void* p) {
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
  s->body = nullptr;
  return 0;
}

}  // namespace

Handle spawn(std::string name, std::size_t stack_size, std::function<void()> body) {
  auto state = std::make_unique<Handle::State>();
  state->name = std::move(name);
  state->body = std::move(body);
  if (stack_size > 0xFFFFFFFFu) throw std::system_error(ERROR_NOT_ENOUGH_MEMORY, std::system_category());
  // The size is the thread's reservation, as the executable's own 1 MiB is.
  uintptr_t h = _beginthreadex(nullptr, static_cast<unsigned>(stack_size), &trampoline, state.get(),
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (h == 0) {
    DWORD err = GetLastError();
    throw std::system_error(static_cast<int>(err != 0 ? err : ERROR_NOT_ENOUGH_MEMORY), std::system_category());
  }
  state->thread = reinterpret_cast<HANDLE>(h);
  state->joinable = true;
  return Handle(std::move(state));
}

}  // namespace kelvaro::fw::thread
