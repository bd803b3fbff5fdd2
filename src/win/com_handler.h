// COM objects the backend gives WebView2: IUnknown for one interface, and handlers whose Invoke
// calls a function (the completion and event handlers WebView2 calls back).
#pragma once

#include <unknwn.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <utility>

namespace brimle {

// IUnknown of an object of one interface, created at one reference (the creator's) and deleted at
// the last Release.
template <typename Interface>
class ComObject : public Interface {
 public:
  explicit ComObject(const IID& iid) : iid_(iid) {}
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, iid_)) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~ComObject() = default;

 private:
  IID iid_;
  std::atomic<ULONG> references_{1};
};

template <typename Interface, typename... Args>
class ComHandler final : public ComObject<Interface> {
 public:
  using Function = std::function<HRESULT(Args...)>;

  // A new handler at one reference, the caller's.
  static Interface* make(const IID& iid, Function invoke) { return new ComHandler(iid, std::move(invoke)); }

  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return invoke_ ? invoke_(args...) : S_OK; }

 private:
  ComHandler(const IID& iid, Function invoke) : ComObject<Interface>(iid), invoke_(std::move(invoke)) {}

  Function invoke_;
};

}  // namespace brimle
