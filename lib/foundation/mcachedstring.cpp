// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/mcachedstring.h"

#include "foundation/marray.h"
#include "foundation/merrors.h"
#include "platform/stringtable.h"

namespace zelp {
namespace {

// Answers requests for string-table entries from a list of recently used ones, so that repeated
// requests skip the platform's table. A lookup walks the list; a hit and a fresh load both leave
// the entry last, so the longest unused one sits at index 0, where eviction takes it. The free
// functions that load, list and clear share the one array behind Cache().
MObject* CreateMCachedString() { return new MCachedString(); }

// The cache lives until program exit, when its entries are released.
MArray& Cache() {
  static MArray cache;
  return cache;
}

}  // namespace

const MClass MCachedString::classMCachedString{"MCachedString", sizeof(MCachedString),
                                               &CreateMCachedString, &MObject::classMObject};

const MClass& MCachedString::GetClass() const { return classMCachedString; }

std::string MCachedString::Dump() const {
  return MObject::Dump() + " #" + std::to_string(number_) + " \"" + std::string(text_.View()) +
         "\"";
}

int MCachedString::Compare(const MObject& other) const {
  const auto* entry = dynamic_cast<const MCachedString*>(&other);
  if (!entry) throw MInvalidArgument("MCachedString compared with another class");
  // Both numbers are 16-bit and widen to int first, so the subtraction cannot overflow: 3 against
  // 65535 gives -65532.
  return int(number_) - int(entry->number_);
}

MRef<MObject> MCachedString::CreateNew() const { return MakeRef<MCachedString>(); }

MRef<MObject> MCachedString::Clone() const { return MakeRef<MCachedString>(number_, text_); }

bool LoadCachedString(uint16_t number, MString& text) {
  MArray& cache = Cache();
  for (int i = 0; i < cache.GetCount(); ++i) {
    auto* entry = cache.GetAt<MCachedString>(i);
    if (entry && entry->GetNumber() == number) {
      // The array may hold the only reference, so RemoveAt could destroy the entry before Add
      // stores it again; this handle keeps it alive in between.
      MRef<MCachedString> held(entry);
      text = entry->GetText();
      cache.RemoveAt(i);
      cache.Add(held);
      return true;
    }
  }
  char buffer[255] = {};
  if (LoadString(number, buffer, sizeof buffer) <= 0) return false;
  auto entry = MakeRef<MCachedString>(number, MString(buffer));
  text = entry->GetText();
  cache.Add(entry);
  // A full cache briefly holds 151 entries, then index 0 goes; the new entry sits last and stays.
  if (cache.GetCount() > kStringCacheSize) cache.RemoveAt(0);
  return true;
}

std::vector<uint16_t> CachedStringNumbers() {
  std::vector<uint16_t> numbers;
  for (int i = 0; i < Cache().GetCount(); ++i) {
    if (auto* entry = Cache().GetAt<MCachedString>(i)) numbers.push_back(entry->GetNumber());
  }
  return numbers;
}

void ClearStringCache() { Cache().RemoveAll(); }

}  // namespace zelp
