// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/marray.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "foundation/merrors.h"

namespace zelp {
namespace {

MObject* CreateMArray() { return new MArray(); }

void CheckIndex(int index) {
  if (index < 0) throw MInvalidArgument("negative array index");
}

void CheckCount(int count) {
  if (count < 0) throw MInvalidArgument("negative item count");
}

void CheckTotal(long total) {
  if (total > MArray::kMaxCount) throw MOutOfMemory("array longer than 16383 items");
}

// Raises before anything changes when count more references would overflow the object's count.
void CheckReferences(const MObject* object, int count) {
  // Objects with a count of 0 or below are not counted and have no limit here. For the others
  // 32767 is the most: a count of 32760 accepts 7 more references, but 8 raise.
  if (object && object->GetRefCount() > 0 && long(object->GetRefCount()) + count > INT16_MAX) {
    throw MOutOfMemory("reference count limit");
  }
}

}  // namespace

const MClass MArray::classMArray{"MArray", sizeof(MArray), &CreateMArray, &MObject::classMObject};

MArray::~MArray() {
  RemoveAll();
  delete[] items_;
}

const MClass& MArray::GetClass() const { return classMArray; }

std::string MArray::Dump() const {
  std::string text = MObject::Dump() + " count=" + std::to_string(count_) +
                     " capacity=" + std::to_string(capacity_) + (sorted_ ? " sorted" : "") +
                     (ascending_ ? "" : " descending");
  for (int i = 0; i < count_; ++i) {
    text += "\n  [" + std::to_string(i) + "] " + (items_[i] ? items_[i]->Dump() : "(none)");
  }
  return text;
}

bool MArray::IsValid() const {
  if (count_ < 0 || count_ > capacity_ || capacity_ > kMaxCount) return false;
  if ((capacity_ == 0) != (items_ == nullptr)) return false;
  for (int i = 1; sorted_ && i < count_; ++i) {
    if (SortsBefore(items_[i], items_[i - 1])) return false;
  }
  return true;
}

bool MArray::IsEqual(const MObject& other) const {
  return &other.GetClass() == &GetClass() && static_cast<const MArray&>(other).count_ == count_ &&
         Compare(other) == 0;
}

int MArray::Compare(const MObject& other) const {
  const auto* array = dynamic_cast<const MArray*>(&other);
  if (!array) throw MInvalidArgument("MArray compared with another class");
  const int common = std::min(count_, array->count_);
  for (int i = 0; i < common; ++i) {
    if (int result = CompareElements(items_[i], array->items_[i])) return result;
  }
  // When all common items compare equal the shorter array comes first: 2 items against 3 give -1.
  return count_ - array->count_;
}

MRef<MObject> MArray::CreateNew() const { return MakeRef<MArray>(); }

void MArray::SetSize(int count, int growBy) {
  CheckCount(count);
  CheckTotal(count);
  if (growBy >= 0) growBy_ = std::min(growBy, int(kMaxCount));
  if (count < count_) {
    RemoveAt(count, count_ - count);
    return;
  }
  EnsureCapacity(count);
  std::fill(items_ + count_, items_ + count, nullptr);
  count_ = count;
}

void MArray::FreeExtra() {
  if (capacity_ > count_) Reallocate(count_);
}

// Without resortNow only the flags change and the items stay where they are, so they must already
// follow this order or later searches can miss them.
void MArray::SetSorted(bool sorted, bool ascending, bool resortNow) {
  sorted_ = sorted;
  ascending_ = ascending;
  if (resortNow) Sort();
}

// Insertion sort with a binary search: the array is emptied without a release and each item is put
// back at its sorted position. The count never passes its old value, so OpenGap finds enough
// capacity. A position lies in front of equal items, so equal X1, X2 end as X2, X1.
void MArray::Sort() {
  const bool wasSorted = sorted_;
  std::vector<MObject*> items(items_, items_ + count_);
  count_ = 0;  // the references move back into the array, none is added or released
  sorted_ = true;
  std::size_t next = 0;
  try {
    for (; next < items.size(); ++next) {
      const int pos = SortedPosition(items[next]);
      OpenGap(pos, 1);
      items_[pos] = items[next];
    }
  } catch (...) {
    // An item without an order: keep every item, those not placed yet at the end.
    for (; next < items.size(); ++next) items_[count_++] = items[next];
    sorted_ = wasSorted;
    throw;
  }
  sorted_ = wasSorted;
}

void MArray::RemoveAt(int index, int count) {
  CheckIndex(index);
  CheckCount(count);
  if (index >= count_ || count == 0) return;
  const int n = std::min(count, count_ - index);
  // The items are copied out and the hole is closed before the first release, because Release may
  // run a destructor; such code then meets an array that no longer holds them.
  std::vector<MObject*> removed(items_ + index, items_ + index + n);
  std::memmove(items_ + index, items_ + index + n, sizeof(MObject*) * (count_ - index - n));
  count_ -= n;
  for (MObject* item : removed) {
    if (item) item->Release();
  }
}

void MArray::RemoveAt(int index) { RemoveAt(index, 1); }

int MArray::InsertCopies(MObject* object, int count) {
  CheckCount(count);
  CheckTotal(long(count_) + count);
  CheckReferences(object, count);
  // The position is found before the gap opens, so a comparison that raises leaves the array
  // unchanged.
  const int pos = sorted_ ? SortedPosition(object) : count_;
  OpenGap(pos, count);
  FillGap(pos, count, object);
  return pos;
}

int MArray::Add(MObject* object) { return InsertCopies(object, 1); }

void MArray::Append(const MArray& other) {
  CheckTotal(long(count_) + other.count_);
  for (const MRef<MObject>& item : other.Snapshot()) Add(item.Get());
}

int MArray::AddUnique(MObject* object) {
  const int found = Find(object);
  return found >= 0 ? found : Add(object);
}

void MArray::AppendUnique(const MArray& other) {
  for (const MRef<MObject>& item : other.Snapshot()) AddUnique(item.Get());
}

void MArray::SetAt(int index, MObject* object, int count) {
  CheckIndex(index);
  CheckCount(count);
  // In a sorted array the index only selects what is removed; the new references go where the
  // search puts them.
  if (sorted_) {
    RemoveAt(index, count);
    InsertCopies(object, count);
    return;
  }
  CheckTotal(long(index) + count);
  CheckReferences(object, count);
  if (index + count > count_) SetSize(index + count);
  for (int i = index; i < index + count; ++i) {
    // The new reference is taken before the old one is released, so storing the object that is
    // already in the slot cannot destroy it.
    MObject* old = items_[i];
    items_[i] = nullptr;
    FillGap(i, 1, object);
    if (old) old->Release();
  }
}

void MArray::SetAtGrow(int index, MObject* object) { SetAt(index, object, 1); }

void MArray::SetAt(int index, const MArray& other) {
  CheckIndex(index);
  const std::vector<MRef<MObject>> items = other.Snapshot();
  const int count = static_cast<int>(items.size());
  if (sorted_) {
    RemoveAt(index, count);
    CheckTotal(long(count_) + count);
    for (const MRef<MObject>& item : items) Add(item.Get());
    return;
  }
  CheckTotal(long(index) + count);
  if (index + count > count_) SetSize(index + count);
  for (int i = 0; i < count; ++i) {
    MObject* old = items_[index + i];
    items_[index + i] = nullptr;
    FillGap(index + i, 1, items[i].Get());
    if (old) old->Release();
  }
}

void MArray::InsertAt(int index, MObject* object, int count) {
  CheckIndex(index);
  CheckCount(count);
  if (sorted_) {
    InsertCopies(object, count);
    return;
  }
  CheckTotal(long(std::max(index, count_)) + count);
  CheckReferences(object, count);
  OpenGap(index, count);
  FillGap(index, count, object);
}

void MArray::InsertAt(int index, MObject* object) { InsertAt(index, object, 1); }

void MArray::InsertAt(int index, const MArray& other) {
  CheckIndex(index);
  const std::vector<MRef<MObject>> items = other.Snapshot();
  const int count = static_cast<int>(items.size());
  if (sorted_) {
    CheckTotal(long(count_) + count);
    for (const MRef<MObject>& item : items) Add(item.Get());
    return;
  }
  CheckTotal(long(std::max(index, count_)) + count);
  OpenGap(index, count);
  for (int i = 0; i < count; ++i) FillGap(index + i, 1, items[i].Get());
}

MRef<MArray> MArray::Copy(int start, int count, bool deep) const {
  CheckIndex(start);
  CheckCount(count);
  MRef<MArray> copy = MRefCast<MArray>(CreateNew());
  if (!copy) copy = MakeRef<MArray>();
  copy->growBy_ = growBy_;
  copy->sorted_ = sorted_;
  copy->ascending_ = ascending_;
  // A start beyond the end gives an empty copy; start 3 and count 10 on 5 items copy 2.
  const int first = std::min(start, count_);
  const int n = std::min(count, count_ - first);
  copy->EnsureCapacity(n);
  for (int i = first; i < first + n; ++i) {
    MRef<MObject> item = items_[i] && deep ? items_[i]->Clone() : MRef<MObject>(items_[i]);
    // The count rises only once the item is in hand, so if Clone raises, the partial copy releases
    // just the items it holds.
    copy->items_[copy->count_++] = item.Detach();  // positions kept: no re-sorting
  }
  return copy;
}

int MArray::Find(const MObject* object, int* insertPosition) const {
  if (!sorted_) {
    if (insertPosition) *insertPosition = count_;
    for (int i = 0; i < count_; ++i) {
      if (ElementsEqual(items_[i], object)) return i;
    }
    return -1;
  }
  // The search yields the first item that does not sort before the object, so if that one is not
  // equal the answer is -1 without looking further.
  const int pos = SortedPosition(object);
  if (insertPosition) *insertPosition = pos;
  return pos < count_ && ElementsEqual(items_[pos], object) ? pos : -1;
}

void MArray::Reallocate(int capacity) {
  MObject** items = nullptr;
  if (capacity > 0) {
    items = new (std::nothrow) MObject*[static_cast<std::size_t>(capacity)];
    if (!items) throw MOutOfMemory();
    std::copy(items_, items_ + std::min(count_, capacity), items);
  }
  delete[] items_;
  items_ = items;
  capacity_ = capacity;
}

bool MArray::ElementsEqual(const MObject* a, const MObject* b) const {
  return a == b || (a && b && a->IsEqual(*b));
}

int MArray::CompareElements(const MObject* a, const MObject* b) const {
  if (!a || !b) return (a != nullptr) - (b != nullptr);
  return a->Compare(*b);
}

bool MArray::SortsBefore(const MObject* a, const MObject* b) const {
  if (!a || !b) return !a && b;  // absent first, whatever the direction
  const int result = CompareElements(a, b);
  return ascending_ ? result < 0 : result > 0;
}

// Halves the range until low is the first item that does not sort before the object, which places
// it in front of its equals. For 3 in 1, 3, 3, 5: mid 2 lowers high to 2, mid 1 lowers it to 1,
// mid 0 raises low to 1, and 1 is returned.
int MArray::SortedPosition(const MObject* object) const {
  int low = 0, high = count_;
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (SortsBefore(items_[mid], object)) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

void MArray::EnsureCapacity(int needed) {
  if (needed <= capacity_) return;
  int capacity = needed;
  // The first block has the exact size; later ones add growBy_ as a reserve unless that would pass
  // kMaxCount. With capacity 10, growBy_ 5 and 11 needed, the new block has 16 slots.
  if (capacity_ > 0 && needed + growBy_ <= kMaxCount) capacity += growBy_;
  Reallocate(capacity);
}

void MArray::OpenGap(int index, int count) {
  const int start = std::min(index, count_);
  const int total = std::max(index, count_) + count;
  CheckTotal(total);
  EnsureCapacity(total);
  // Moves the tail up by count. Beyond the end there is no tail, and start stays at the old count
  // so that the fill also clears the slots before index: with 3 items, index 5 and count 2, slots
  // 3 to 6 become absent and the count is 7.
  std::memmove(items_ + index + count, items_ + start, sizeof(MObject*) * (count_ - start));
  std::fill(items_ + start, items_ + index + count, nullptr);
  count_ = total;
}

// Overwrites the slots without releasing anything, which is why callers open or clear them first.
void MArray::FillGap(int index, int count, MObject* object) {
  for (int i = index; i < index + count; ++i) {
    items_[i] = object;
    if (object) object->AddRef();
  }
}

std::vector<MRef<MObject>> MArray::Snapshot() const {
  std::vector<MRef<MObject>> items;
  items.reserve(static_cast<std::size_t>(count_));
  for (int i = 0; i < count_; ++i) items.emplace_back(items_[i]);
  return items;
}

}  // namespace zelp
