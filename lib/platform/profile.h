// Private-profile (INI) files with the rules of Windows 3.1: sections and keys matched without
// regard to case, key lists as NUL-separated names ending in an extra NUL, results that count the
// characters copied into the caller's buffer, a null key deleting a section and a null value
// deleting a key. A bare file name means the file in the Windows directory; WIN.INI is the
// profile of GetProfileString. A file is parsed once per change on disk, and every write replaces
// it atomically (temporary file and rename), so a crash leaves the old or the new file, whole.
// Failures are silent, as the callers expect: a missing or unreadable file reads as empty.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zelp {

// key == nullptr: the section's key names. section == nullptr: the file's section names.
// Returns the number of characters copied, not counting the final NUL (size - 1 for a cut value,
// size - 2 for a cut list).
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* file);

// The value's leading decimal number, the default when the key is missing.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);

// key == nullptr removes the section, value == nullptr removes the key. Returns false when the
// file could not be written.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);

// Removes the section and writes these keys, in this order, as the section anew (at the end of
// the file), in one atomic write: what removing it and writing each key would do, without
// rewriting the file once per key. An empty list just removes the section. False when a name is
// not valid or the file could not be written; the file is then unchanged.
bool ReplacePrivateProfileSection(const char* section,
                                  const std::vector<std::pair<std::string, std::string>>& keys,
                                  const char* file);

// The same on WIN.INI.
int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size);
int GetProfileInt(const char* section, const char* key, int defaultValue);
bool WriteProfileString(const char* section, const char* key, const char* value);

// Host path of a profile file name as the functions above resolve it (bare name -> Windows dir).
std::string ResolveProfilePath(const char* file);

}  // namespace zelp
