// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Typed settings records: one INI key each (file, section, key). A record holds its default until
// the first Get, reads the file once and keeps the value for its lifetime; every Set writes the
// key at once. A missing file or key reads as the default; every Set says whether the file took
// the value (false: the file could not be written, and the record holds the value all the same,
// so the caller reports it or puts it back). A record refers to the file's path string without
// owning it: the path must outlive it.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/mstring.h"

namespace zelp {

// Values read are cut to 254 characters, as the store's 255-character buffers allow.
constexpr int kIniValueBufferSize = 255;

// A value's leading decimal number as MIniLong reads it: after blanks, with a sign, held to the
// 32-bit range; 0 when there is none.
int32_t ParseLeadingLong(std::string_view text);

// What every key record has: the file it refers to, its section and key, and whether it has read
// or written its value yet.
class MIniKey {
 public:
  MIniKey(const MString& file, const MString& section, const MString& key)
      : file_(&file), section_(section), key_(key) {}
  MIniKey(MString&& file, const MString& section, const MString& key) = delete;

  const MString& GetFile() const { return *file_; }
  const MString& GetSection() const { return section_; }
  const MString& GetKey() const { return key_; }
  bool IsLoaded() const { return loaded_; }

 protected:
  MString ReadText(const char* defaultValue) const;
  [[nodiscard]] bool WriteText(const char* text);  // marks the record loaded

  bool loaded_ = false;

 private:
  const MString* file_;
  MString section_;
  MString key_;
};

class MIniInt : public MIniKey {
 public:
  MIniInt(const MString& file, const MString& section, const MString& key, int16_t defaultValue)
      : MIniKey(file, section, key), value_(defaultValue) {}
  MIniInt(MString&&, const MString&, const MString&, int16_t) = delete;
  int16_t Get();
  [[nodiscard]] bool Set(int16_t value);

 private:
  int16_t value_;
};

class MIniLong : public MIniKey {
 public:
  MIniLong(const MString& file, const MString& section, const MString& key, int32_t defaultValue)
      : MIniKey(file, section, key), value_(defaultValue) {}
  MIniLong(MString&&, const MString&, const MString&, int32_t) = delete;
  int32_t Get();
  [[nodiscard]] bool Set(int32_t value);

 private:
  int32_t value_;
};

// True for a value that starts with "Y", "1", "T" or "ON" in any case; written as "Yes" or "No".
class MIniBool : public MIniKey {
 public:
  MIniBool(const MString& file, const MString& section, const MString& key, bool defaultValue)
      : MIniKey(file, section, key), value_(defaultValue) {}
  MIniBool(MString&&, const MString&, const MString&, bool) = delete;
  bool Get();
  [[nodiscard]] bool Set(bool value);

 private:
  bool value_;
};

class MIniString : public MIniKey {
 public:
  MIniString(const MString& file, const MString& section, const MString& key,
             const MString& defaultValue = MString())
      : MIniKey(file, section, key), value_(defaultValue) {}
  MIniString(MString&&, const MString&, const MString&, const MString& = MString()) = delete;
  const MString& Get();
  [[nodiscard]] bool Set(const MString& value);
  int GetLength() { return Get().GetLength(); }

 private:
  MString value_;
};

}  // namespace zelp
