// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MString: a counted byte text of at most 32765 characters (MOutOfMemory beyond), never without
// text: an empty string points at one shared empty text. Positions count from 0. Order is byte by
// byte as unsigned values over the text and its final NUL, so a prefix sorts first. Strings load
// string-table entries by number through the cache of the 150 most recently used (mcachedstring.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/mobject.h"

namespace zelp {

// Tags a string-table number for the loading constructor.
enum class MStringId : uint16_t {};

class MString : public MObject {
 public:
  static const MClass classMString;
  static constexpr int kMaxLength = 32765;

  MString() = default;
  MString(const char* text);  // nullptr is the empty string
  MString(std::string_view text);
  MString(const MString& other);
  MString(MString&& other) noexcept;
  MString(char ch, int count);         // count copies of one character
  explicit MString(MStringId number);  // the string-table entry, empty when there is none
  MString& operator=(const MString& other);
  MString& operator=(MString&& other) noexcept;
  ~MString() override;

  const MClass& GetClass() const override;
  std::string Dump() const override;
  bool IsValid() const override;
  bool IsEqual(const MObject& other) const override;  // also demands equal lengths
  int Compare(const MObject& other) const override;   // other must be an MString
  MRef<MObject> CreateNew() const override;
  MRef<MObject> Clone() const override;  // a new string with the same text

  int GetLength() const { return length_; }
  bool IsEmpty() const { return length_ == 0; }
  const char* GetText() const { return text_; }
  std::string_view View() const { return {text_, static_cast<std::size_t>(length_)}; }

  MString& Append(std::string_view text);
  MString& Append(const char* text) { return Append(std::string_view(text ? text : "")); }
  MString& Append(const MString& text) { return Append(text.View()); }
  MString& Append(char ch) { return Append(std::string_view(&ch, 1)); }
  MString& operator+=(std::string_view text) { return Append(text); }
  MString& operator+=(char ch) { return Append(ch); }

  // Clamped: a count beyond the length means all, a negative one means none.
  MString Left(int count) const;
  MString Right(int count) const;
  MString Mid(int start) const;
  // Empty when start or count is negative or start is not below the length.
  MString Mid(int start, int count) const;

  // Position of the first occurrence at or after start, or -1 (always -1 for an empty text or
  // search text). A negative start raises MInvalidArgument.
  int Find(std::string_view text, int start = 0) const;
  int FindChar(char ch, int start = 0) const;

  bool ReplaceFirst(std::string_view search, std::string_view replacement);
  // With rescan the search restarts at each replacement, so replacing "\"\"" by "\"" reduces any
  // run of quotes to one. A rescan whose replacement holds the search text could never end and
  // raises MInvalidArgument.
  int ReplaceAll(std::string_view search, std::string_view replacement, bool rescan);

  MString& TrimLeft(char ch = ' ');
  MString& TrimRight(char ch = ' ');

  // The entry's text (at most 254 characters); false, and the string unchanged, when the table
  // has no such entry.
  bool LoadFromResource(uint16_t number);

  // Direct comparison of texts, the order Compare() gives.
  static int CompareTexts(std::string_view a, std::string_view b);

  // Found only next to an MString (argument-dependent lookup), so plain texts keep their own.
  friend MString operator+(const MString& a, std::string_view b) { return MString(a).Append(b); }
  friend MString operator+(std::string_view a, const MString& b) { return MString(a).Append(b); }
  friend MString operator+(const MString& a, const MString& b) { return MString(a).Append(b); }
  friend MString operator+(const MString& a, const char* b) { return MString(a).Append(b); }
  friend MString operator+(const char* a, const MString& b) { return MString(a).Append(b); }
  friend MString operator+(const MString& a, char b) { return MString(a).Append(b); }
  friend bool operator==(const MString& a, const MString& b) { return a.View() == b.View(); }
  friend bool operator==(const MString& a, std::string_view b) { return a.View() == b; }
  friend bool operator==(const MString& a, const char* b) {
    return a.View() == std::string_view(b ? b : "");
  }

 private:
  void Assign(std::string_view text);
  void Reserve(int length);  // room for length characters, keeping the text
  void FreeText();
  void Splice(int pos, int removed, std::string_view inserted);  // keeps the text on failure

  char* text_ = const_cast<char*>(kEmptyText);
  int16_t length_ = 0;
  int16_t capacity_ = 0;  // 0: text_ is the shared empty text
  static const char kEmptyText[1];
};

// String-table entry number as text, empty when there is none: for messages put together as
// std::string.
std::string TableText(unsigned number);

}  // namespace zelp
