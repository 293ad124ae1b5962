// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/mobject.h"

#include <gtest/gtest.h>

#include "foundation/marray.h"
#include "foundation/merrors.h"
#include "foundation/mstring.h"

namespace zelp {
namespace {

// Counts its destructions, so a test can see when counting destroyed it.
class Probe : public MObject {
 public:
  // The counter belongs to the test and must outlive the probe, whose destructor writes to it.
  explicit Probe(int* destroyed) : destroyed_(destroyed) {}
  ~Probe() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

TEST(MObjectTest, NewObjectHoldsOneReference) {
  MObject object;
  EXPECT_EQ(object.GetRefCount(), 1);
}

TEST(MObjectTest, ReleasingTheLastReferenceDestroysTheObject) {
  int destroyed = 0;
  auto* probe = new Probe(&destroyed);
  // The count goes 1, 2, 1, 0; only the last step destroys the probe, after which the pointer must
  // not be used.
  probe->AddRef();
  probe->Release();
  EXPECT_EQ(destroyed, 0);
  probe->Release();
  EXPECT_EQ(destroyed, 1);
}

TEST(MObjectTest, PermanentObjectIsNeverDestroyedByCounting) {
  int destroyed = 0;
  Probe probe(&destroyed);
  // The probe is on the stack, so counting must not delete it when the releases below take it from
  // 2 to 0. Its ordinary destructor runs at the end of the scope, after the checks.
  probe.MarkPermanent();
  probe.AddRef();
  probe.Release();
  probe.Release();
  EXPECT_EQ(probe.GetRefCount(), 0);
  EXPECT_EQ(destroyed, 0);
}

TEST(MObjectTest, CopyStartsWithItsOwnSingleReference) {
  MString text("abc");
  // With text at two references, a copy that took over the count as well would show 2.
  text.AddRef();
  MString copy(text);
  EXPECT_EQ(copy.GetRefCount(), 1);
  copy = text;
  EXPECT_EQ(copy.GetRefCount(), 1);
  // Gives back the extra reference, so text ends its scope with the one it began with.
  text.Release();
}

TEST(MObjectTest, PlainObjectHasNoOrderAndNoEmptyForm) {
  MObject a, b;
  EXPECT_THROW(a.Compare(b), MNotSupported);
  EXPECT_THROW(a.IsEqual(b), MNotSupported);
  EXPECT_THROW(a.CreateNew(), MNotSupported);
}

TEST(MObjectTest, PlainCloneSharesTheSameObject) {
  MObject object;
  // The clone is declared after the object, so it is destroyed first and drops its reference while
  // the object still exists.
  MRef<MObject> clone = object.Clone();
  EXPECT_EQ(clone.Get(), &object);
  EXPECT_EQ(object.GetRefCount(), 2);
}

TEST(MObjectTest, ReferenceCountOverflowRaisesOutOfMemory) {
  MObject object;
  // Starts at 1 because a new object already holds one reference: 32766 calls bring the count to
  // 32767.
  for (int i = 1; i < INT16_MAX; ++i) object.AddRef();
  EXPECT_EQ(object.GetRefCount(), INT16_MAX);
  EXPECT_THROW(object.AddRef(), MOutOfMemory);
  // The refused AddRef must leave the count as it was.
  EXPECT_EQ(object.GetRefCount(), INT16_MAX);
}

TEST(MClassTest, ClassRecordsAreRegisteredByNameWithTheirBase) {
  const MClass* text = MClass::FromName("MString");
  ASSERT_EQ(text, &MString::classMString);
  EXPECT_EQ(text->base, &MObject::classMObject);
  EXPECT_EQ(text->size, sizeof(MString));
  EXPECT_EQ(MClass::FromName("MArray"), &MArray::classMArray);
  EXPECT_EQ(MClass::FromName("MObject")->base, nullptr);
  EXPECT_EQ(MClass::FromName("NoSuchClass"), nullptr);
}

TEST(MClassTest, ClassRecordCreatesAnEmptyObject) {
  // Adopt takes over the reference that the new object already holds; adding another would make
  // the count 2.
  MRef<MObject> object = MRef<MObject>::Adopt(MString::classMString.create());
  EXPECT_EQ(&object->GetClass(), &MString::classMString);
  EXPECT_EQ(object->GetRefCount(), 1);
  EXPECT_TRUE(object->IsKindOf(MObject::classMObject));
  EXPECT_FALSE(object->IsKindOf(MArray::classMArray));
}

TEST(MRefTest, CopiesCountAndDroppingReleases) {
  int destroyed = 0;
  {
    MRef<Probe> first = MakeRef<Probe>(&destroyed);
    EXPECT_EQ(first->GetRefCount(), 1);
    {
      // Converting to a reference of the base class counts like any other copy.
      MRef<MObject> second = first;
      EXPECT_EQ(first->GetRefCount(), 2);
    }
    EXPECT_EQ(first->GetRefCount(), 1);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(MRefTest, SharingARawObjectAddsAReference) {
  MString text("x");
  {
    // The reference added here goes with the inner scope, so the count of the stack object never
    // falls to 0.
    MRef<MString> shared(&text);
    EXPECT_EQ(text.GetRefCount(), 2);
  }
  EXPECT_EQ(text.GetRefCount(), 1);
}

TEST(MRefTest, CastChecksTheClass) {
  MRef<MObject> object = MakeRef<MString>("x");
  EXPECT_TRUE(MRefCast<MString>(object));
  EXPECT_FALSE(MRefCast<MArray>(object));
  // Each cast result above was a temporary, and its reference went at the end of its statement.
  EXPECT_EQ(object->GetRefCount(), 1);
}

}  // namespace
}  // namespace zelp
