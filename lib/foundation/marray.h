// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MArray: an ordered array of at most 16383 references to MObjects (MOutOfMemory beyond), absent
// items allowed. It holds a reference to every object it stores, released when the item is
// removed, replaced or the array emptied or destroyed. A sorted array keeps its order: Add goes
// before equal items; positional writes remove the addressed items and add the new ones sorted.
// Negative indexes and counts raise MInvalidArgument; reading outside the array gives no item.
#pragma once

#include <vector>

#include "foundation/mobject.h"

namespace zelp {

class MArray : public MObject {
 public:
  static const MClass classMArray;
  static constexpr int kMaxCount = 16383;

  MArray() = default;
  MArray(const MArray&) = delete;  // Copy() says whether items are shared or cloned
  MArray& operator=(const MArray&) = delete;
  ~MArray() override;

  const MClass& GetClass() const override;
  std::string Dump() const override;
  bool IsValid() const override;
  bool IsEqual(const MObject& other) const override;  // also demands equal counts
  int Compare(const MObject& other) const override;   // item by item, then the count
  MRef<MObject> CreateNew() const override;

  // Array operations, in the order of the class's slots.
  // growBy < 0 keeps the current grow-by amount; new items are absent.
  virtual void SetSize(int count, int growBy = -1);
  virtual void FreeExtra();
  virtual void SetSorted(bool sorted, bool ascending = true, bool resortNow = true);
  // Items that compare equal end in the reverse of their old order.
  virtual void Sort();
  virtual void RemoveAt(int index, int count);
  virtual void RemoveAt(int index);
  // count references to one object, at the end or at its sorted position; returns the first index.
  virtual int InsertCopies(MObject* object, int count);
  virtual int Add(MObject* object);
  virtual void Append(const MArray& other);
  // The index of an equal item when there is one; otherwise adds the object.
  virtual int AddUnique(MObject* object);
  virtual void AppendUnique(const MArray& other);
  // Overwrites count items from index on, growing the array as needed.
  virtual void SetAt(int index, MObject* object, int count);
  virtual void SetAtGrow(int index, MObject* object);
  virtual void SetAt(int index, const MArray& other);
  // An index beyond the end first grows the array with absent items.
  virtual void InsertAt(int index, MObject* object, int count);
  virtual void InsertAt(int index, MObject* object);
  virtual void InsertAt(int index, const MArray& other);
  // Items start .. start+count-1 (cut at the end) in a new array of the same kind, order and
  // direction; deep clones each item, otherwise the new array shares them.
  virtual MRef<MArray> Copy(int start, int count, bool deep) const;
  // Index of the first item that is the object or equal to it, or -1. insertPosition (optional)
  // receives where the object would go: its sorted position, or the count.
  virtual int Find(const MObject* object, int* insertPosition = nullptr) const;

 protected:
  virtual void Reallocate(int capacity);
  virtual bool ElementsEqual(const MObject* a, const MObject* b) const;
  // Absent items sort before present ones; present ones by their Compare().
  virtual int CompareElements(const MObject* a, const MObject* b) const;

 public:
  int GetCount() const { return count_; }
  int GetCapacity() const { return capacity_; }
  int GetGrowBy() const { return growBy_; }
  bool IsSorted() const { return sorted_; }
  bool IsAscending() const { return ascending_; }
  MObject* GetAt(int index) const { return index >= 0 && index < count_ ? items_[index] : nullptr; }
  template <class T>
  T* GetAt(int index) const {
    return dynamic_cast<T*>(GetAt(index));
  }
  void RemoveAll() { RemoveAt(0, count_); }

  template <class T>
  int Add(const MRef<T>& object) {
    return Add(object.Get());
  }
  template <class T>
  int AddUnique(const MRef<T>& object) {
    return AddUnique(object.Get());
  }
  template <class T>
  void SetAtGrow(int index, const MRef<T>& object) {
    SetAtGrow(index, object.Get());
  }
  template <class T>
  void InsertAt(int index, const MRef<T>& object) {
    InsertAt(index, object.Get());
  }

 private:
  bool SortsBefore(const MObject* a, const MObject* b) const;
  void EnsureCapacity(int needed);
  // Opens count absent slots at index (index may lie beyond the end).
  void OpenGap(int index, int count);
  // Stores one object (adding its references) into slots that are already absent.
  void FillGap(int index, int count, MObject* object);
  int SortedPosition(const MObject* object) const;
  std::vector<MRef<MObject>> Snapshot() const;

  int count_ = 0;
  int capacity_ = 0;
  int growBy_ = 0;
  bool sorted_ = false;
  bool ascending_ = true;
  MObject** items_ = nullptr;
};

}  // namespace zelp
