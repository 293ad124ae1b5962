// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/timestringstable.h"

#include <array>

namespace zelp {

namespace {

using namespace std::string_view_literals;

// clang-format off
constexpr std::array<std::string_view, kTimeStringsCount> kTexts = {
    // 0..11 months, 12..23 their abbreviations
    "January"sv, "February"sv, "March"sv, "April"sv, "May"sv, "June"sv, "July"sv, "August"sv,
    "September"sv, "October"sv, "November"sv, "December"sv,
    "Jan"sv, "Feb"sv, "Mar"sv, "Apr"sv, "May"sv, "Jun"sv, "Jul"sv, "Aug"sv, "Sep"sv, "Oct"sv,
    "Nov"sv, "Dec"sv,
    // 24..30 weekdays, 31..37 their abbreviations
    "Sunday"sv, "Monday"sv, "Tuesday"sv, "Wednesday"sv, "Thursday"sv, "Friday"sv, "Saturday"sv,
    "Sun"sv, "Mon"sv, "Tue"sv, "Wed"sv, "Thu"sv, "Fri"sv, "Sat"sv,
    // 38 separator, 39..42 ordinal suffixes
    ","sv, "st"sv, "nd"sv, "rd"sv, "th"sv,
    // 43..61 words for relative dates and units
    "of"sv, "the"sv, "of the"sv, "last"sv, "the last"sv,
    "seconds"sv, "minutes"sv, "hours"sv, "days"sv, "weeks"sv, "months"sv, "years"sv,
    "second"sv, "minute"sv, "hour"sv, "day"sv, "week"sv, "month"sv, "year"sv,
    // 62..67 designators and default patterns
    "AM"sv, "PM"sv, "%h:%ln"sv, "%h:%ln:%ls"sv, "%m/%d/%y"sv, "%lM %d, %ly"sv,
    // 68..91 zones, 12 hours east of Greenwich to 11 hours west
    "GMT+12"sv, "GMT+11"sv, "GMT+10"sv, "GMT+9"sv, "GMT+8"sv, "GMT+7"sv, "GMT+6"sv, "GMT+5"sv,
    "GMT+4"sv, "GMT+3"sv, "GMT+2"sv, "GMT+1"sv, "GMT"sv,
    "GMT-1"sv, "GMT-2"sv, "GMT-3"sv, "Atlantic"sv, "Eastern"sv, "Central"sv, "Mountain"sv,
    "Pacific"sv, "Yukon"sv, "Hawaii"sv, "Bering"sv,
    // 92 the library's name, 93..110 the texts of error codes 0..17
    "Calendar Time Library"sv,
    "Invalid second parameter: %ld."sv,
    "Invalid minute parameter: %ld."sv,
    "Invalid hour parameter: %ld."sv,
    "Invalid day parameter: %ld."sv,
    "Invalid week parameter: %ld."sv,
    "Invalid month parameter: %ld."sv,
    "Invalid year parameter: %ld."sv,
    "Invalid weekday parameter: %ld."sv,
    "Invalid time zone parameter: %ld."sv,
    "Invalid time unit parameter: %ld."sv,
    "Invalid format directive: %%%c."sv,
    "Invalid pointer parameter: %p."sv,
    "Format buffer overflow after %ld characters."sv,
    "Conflicting target date added to RelTime object %p."sv,
    "The value %ld overflowed week or day count when adding two RelTime objects."sv,
    "Assertion failure in Calendar Time Library:\n\r%.*s"sv,
    "Internal error in Calendar Time Library: %ld."sv,
    "Failure to initialize Calendar Time Library."sv,
};
// clang-format on

constexpr void PutWord(std::array<uint8_t, kTimeStringsSize>& bytes, std::size_t at,
                       std::size_t v) {
  // The low byte goes first, so 0x7FFF is stored as FF 7F. Values must fit in 16 bits; higher bits
  // would be dropped.
  bytes[at] = static_cast<uint8_t>(v & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// Lays out the header, the entry list and the texts in one pass. "January" gets length 7 and
// offset 0 and fills bytes 448 to 454; "February" then gets length 8 and offset 7 and starts at
// byte 455.
constexpr std::array<uint8_t, kTimeStringsSize> BuildTable() {
  // Zeroing the array gives the seven unused bytes at the end, 1593 to 1599, a fixed value.
  std::array<uint8_t, kTimeStringsSize> bytes{};
  PutWord(bytes, 0, kTimeStringsSignature);
  PutWord(bytes, 2, kTimeStringsCount);
  std::size_t textOffset = 0;
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    PutWord(bytes, 4 + i * 4, kTexts[i].size());
    PutWord(bytes, 6 + i * 4, textOffset);
    // The offset advances with each character, so after the loop it is already the offset of the
    // next entry.
    for (char c : kTexts[i]) bytes[kTimeStringsTextArea + textOffset++] = static_cast<uint8_t>(c);
  }
  return bytes;
}

constexpr std::size_t UsedBytes() {
  std::size_t used = kTimeStringsTextArea;
  for (std::string_view text : kTexts) used += text.size();
  return used;
}

// A changed text that alters the total length stops the build until kTimeStringsUsed is adjusted.
// An exchange of equal length passes unnoticed.
static_assert(UsedBytes() == kTimeStringsUsed, "TimeStrings uses 1,593 of its 1,600 bytes");

constexpr std::array<uint8_t, kTimeStringsSize> kTable = BuildTable();

// Has three states: nullopt means no override, an empty span means a missing resource, and other
// spans are used as the table. Only the span is stored, not the bytes.
std::optional<std::span<const uint8_t>>& Override() {
  static std::optional<std::span<const uint8_t>> bytes;
  return bytes;
}

// Does no bounds check; the caller must make sure that at + 1 lies inside the table.
unsigned Word(std::span<const uint8_t> table, std::size_t at) {
  return table[at] | (unsigned{table[at + 1]} << 8);
}

}  // namespace

std::span<const std::string_view> TimeStringTexts() { return kTexts; }

std::span<const uint8_t> BuiltInTimeStrings() { return kTable; }

std::span<const uint8_t> FindTimeStringsResource() {
  // Tests whether an override is set, not whether it has bytes, so an empty one is returned as it
  // is and does not fall back to the built-in table.
  return Override() ? *Override() : BuiltInTimeStrings();
}

// A library that is already started keeps the span it found at its first acquisition, so new bytes
// count only after the last release and a fresh start.
void OverrideTimeStringsResource(std::optional<std::span<const uint8_t>> bytes) {
  Override() = bytes;
}

bool TimeStringsHeaderValid(std::span<const uint8_t> table) {
  // The size test must come first, since Word would otherwise read past a table shorter than 4
  // bytes.
  return table.size() >= 4 && Word(table, 0) == kTimeStringsSignature &&
         Word(table, 2) == kTimeStringsCount;
}

std::optional<std::string_view> TimeStringEntry(std::span<const uint8_t> table, unsigned index) {
  std::size_t entry = 4 + std::size_t{index} * 4;
  // Checks that the entry's own four bytes are present before they are read: entry 50 starts at
  // byte 204 and needs a table of at least 208.
  if (index >= kTimeStringsCount || table.size() < entry + 4) return std::nullopt;
  std::size_t length = Word(table, entry);
  std::size_t start = kTimeStringsTextArea + Word(table, entry + 2);
  // Testing start first keeps the subtraction from wrapping. In the full table "June" starts at
  // 448 + 28 = 476, leaving 1124 bytes, so a damaged length of 32767 is refused.
  if (start > table.size() || length > table.size() - start) return std::nullopt;
  // The view points into the table and has no terminator after it, so callers must use its size
  // and not outlive the bytes.
  return std::string_view(reinterpret_cast<const char*>(table.data() + start), length);
}

}  // namespace zelp
