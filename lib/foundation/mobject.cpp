// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/mobject.h"

#include <cstdlib>
#include <vector>

#include "foundation/merrors.h"

namespace zelp {
namespace {

// Gives foundation objects their runtime class records, reference counts and heap memory. Each
// record adds itself to one registry as it is constructed; the registry is a local static, so it
// exists when the first record arrives, whichever source file's statics run first. Dump, IsEqual
// and CreateNew reach the record through the virtual GetClass, so they see the object's real
// class.
std::vector<const MClass*>& ClassRegistry() {
  static std::vector<const MClass*> registry;
  return registry;
}

}  // namespace

MClass::MClass(const char* name, std::size_t size, MObject* (*create)(), const MClass* base)
    : name(name), size(size), create(create), base(base) {
  ClassRegistry().push_back(this);
}

bool MClass::IsDerivedFrom(const MClass& other) const {
  for (const MClass* cls = this; cls; cls = cls->base) {
    if (cls == &other) return true;
  }
  return false;
}

const MClass* MClass::FromName(std::string_view name) {
  for (const MClass* cls : ClassRegistry()) {
    if (name == cls->name) return cls;
  }
  return nullptr;
}

const MClass MObject::classMObject{"MObject", sizeof(MObject), nullptr, nullptr};

const MClass& MObject::GetClass() const { return classMObject; }

std::string MObject::Dump() const {
  return std::string(GetClass().name) + " refs=" + std::to_string(refCount_);
}

bool MObject::IsValid() const { return true; }

bool MObject::IsEqual(const MObject& other) const {
  // The class test comes first, so objects of different classes are unequal without a call to
  // Compare, which may throw.
  return &GetClass() == &other.GetClass() && Compare(other) == 0;
}

int MObject::Compare(const MObject&) const {
  throw MNotSupported(std::string(GetClass().name) + " has no order");
}

MRef<MObject> MObject::CreateNew() const {
  const MClass& cls = GetClass();
  if (!cls.create) throw MNotSupported(std::string(cls.name) + " cannot be created empty");
  // The created object already carries its first reference; the ordinary handle constructor would
  // raise the count to 2, and the object would never be freed.
  return MRef<MObject>::Adopt(cls.create());
}

MRef<MObject> MObject::Clone() const { return MRef<MObject>(const_cast<MObject*>(this)); }

void MObject::AddRef() const {
  if (refCount_ <= 0) return;
  // One more than 32767 would wrap to a negative count, which marks an object as permanent.
  if (refCount_ == INT16_MAX) throw MOutOfMemory("reference count limit");
  ++refCount_;
}

void MObject::Release() const {
  if (refCount_ <= 0) return;
  if (--refCount_ == 0) delete this;
}

void* MObject::operator new(std::size_t size) {
  if (void* memory = std::malloc(size)) return memory;
  throw MOutOfMemory();
}

void MObject::operator delete(void* memory) noexcept { std::free(memory); }

}  // namespace zelp
