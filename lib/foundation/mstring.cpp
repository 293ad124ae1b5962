// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/mstring.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/mcachedstring.h"
#include "foundation/merrors.h"

namespace zelp {
namespace {

// Implements a counted, NUL-terminated text value over a heap buffer that grows on demand. A
// capacity of 0 means text_ points at the shared kEmptyText, which must be neither written nor
// deleted, so code that does either has to rule that state out. Copying, assigning and splicing
// end in Append, which asks Reserve for room before it writes. Substrings come back as new
// strings, while replacing and trimming change the text in place. Table text comes through the
// string cache.
MObject* CreateMString() { return new MString(); }

bool Overlaps(std::string_view part, const char* buffer, int capacity) {
  return capacity > 0 && part.data() >= buffer && part.data() <= buffer + capacity;
}

}  // namespace

const char MString::kEmptyText[1] = {'\0'};
const MClass MString::classMString{"MString", sizeof(MString), &CreateMString,
                                   &MObject::classMObject};

MString::MString(const char* text) { Assign(text ? std::string_view(text) : std::string_view()); }

MString::MString(std::string_view text) { Assign(text); }

MString::MString(const MString& other) : MObject(other) { Assign(other.View()); }

MString::MString(MString&& other) noexcept
    : MObject(other), text_(other.text_), length_(other.length_), capacity_(other.capacity_) {
  // The source goes back to the shared empty text; otherwise both destructors would delete the
  // same buffer.
  other.text_ = const_cast<char*>(kEmptyText);
  other.length_ = 0;
  other.capacity_ = 0;
}

MString::MString(char ch, int count) {
  if (count < 0) throw MInvalidArgument("negative character count");
  Reserve(count);
  std::memset(text_, static_cast<unsigned char>(ch), static_cast<std::size_t>(count));
  length_ = static_cast<int16_t>(count);
  // With a count of 0 Reserve allocates nothing and text_ is still the shared constant, so no
  // terminator is written.
  if (capacity_ > 0) text_[length_] = '\0';
}

MString::MString(MStringId number) { LoadFromResource(static_cast<uint16_t>(number)); }

MString& MString::operator=(const MString& other) {
  if (this != &other) Assign(other.View());
  return *this;
}

MString& MString::operator=(MString&& other) noexcept {
  if (this != &other) {
    FreeText();
    std::swap(text_, other.text_);
    std::swap(length_, other.length_);
    std::swap(capacity_, other.capacity_);
  }
  return *this;
}

MString::~MString() { FreeText(); }

const MClass& MString::GetClass() const { return classMString; }

std::string MString::Dump() const { return MObject::Dump() + " \"" + std::string(View()) + "\""; }

bool MString::IsValid() const {
  if (capacity_ == 0) return text_ == kEmptyText && length_ == 0;
  return length_ >= 0 && length_ <= capacity_ && text_[length_] == '\0';
}

bool MString::IsEqual(const MObject& other) const {
  // Compare reads a NUL past the end of the shorter text, so "a" and "a" followed by a NUL
  // character compare as 0; the length test tells them apart.
  return &other.GetClass() == &GetClass() &&
         static_cast<const MString&>(other).length_ == length_ && Compare(other) == 0;
}

int MString::Compare(const MObject& other) const {
  const auto* text = dynamic_cast<const MString*>(&other);
  if (!text) throw MInvalidArgument("MString compared with another class");
  return CompareTexts(View(), text->View());
}

int MString::CompareTexts(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  // Bytes are ordered as unsigned values here and below: "ab" against "abc" ties over two bytes,
  // then gives 0 - 99 = -99.
  if (int result = std::memcmp(a.data(), b.data(), common)) return result;
  // The byte after the common part, the final NUL for the shorter text, decides.
  const unsigned char ca = common < a.size() ? static_cast<unsigned char>(a[common]) : 0;
  const unsigned char cb = common < b.size() ? static_cast<unsigned char>(b[common]) : 0;
  return int(ca) - int(cb);
}

MRef<MObject> MString::CreateNew() const { return MakeRef<MString>(); }

MRef<MObject> MString::Clone() const { return MakeRef<MString>(*this); }

void MString::FreeText() {
  if (capacity_ > 0) delete[] text_;
  text_ = const_cast<char*>(kEmptyText);
  length_ = 0;
  capacity_ = 0;
}

void MString::Reserve(int length) {
  if (length > kMaxLength) throw MOutOfMemory("string longer than 32765 characters");
  if (length <= capacity_) return;
  // Doubling saves reallocations when text is appended in small pieces: at capacity 20, a need of
  // 21 gives 40 and a need of 100 gives 100. kMaxLength caps the result.
  const int capacity = std::max(length, std::min(2 * int(capacity_), kMaxLength));
  char* text = new (std::nothrow) char[static_cast<std::size_t>(capacity) + 1];
  if (!text) throw MOutOfMemory();
  // The extra byte carries the NUL. The old buffer is deleted only once the new one exists, so a
  // failed allocation leaves the string as it was.
  std::memcpy(text, text_, static_cast<std::size_t>(length_) + 1);
  if (capacity_ > 0) delete[] text_;
  text_ = text;
  capacity_ = static_cast<int16_t>(capacity);
}

void MString::Assign(std::string_view text) {
  length_ = 0;
  if (capacity_ > 0) text_[0] = '\0';
  Append(text);
}

MString& MString::Append(std::string_view text) {
  if (text.empty()) return *this;
  // Reserve may delete the buffer that text points into, so such text is copied first; the
  // temporary lives until the inner call returns.
  if (Overlaps(text, text_, capacity_)) return Append(std::string(text));
  const long total = long(length_) + long(text.size());
  if (total > kMaxLength) throw MOutOfMemory("string longer than 32765 characters");
  Reserve(static_cast<int>(total));
  std::memcpy(text_ + length_, text.data(), text.size());
  length_ = static_cast<int16_t>(total);
  text_[length_] = '\0';
  return *this;
}

MString MString::Left(int count) const {
  if (count < 0) return MString();
  return MString(View().substr(0, static_cast<std::size_t>(std::min(count, int(length_)))));
}

MString MString::Right(int count) const {
  if (count < 0) return MString();
  const int n = std::min(count, int(length_));
  return MString(View().substr(static_cast<std::size_t>(length_ - n)));
}

MString MString::Mid(int start) const {
  if (start < 0) return MString();
  return Mid(start, length_ - start);
}

MString MString::Mid(int start, int count) const {
  // substr throws for a start beyond the end, hence the test; a count that runs past the end is
  // cut by substr itself.
  if (start < 0 || count < 0 || start >= length_) return MString();
  return MString(View().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

int MString::Find(std::string_view text, int start) const {
  if (start < 0) throw MInvalidArgument("negative start position");
  // An empty search text counts as not found, although string_view::find would report a match at
  // start. ReplaceFirst relies on this to refuse an empty search.
  if (length_ == 0 || text.empty() || start >= length_) return -1;
  const std::size_t pos = View().find(text, static_cast<std::size_t>(start));
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

int MString::FindChar(char ch, int start) const { return Find(std::string_view(&ch, 1), start); }

bool MString::ReplaceFirst(std::string_view search, std::string_view replacement) {
  const int pos = Find(search, 0);
  if (pos < 0) return false;
  Splice(pos, static_cast<int>(search.size()), replacement);
  return true;
}

int MString::ReplaceAll(std::string_view search, std::string_view replacement, bool rescan) {
  if (search.empty()) return 0;
  // Rescanning resumes at the replacement itself, so turning "a" into "aa" would match again each
  // round until the length limit stopped it.
  if (rescan && replacement.find(search) != std::string_view::npos) {
    throw MInvalidArgument("rescanning replacement contains the search text");
  }
  const std::string what(search), with(replacement);  // may have pointed into this string
  int replaced = 0;
  for (int pos = Find(what, 0); pos >= 0;) {
    Splice(pos, static_cast<int>(what.size()), with);
    ++replaced;
    // Replacing "aa" by "a" in "aaa" with rescan gives "a" after two replacements; without it the
    // search goes on behind the inserted text and ends with "aa" after one.
    pos = Find(what, rescan ? pos : pos + static_cast<int>(with.size()));
  }
  return replaced;
}

void MString::Splice(int pos, int removed, std::string_view inserted) {
  const long total = long(length_) - removed + long(inserted.size());
  if (total > kMaxLength) throw MOutOfMemory("string longer than 32765 characters");
  // The copy is needed because inserted may point into this string's buffer, which changes below.
  // In "hello", replacing 3 characters at 1 with "XY" makes the tail "XYo", which follows the kept
  // "h" to give "hXYo".
  const std::string tail = std::string(inserted) + std::string(View().substr(pos + removed));
  Reserve(static_cast<int>(total));  // before any change, so a failure leaves the text whole
  if (capacity_ == 0) return;        // empty before and after
  length_ = static_cast<int16_t>(pos);
  text_[length_] = '\0';
  Append(tail);
}

MString& MString::TrimLeft(char ch) {
  int n = 0;
  while (n < length_ && text_[n] == ch) ++n;
  if (n > 0) {
    std::memmove(text_, text_ + n, static_cast<std::size_t>(length_ - n) + 1);
    length_ = static_cast<int16_t>(length_ - n);
  }
  return *this;
}

MString& MString::TrimRight(char ch) {
  int n = length_;
  while (n > 0 && text_[n - 1] == ch) --n;
  if (n < length_) {
    length_ = static_cast<int16_t>(n);
    text_[length_] = '\0';
  }
  return *this;
}

bool MString::LoadFromResource(uint16_t number) { return LoadCachedString(number, *this); }

// A number without an entry yields an empty string, because the constructor drops the result of
// LoadFromResource.
std::string TableText(unsigned number) {
  return std::string(MString(MStringId{static_cast<uint16_t>(number)}).View());
}

}  // namespace zelp
