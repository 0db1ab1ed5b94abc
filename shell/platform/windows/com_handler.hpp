// Small COM helpers for the WebView2 callbacks: a reference-counted handler
// object around a function, and an owning interface pointer.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <functional>
#include <utility>

namespace kelvaro::win {

// Implements a one-method handler interface `I` (whose Invoke takes `Args`)
// with a function. `iid` is the interface's id.
template <class I, class... Args>
class Handler final : public I {
 public:
  using Fn = std::function<HRESULT(Args...)>;
  Handler(const IID& iid, Fn fn) : iid_(iid), fn_(std::move(fn)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, iid_)) {
      *out = static_cast<I*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return fn_(args...); }

 private:
  const IID& iid_;
  Fn fn_;
  std::atomic<ULONG> refs_{1};
};

// Creates a handler; the caller owns the one reference it starts with.
template <class I, class... Args, class F>
I* make_handler(const IID& iid, F&& fn) {
  return new Handler<I, Args...>(iid, std::forward<F>(fn));
}

// An owning pointer to a COM interface.
template <class I>
class Com {
 public:
  Com() = default;
  explicit Com(I* p) : p_(p) {}  // takes over a reference
  Com(const Com& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  Com& operator=(Com o) {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Com() {
    if (p_) p_->Release();
  }
  I* get() const { return p_; }
  I* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  I** put() {
    if (p_) p_->Release();
    p_ = nullptr;
    return &p_;
  }
  // A reference to another interface of the same object, or empty.
  template <class J>
  Com<J> as(const IID& iid) const {
    Com<J> out;
    if (p_) p_->QueryInterface(iid, reinterpret_cast<void**>(out.put()));
    return out;
  }

 private:
  I* p_ = nullptr;
};

// Frees a text the callee allocated with CoTaskMemAlloc.
struct CoText {
  LPWSTR p = nullptr;
  ~CoText() { CoTaskMemFree(p); }
  LPWSTR* put() { return &p; }
  std::wstring str() const { return p ? std::wstring(p) : std::wstring(); }
};

}  // namespace kelvaro::win
