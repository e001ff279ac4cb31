// Owning COM pointers and the reference counting of the COM objects the host hands out.
#pragma once

#include <objidl.h>

#include <atomic>
#include <utility>

namespace tavrik::win32 {

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  explicit ComPtr(T* owned) : pointer_(owned) {}  // takes over one reference
  ComPtr(const ComPtr& other) : pointer_(other.pointer_) {
    if (pointer_ != nullptr) pointer_->AddRef();
  }
  ComPtr& operator=(ComPtr other) {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~ComPtr() {
    if (pointer_ != nullptr) pointer_->Release();
  }

  static ComPtr add_reference(T* borrowed) {
    if (borrowed != nullptr) borrowed->AddRef();
    return ComPtr(borrowed);
  }

  T* get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  T** put() {
    *this = ComPtr();
    return &pointer_;
  }

 private:
  T* pointer_ = nullptr;
};

// QueryInterface, AddRef and Release for an object of ours that implements Interface, answering
// for IUnknown, for the interface's own IID and for any further one the object names. It starts
// with one reference, the creator's; the count is atomic because the runtime may call from a
// thread of its own. COM objects are destroyed by Release, never through an interface pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
template <typename Interface>
class ComObject : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == iid_ || also_answers_to(iid)) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  explicit ComObject(const GUID& iid) : iid_(iid) {}
  virtual ~ComObject() = default;
  // Interfaces the object's own one derives from, or that it promises (IAgileObject).
  virtual bool also_answers_to(REFIID) const { return false; }

 private:
  const GUID& iid_;
  std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

}  // namespace tavrik::win32
