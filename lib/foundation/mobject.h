// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MObject: the reference-counted root of the foundation classes, with a runtime class record.
// A new object holds one reference; Release destroys it when the count drops from 1 to 0, and an
// object whose count is 0 or below (MarkPermanent) is never destroyed by counting. Hold heap
// objects through MRef (mref.h); an object on the stack may be stored in an array only while the
// array lives no longer than it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/mref.h"

namespace zelp {

class MObject;

// One record per class, registered when the program loads.
struct MClass {
  MClass(const char* name, std::size_t size, MObject* (*create)(), const MClass* base);
  MClass(const MClass&) = delete;
  MClass& operator=(const MClass&) = delete;

  const char* name;
  std::size_t size;
  MObject* (*create)();  // a new empty object holding one reference; nullptr: not creatable
  const MClass* base;

  bool IsDerivedFrom(const MClass& other) const;
  // The registered class of that name, or nullptr.
  static const MClass* FromName(std::string_view name);
};

class MObject {
 public:
  static const MClass classMObject;

  MObject() = default;
  // A copy is a new object: it starts with its own single reference.
  MObject(const MObject&) {}
  MObject& operator=(const MObject&) { return *this; }

  // Virtual operations in the order of the class's slots.
  virtual const MClass& GetClass() const;
  virtual ~MObject() = default;
  virtual std::string Dump() const;  // diagnostic text: class, count, contents
  virtual bool IsValid() const;      // the object's invariants hold
  // Same class and Compare() == 0 (derived classes add their own conditions).
  virtual bool IsEqual(const MObject& other) const;
  // Negative, 0 or positive; raises MNotSupported for classes without an order.
  virtual int Compare(const MObject& other) const;
  // An empty object of the same class; raises MNotSupported where there is none.
  virtual MRef<MObject> CreateNew() const;
  // MObject: the same object with one more reference; value classes return a copy.
  virtual MRef<MObject> Clone() const;

  // Counting is not part of an object's value, so it works on const objects too.
  void AddRef() const;   // raises MOutOfMemory when the 16-bit count would overflow
  void Release() const;  // may destroy the object
  int GetRefCount() const { return refCount_; }
  void MarkPermanent() { refCount_ = 0; }

  bool IsKindOf(const MClass& cls) const { return GetClass().IsDerivedFrom(cls); }

  // A failed allocation raises MOutOfMemory, as the library's callers expect.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory) noexcept;

 private:
  mutable int16_t refCount_ = 1;
};

}  // namespace zelp
