// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/marray.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/merrors.h"
#include "foundation/mstring.h"

namespace zelp {
namespace {

// Exercises MArray, the counted array of shared object references, in its unsorted and sorted
// forms. Text and ArrayOf build the items and arrays, and Texts turns an array into one
// comma-separated line, so most expectations compare order and content at a glance; an absent item
// shows as "-". Reference counts and item addresses are checked where sharing matters. A recurring
// theme is that a sorted array decides itself where an item goes, while an unsorted one obeys the
// given position and fills gaps with absent items.
MRef<MString> Text(const char* text) { return MakeRef<MString>(text); }

std::string Texts(const MArray& array) {
  std::string out;
  for (int i = 0; i < array.GetCount(); ++i) {
    if (i) out += ",";
    const MString* text = array.GetAt<MString>(i);
    out += text ? std::string(text->View()) : "-";
  }
  return out;
}

MRef<MArray> ArrayOf(std::initializer_list<const char*> texts) {
  auto array = MakeRef<MArray>();
  // nullptr in the list becomes an absent item, not an empty string.
  for (const char* text : texts) array->Add(text ? Text(text) : MRef<MString>());
  return array;
}

TEST(MArrayTest, NewArrayIsEmptyUnsortedAndAscending) {
  MArray array;
  EXPECT_EQ(array.GetCount(), 0);
  EXPECT_FALSE(array.IsSorted());
  EXPECT_TRUE(array.IsAscending());
  EXPECT_EQ(array.GetGrowBy(), 0);
}

TEST(MArrayTest, ReadingOutsideTheArrayGivesNoItem) {
  auto array = ArrayOf({"a"});
  EXPECT_NE(array->GetAt(0), nullptr);
  EXPECT_EQ(array->GetAt(1), nullptr);
  EXPECT_EQ(array->GetAt(-1), nullptr);
}

TEST(MArrayTest, StoredItemsHoldAReferenceUntilRemoved) {
  auto text = Text("x");
  MArray array;
  array.Add(text);
  array.Add(text);
  // One reference is held by the local variable and one by each of the two slots, although both
  // slots name the same object.
  EXPECT_EQ(text->GetRefCount(), 3);
  array.RemoveAt(0);
  EXPECT_EQ(text->GetRefCount(), 2);
  // The temporary text lives until the end of this statement; after that the array's own reference
  // alone keeps it. Overwriting the slot releases "x", which leaves the local reference.
  array.SetAt(0, Text("y").Get(), 1);
  EXPECT_EQ(text->GetRefCount(), 1);
}

TEST(MArrayTest, StringSurvivesInOneArrayWhenTheOtherIsDestroyed) {
  MString* text = nullptr;
  auto kept = MakeRef<MArray>();
  {
    auto dropped = MakeRef<MArray>();
    auto item = Text("shared");
    text = item.Get();
    dropped->Add(item);
    kept->Add(item);
  }
  EXPECT_EQ(text->GetRefCount(), 1);
  EXPECT_EQ(kept->GetAt(0), text);
  EXPECT_EQ(*text, "shared");
}

TEST(MArrayTest, HoldsAtMost16383Items) {
  MArray array;
  // Reaches the limit with absent items, without creating any objects.
  array.SetSize(MArray::kMaxCount);
  EXPECT_EQ(array.GetCount(), 16383);
  EXPECT_THROW(array.Add(Text("one too many")), MOutOfMemory);
  EXPECT_THROW(array.InsertAt(0, nullptr), MOutOfMemory);
  EXPECT_THROW(array.SetAtGrow(16383, nullptr), MOutOfMemory);
  EXPECT_EQ(array.GetCount(), 16383);
  EXPECT_THROW(MArray().SetSize(16384), MOutOfMemory);
  MArray other;
  other.Add(Text("x"));
  // An append that does not fit is refused as a whole, and the count below stays at the limit.
  EXPECT_THROW(array.Append(other), MOutOfMemory);
  EXPECT_EQ(array.GetCount(), 16383);
}

TEST(MArrayTest, NegativeIndexesAndCountsAreInvalid) {
  MArray array, other;
  array.Add(Text("x"));
  // Each call has one bad argument, and the array must still hold just "x" after all of them, so
  // arguments are checked before anything is changed.
  const std::vector<std::function<void()>> calls = {
      [&] { array.SetSize(-1); },
      [&] { array.RemoveAt(-1); },
      [&] { array.RemoveAt(0, -1); },
      [&] { array.InsertCopies(nullptr, -1); },
      [&] { array.SetAt(-1, nullptr, 1); },
      [&] { array.SetAt(0, nullptr, -1); },
      [&] { array.SetAtGrow(-1, nullptr); },
      [&] { array.SetAt(-1, other); },
      [&] { array.InsertAt(-1, nullptr); },
      [&] { array.InsertAt(0, nullptr, -2); },
      [&] { array.InsertAt(-1, other); },
      [&] { array.Copy(-1, 1, false); },
      [&] { array.Copy(0, -1, false); },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_THROW(calls[i](), MInvalidArgument) << "call " << i;
  }
  EXPECT_EQ(Texts(array), "x");
}

TEST(MArrayTest, GrowthIsExactFirstThenAddsTheGrowByAmount) {
  MArray array;
  array.Add(nullptr);
  array.Add(nullptr);
  EXPECT_EQ(array.GetCapacity(), 2);  // grow-by 0: always exactly what is needed
  MArray grown;
  grown.SetSize(0, 10);
  grown.Add(nullptr);
  EXPECT_EQ(grown.GetCapacity(), 1);  // no storage yet: exact
  grown.Add(nullptr);
  // The second item finds storage for one, so the array grows to the 2 needed plus the grow-by 10.
  EXPECT_EQ(grown.GetCapacity(), 12);
  grown.FreeExtra();
  EXPECT_EQ(grown.GetCapacity(), 2);
}

TEST(MArrayTest, GrowByIsLeftOutWhenItWouldPassTheLimit) {
  MArray array;
  array.SetSize(16380, 10);
  // 16381 plus the grow-by 10 would be 16391, past the limit of 16383, so only what is needed is
  // allocated.
  array.SetSize(16381);
  EXPECT_EQ(array.GetCapacity(), 16381);
}

TEST(MArrayTest, SortingMixedCaseTextsAscending) {
  auto array = ArrayOf({"b", "B", "a", "A"});
  array->Sort();
  // Texts compare by byte value, which puts the capitals before all small letters.
  EXPECT_EQ(Texts(*array), "A,B,a,b");
  EXPECT_FALSE(array->IsSorted());  // Sort leaves the sorted flag as it was
}

// Callers must not count on a stable sort: the three equal texts are told apart by address and
// come out last to first.
TEST(MArrayTest, SortReversesTheOrderOfEqualItems) {
  auto array = ArrayOf({"x", "a", "x", "x"});
  MObject* first = array->GetAt(0);
  MObject* second = array->GetAt(2);
  MObject* third = array->GetAt(3);
  array->Sort();
  EXPECT_EQ(Texts(*array), "a,x,x,x");
  EXPECT_EQ(array->GetAt(1), third);
  EXPECT_EQ(array->GetAt(2), second);
  EXPECT_EQ(array->GetAt(3), first);
}

// "z" goes behind the only item and returns 1; the equal "m" goes in front of the first and
// returns 0, until "a" pushes it to index 1.
TEST(MArrayTest, SortedAddGoesBeforeEqualItems) {
  MArray array;
  array.SetSorted(true, true, false);
  array.Add(Text("m"));
  auto equal = Text("m");
  EXPECT_EQ(array.Add(Text("z")), 1);
  EXPECT_EQ(array.Add(equal), 0);
  EXPECT_EQ(array.Add(Text("a")), 0);
  EXPECT_EQ(Texts(array), "a,m,m,z");
  EXPECT_EQ(array.GetAt(1), equal.Get());
  EXPECT_TRUE(array.IsValid());
}

TEST(MArrayTest, DescendingArraysKeepAbsentItemsFirst) {
  auto array = ArrayOf({"b", nullptr, "c", "a"});
  // The third argument asks for the existing items to be sorted at once.
  array->SetSorted(true, false, true);
  EXPECT_EQ(Texts(*array), "-,c,b,a");
  array->Add(Text("bb"));
  EXPECT_EQ(Texts(*array), "-,c,bb,b,a");
}

TEST(MArrayTest, FindInUnsortedArrayScansForEqualItems) {
  auto array = ArrayOf({"b", "a", "b"});
  int insertAt = -1;
  EXPECT_EQ(array->Find(Text("b").Get(), &insertAt), 0);
  // In an unsorted array the insert position is the end, even when an equal item was found.
  EXPECT_EQ(insertAt, 3);
  EXPECT_EQ(array->Find(Text("q").Get(), &insertAt), -1);
  EXPECT_EQ(array->Find(array->GetAt(2)), 0);  // an equal item comes first
}

TEST(MArrayTest, FindInSortedArrayHalvesAndReportsTheInsertPosition) {
  auto array = ArrayOf({"a", "c", "e", "g"});
  array->SetSorted(true);
  const struct {
    const char* text;
    int index;
    int insertAt;
  } cases[] = {{"a", 0, 0}, {"c", 1, 1}, {"g", 3, 3}, {"b", -1, 1}, {"0", -1, 0}, {"h", -1, 4}};
  for (const auto& c : cases) {
    int insertAt = -1;
    EXPECT_EQ(array->Find(Text(c.text).Get(), &insertAt), c.index) << c.text;
    EXPECT_EQ(insertAt, c.insertAt) << c.text;
  }
}

TEST(MArrayTest, AddUniqueReturnsTheIndexOfAnEqualItem) {
  auto array = ArrayOf({"a", "b"});
  EXPECT_EQ(array->AddUnique(Text("b")), 1);
  EXPECT_EQ(array->AddUnique(Text("c")), 2);
  EXPECT_EQ(array->GetCount(), 3);
  auto more = ArrayOf({"a", "d", "d"});
  array->AppendUnique(*more);
  // The second "d" meets the one just added from the same source array, so it is left out too.
  EXPECT_EQ(Texts(*array), "a,b,c,d");
}

TEST(MArrayTest, InsertCopiesStoresOneObjectManyTimes) {
  auto array = ArrayOf({"a", "z"});
  auto text = Text("m");
  // The result is the index of the first copy, here the old count. In the sorted array below it is
  // 1, in front of the equal items already there.
  EXPECT_EQ(array->InsertCopies(text.Get(), 2), 2);
  EXPECT_EQ(Texts(*array), "a,z,m,m");
  EXPECT_EQ(text->GetRefCount(), 3);
  array->SetSorted(true, true, true);
  EXPECT_EQ(array->InsertCopies(text.Get(), 1), 1);
  EXPECT_EQ(Texts(*array), "a,m,m,m,z");
}

TEST(MArrayTest, PositionalWritesGrowAnUnsortedArray) {
  MArray array;
  // Slots 0 and 1 did not exist and are filled with absent items; the insert at 5 below fills 3
  // and 4 in the same way.
  array.SetAtGrow(2, Text("c").Get());
  EXPECT_EQ(Texts(array), "-,-,c");
  array.InsertAt(5, Text("f").Get());
  EXPECT_EQ(Texts(array), "-,-,c,-,-,f");
  array.InsertAt(1, Text("b").Get(), 2);
  EXPECT_EQ(Texts(array), "-,b,b,-,c,-,-,f");
  // The array has eight items, so the first two copies overwrite slots 6 and 7 and the third
  // extends it to nine.
  array.SetAt(6, Text("x").Get(), 3);
  EXPECT_EQ(Texts(array), "-,b,b,-,c,-,x,x,x");
}

TEST(MArrayTest, ArrayWritesCopyReferencesAtAPosition) {
  auto array = ArrayOf({"a", "b", "c"});
  auto other = ArrayOf({"x", "y"});
  // Writing two items from slot 2 replaces "c" and adds one slot.
  array->SetAt(2, *other);
  EXPECT_EQ(Texts(*array), "a,b,x,y");
  array->InsertAt(1, *other);
  EXPECT_EQ(Texts(*array), "a,x,y,b,x,y");
  EXPECT_EQ(array->GetAt(1), other->GetAt(0));
  // Source and target are the same array, so the source's count and items must be settled before
  // the target grows; 6 items become 12, and the insert below makes them 24.
  array->Append(*array);
  EXPECT_EQ(Texts(*array), "a,x,y,b,x,y,a,x,y,b,x,y");
  array->InsertAt(0, *array);
  EXPECT_EQ(array->GetCount(), 24);
}

TEST(MArrayTest, PositionalWritesInASortedArrayReplaceAndResort) {
  auto array = ArrayOf({"a", "c", "e"});
  array->SetSorted(true);
  // The index only picks the item to replace; "z" then moves to its place in the order.
  array->SetAt(0, Text("z").Get(), 1);
  EXPECT_EQ(Texts(*array), "c,e,z");
  // Position 0 is not obeyed, since "d" in front of "c" would break the order.
  array->InsertAt(0, Text("d").Get());
  EXPECT_EQ(Texts(*array), "c,d,e,z");
  auto other = ArrayOf({"b", "y"});
  array->SetAt(1, *other);  // replaces "d" and "e"
  EXPECT_EQ(Texts(*array), "b,c,y,z");
  EXPECT_TRUE(array->IsValid());
}

TEST(MArrayTest, RemoveAtIsCutAtTheEnd) {
  auto array = ArrayOf({"a", "b", "c", "d"});
  array->RemoveAt(2, 10);
  EXPECT_EQ(Texts(*array), "a,b");
  // A start beyond the end removes nothing and does not raise an error, unlike a negative one.
  array->RemoveAt(5, 1);
  EXPECT_EQ(Texts(*array), "a,b");
  array->SetSize(1);
  EXPECT_EQ(Texts(*array), "a");
}

TEST(MArrayTest, ShallowCopySharesItemsDeepCopyClonesThem) {
  auto array = ArrayOf({"a", nullptr, "c", "d"});
  array->SetSorted(false, false, false);
  // The copy takes over the descending direction, checked below, and shares its items with the
  // source.
  MRef<MArray> shallow = array->Copy(1, 2, false);
  EXPECT_EQ(Texts(*shallow), "-,c");
  EXPECT_EQ(shallow->GetAt(1), array->GetAt(2));
  EXPECT_FALSE(shallow->IsAscending());
  // A count of 100 is cut to the four items there are; absent items stay absent, as there is
  // nothing to clone.
  MRef<MArray> deep = array->Copy(0, 100, true);
  EXPECT_EQ(Texts(*deep), "a,-,c,d");
  EXPECT_NE(deep->GetAt(0), array->GetAt(0));
  EXPECT_TRUE(deep->IsEqual(*array));
  EXPECT_EQ(array->Copy(9, 1, false)->GetCount(), 0);
}

TEST(MArrayTest, ArraysAreEqualItemByItem) {
  EXPECT_TRUE(ArrayOf({"a", "b"})->IsEqual(*ArrayOf({"a", "b"})));
  EXPECT_FALSE(ArrayOf({"a", "b"})->IsEqual(*ArrayOf({"a"})));
  EXPECT_LT(ArrayOf({"a"})->Compare(*ArrayOf({"a", "b"})), 0);
  // The first differing pair decides, so the shorter array is the greater one here; length counts
  // only when all shared positions are equal.
  EXPECT_GT(ArrayOf({"b"})->Compare(*ArrayOf({"a", "b"})), 0);
  MRef<MObject> empty = ArrayOf({"a"})->CreateNew();
  EXPECT_EQ(&empty->GetClass(), &MArray::classMArray);
}

TEST(MArrayTest, SortingItemsWithoutAnOrderKeepsEveryItem) {
  MArray array;
  // Plain MObject items have no order, so the sort fails on comparing them; the failure must
  // neither lose an item nor set the sorted flag.
  array.Add(MakeRef<MObject>());
  array.Add(MakeRef<MObject>());
  EXPECT_THROW(array.Sort(), MNotSupported);
  EXPECT_EQ(array.GetCount(), 2);
  EXPECT_FALSE(array.IsSorted());
}

TEST(MArrayTest, SortingAWholeArrayOfTheLimitStaysOrdered) {
  MArray array;
  for (int i = 0; i < MArray::kMaxCount; ++i) {
    // The remainder scatters the numbers and stays below 10007, so 16383 items are bound to
    // include duplicates. The order is that of texts, not of numbers: "10" sorts before "9".
    array.Add(MakeRef<MString>(std::to_string((i * 7919) % 10007)));
  }
  array.SetSorted(true, true, true);
  EXPECT_EQ(array.GetCount(), MArray::kMaxCount);
  EXPECT_TRUE(array.IsValid());
}

}  // namespace
}  // namespace zelp
