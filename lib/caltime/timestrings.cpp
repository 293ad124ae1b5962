// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/timestrings.h"

#include <cstring>
#include <memory>
#include <span>

#include "caltime/caltimeerror.h"
#include "caltime/intlwatch.h"
#include "caltime/timestringstable.h"
#include "platform/asciicase.h"
#include "platform/dospath.h"
#include "platform/profile.h"

namespace zelp {

namespace {

// Keeps one process-wide state behind the free functions: a reference count, a lock count over the
// string table, and the Intl settings. The first AcquireTimeStrings starts the library and later
// ones look for changed settings; the last ReleaseTimeStrings takes the table and the watch away.
// Lookups go through LockedTable, which is empty while nothing is locked, so they find no entry
// outside an acquisition that keeps its lock.
struct Library {
  int references = 0;
  std::unique_ptr<IntlWatch> watch;  // stands where the hidden window "CalTimeWnd" was
  bool loaded = false;
  std::span<const uint8_t> resource;
  int lockCount = 0;
  const uint8_t* locked = nullptr;
  IntlSettings intl;
};

Library& State() {
  static Library library;
  return library;
}

std::span<const uint8_t> LockedTable() {
  Library& lib = State();
  return lib.locked ? lib.resource : std::span<const uint8_t>();
}

void Unlock() {
  Library& lib = State();
  // Stopping at zero matters because ReleaseTimeStrings also unlocks for references whose lock was
  // already given back on acquisition.
  if (lib.lockCount == 0) return;
  if (--lib.lockCount == 0) lib.locked = nullptr;
}

void StartLibrary() {
  Library& lib = State();
  GetWindowsDirectory();  // creates it, so that its directory can be watched
  // The watch comes before the first read; the other way round, a change between the two steps
  // would be missed.
  lib.watch = std::make_unique<IntlWatch>(ResolveProfilePath("WIN.INI"));
  ReadIntlSettings();
  lib.resource = FindTimeStringsResource();
  lib.loaded = !lib.resource.empty();
}

}  // namespace

void AcquireTimeStrings(bool keepLocked) {
  Library& lib = State();
  if (lib.references++ == 0) {
    StartLibrary();
  } else {
    CheckIntlChanged();
  }
  if (lib.loaded) {
    ++lib.lockCount;
    lib.locked = lib.resource.data();
  }
  if (!lib.locked || !TimeStringsHeaderValid(lib.resource)) {
    // Failure gives back the lock but not the reference, so the caller still owes a
    // ReleaseTimeStrings.
    if (lib.loaded) Unlock();
    ReportCalTimeError(kCalTimeInitFailure, 0);
    return;
  }
  if (!keepLocked) Unlock();
}

void ReleaseTimeStrings() {
  Library& lib = State();
  if (lib.references == 0) return;
  Unlock();
  if (--lib.references == 0) {
    // The settings in intl are not cleared and keep their last values until the next read.
    lib.loaded = false;
    lib.resource = {};
    lib.lockCount = 0;
    lib.locked = nullptr;
    lib.watch.reset();
  }
}

bool TimeStringsLocked() { return State().locked && TimeStringsHeaderValid(LockedTable()); }

std::optional<std::string_view> LockedTimeString(unsigned index) {
  if (!TimeStringsLocked()) return std::nullopt;
  return TimeStringEntry(LockedTable(), index);
}

int GetTimeString(char* out, unsigned room, unsigned index, bool mayCut) {
  // Refusing room 0 here keeps room - 1 below from wrapping round to a huge value.
  if (!out || room == 0) return 0;
  std::optional<std::string_view> text = LockedTimeString(index);
  if (!text) {
    out[0] = '\0';
    ReportCalTimeError(kCalTimeInternal, 0);
    return 0;
  }
  std::size_t n = text->size();
  if (n > room - 1) n = mayCut ? room - 1 : 0;
  std::memcpy(out, text->data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

void ReadIntlSettings() { State().intl = ReadIntlSettingsFromProfile(); }

const IntlSettings& CurrentIntlSettings() { return State().intl; }

bool OnIntlSettingsChange(const char* section) {
  if (section && !EqualsNoCaseAscii(section, "Intl")) return false;
  ReadIntlSettings();
  return true;
}

int IntlChangeFd() {
  const Library& lib = State();
  return lib.watch ? lib.watch->Fd() : -1;
}

bool CheckIntlChanged() {
  Library& lib = State();
  if (!lib.watch || !lib.watch->Changed()) return false;
  // Copied first, because the read overwrites intl. A change to WIN.INI that leaves these settings
  // equal returns false.
  IntlSettings before = lib.intl;
  ReadIntlSettings();
  return !(lib.intl == before);
}

}  // namespace zelp
