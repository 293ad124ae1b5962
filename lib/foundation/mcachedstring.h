// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MCachedString and the string-table cache: the 150 most recently used string-table entries, kept
// in an unsorted MArray in order of use (least recent first). A hit moves the entry to the end, a
// miss loads the entry (at most 254 characters) and appends it, dropping the first entry when the
// cache then holds more than 150. An entry that does not exist is never cached.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/mstring.h"

namespace zelp {

class MCachedString : public MObject {
 public:
  static const MClass classMCachedString;

  MCachedString() = default;
  MCachedString(uint16_t number, const MString& text) : number_(number), text_(text) {}

  const MClass& GetClass() const override;
  std::string Dump() const override;
  bool IsValid() const override { return text_.IsValid(); }
  int Compare(const MObject& other) const override;  // by string number
  MRef<MObject> CreateNew() const override;
  MRef<MObject> Clone() const override;  // a new entry with the same number and text

  uint16_t GetNumber() const { return number_; }
  const MString& GetText() const { return text_; }

 private:
  uint16_t number_ = 0;
  MString text_;
};

constexpr int kStringCacheSize = 150;

// Sets text to the entry's text and returns true; false, text unchanged, when there is no entry.
bool LoadCachedString(uint16_t number, MString& text);

// The numbers held, least recently used first (tests and diagnostics).
std::vector<uint16_t> CachedStringNumbers();
// Empties the cache, as program exit does (tests start from an empty cache).
void ClearStringCache();

}  // namespace zelp
