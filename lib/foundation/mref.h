// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MRef<T>: the owning handle for reference-counted foundation objects. Copying an MRef adds a
// reference, dropping it releases one; MRef<T>::Adopt takes over the one reference a new object
// is born with (MakeRef does both in one step), so code that holds objects through MRef never
// leaks them and never releases them twice.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace zelp {

template <class T>
class MRef {
 public:
  MRef() = default;
  MRef(std::nullptr_t) {}
  // Shares the object: adds a reference of its own.
  explicit MRef(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  // Takes over a reference the caller already holds (a new object's first one).
  static MRef Adopt(T* object) {
    MRef ref;
    ref.object_ = object;
    return ref;
  }

  MRef(const MRef& other) : MRef(other.object_) {}
  MRef(MRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  MRef(const MRef<U>& other) : MRef(other.Get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  MRef(MRef<U>&& other) noexcept : object_(other.Detach()) {}

  MRef& operator=(MRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~MRef() {
    if (object_) object_->Release();
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Hands the reference to the caller, who must release it.
  T* Detach() { return std::exchange(object_, nullptr); }

  friend bool operator==(const MRef& a, const MRef& b) { return a.object_ == b.object_; }
  friend bool operator==(const MRef& a, std::nullptr_t) { return a.object_ == nullptr; }

 private:
  T* object_ = nullptr;
};

// A new object, held by the returned handle only.
template <class T, class... Args>
MRef<T> MakeRef(Args&&... args) {
  return MRef<T>::Adopt(new T(std::forward<Args>(args)...));
}

// The object as a T when it is one (dynamic check), else an empty handle.
template <class T, class U>
MRef<T> MRefCast(const MRef<U>& ref) {
  return MRef<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace zelp
