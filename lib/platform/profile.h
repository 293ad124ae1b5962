// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Private-profile (INI) files with the rules of Windows 3.1: sections and keys matched without
// regard to case, key lists as NUL-separated names ending in an extra NUL, results that count the
// characters copied into the caller's buffer, a null key deleting a section and a null value
// deleting a key. A bare file name means the file in the Windows directory; WIN.INI is the profile
// of GetProfileString; an empty name is no file. A file is parsed once per change on disk, and a
// read of an unchanged file makes no system call: a change through these functions, in any process,
// is seen at once, one made by other means once the directory watcher has counted it
// (TakeInDirectoryChanges in platform/directorychanges.h takes it in at once). Every write holds
// the lock of a lock file beside the file (".name.lock") across the read, the change and the
// replacement, so writers of several processes never lose each other's changes, and replaces the
// file atomically (temporary file and rename), so a crash leaves the old or the new file, whole. A
// file without write permission is never written. Its line ends and a UTF-8 byte-order mark are
// kept. Failures are silent, as the callers expect: a missing or unreadable file reads as empty.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zelp {

// key == nullptr: the section's key names. section == nullptr: the file's section names.
// Returns the number of characters copied, not counting the final NUL (size - 1 for a cut value,
// size - 2 for a cut list).
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* file);

// The value's leading decimal number, the default when the key is missing or its value empty.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);

// key == nullptr removes the section, value == nullptr removes the key. Returns false when the
// file could not be written.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);

// WritePrivateProfileString for a value whose loss in a crash costs nothing (a window position):
// kept in memory (reads see it at once) and written with the file's next write or by
// FlushProfileWrites, which the scheduler is asked to arrange; without a scheduler, at once.
// A value the file already holds changes nothing and asks for no write.
bool WritePrivateProfileStringBehind(const char* section, const char* key, const char* value,
                                     const char* file);

// Writes every value kept behind; false when a file could not be written (those values are lost).
bool FlushProfileWrites();

// Called after a value was kept behind, so that the caller arranges a FlushProfileWrites soon
// (an idle timer) and at exit. nullptr: no scheduler; what was kept is written now.
void SetProfileWriteBehindScheduler(std::function<void()> schedule);

// Removes the section and writes these keys, in this order, as the section anew (at the end of
// the file), in one atomic write: what removing it and writing each key would do, without
// rewriting the file once per key. An empty list just removes the section. False when a name is
// not valid or the file could not be written; the file is then unchanged.
bool ReplacePrivateProfileSection(const char* section,
                                  const std::vector<std::pair<std::string, std::string>>& keys,
                                  const char* file);

// Sets each of these keys of the section (added where missing, every other key of the file kept),
// in one atomic write: a failure leaves the file as it was, never some of the keys new. False
// when a name is not valid or the file could not be written.
bool WritePrivateProfileKeys(const char* section,
                             const std::vector<std::pair<std::string, std::string>>& keys,
                             const char* file);

// Keys of one section, for a write that spans several.
struct ProfileSectionKeys {
  std::string section;
  std::vector<std::pair<std::string, std::string>> keys;
};

// The same for keys of several sections, still in one atomic write: every key of every section
// is new, or (a name not valid, the file not written) none is.
bool WritePrivateProfileKeys(const std::vector<ProfileSectionKeys>& sections, const char* file);

// The same on WIN.INI.
int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size);
int GetProfileInt(const char* section, const char* key, int defaultValue);
bool WriteProfileString(const char* section, const char* key, const char* value);

// Host path of a profile file name as the functions above resolve it (bare name -> Windows dir).
std::string ResolveProfilePath(const char* file);

}  // namespace zelp
