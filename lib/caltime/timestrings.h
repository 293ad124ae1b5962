// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar time library's one shared state: a reference count over the TimeStrings table,
// the [intl] settings of WIN.INI and the watch that tells when those settings change. The first
// acquisition starts the watch, reads the settings and loads the table; the last release drops
// them. The program holds one reference for its whole run (TimeStringsReference); Format takes
// its own around its work, with the table locked. Single thread only, as the window thread is.
#pragma once

#include <optional>
#include <string_view>

#include "caltime/intlsettings.h"

namespace zelp {

// keepLocked: leave the table locked until the matching ReleaseTimeStrings (Format does). A table
// that is missing or whose header is damaged reports error 17 and is not available.
void AcquireTimeStrings(bool keepLocked);
void ReleaseTimeStrings();

// True while a valid table is locked.
bool TimeStringsLocked();
// Entry index of the locked table; nothing without one, past the table or for a damaged entry.
std::optional<std::string_view> LockedTimeString(unsigned index);

// Copies entry index, cut to room - 1 characters (nothing when !mayCut and the text is longer),
// and terminates it. Without a locked table, for an index past the table or a damaged entry: out
// becomes "" and error 16 is reported. Returns the number of characters copied.
int GetTimeString(char* out, unsigned room, unsigned index, bool mayCut);

// Reads section "Intl" of WIN.INI into the library's settings.
void ReadIntlSettings();
// The settings in force (those of the last read).
const IntlSettings& CurrentIntlSettings();

// The settings-change announcement (WM_WININICHANGE): a null section or "intl" in any case makes
// the library read its settings again. Returns true when it did.
bool OnIntlSettingsChange(const char* section);

// Descriptor an event loop polls for readability while the library is acquired; -1 when there is
// none (library not acquired, or no inotify: changes are then found by time stamp on each use).
int IntlChangeFd();
// Looks whether WIN.INI changed, reads the settings again if so, and returns true when the
// settings in force differ from before. Also done on every acquisition, so a program that polls
// nothing still formats with the new settings.
bool CheckIntlChanged();

// The program's start-up reference: acquires without keeping the table locked, releases at the end.
class TimeStringsReference {
 public:
  TimeStringsReference() { AcquireTimeStrings(false); }
  ~TimeStringsReference() { ReleaseTimeStrings(); }
  TimeStringsReference(const TimeStringsReference&) = delete;
  TimeStringsReference& operator=(const TimeStringsReference&) = delete;
};

}  // namespace zelp
