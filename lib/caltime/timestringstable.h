// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The "TimeStrings" resource (type "TimeStrings", identifier 1): month and weekday names, ordinal
// suffixes, zone names and the library's message texts, in the byte layout the program carries:
// signature 0x7FFF, 111 entries of (length, offset into the text area), then the texts back to
// back without terminators; 1,600 bytes of which 1,593 are used. The bytes are built at compile
// time and bound into the program; a test may put other bytes in their place.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zelp {

constexpr uint16_t kTimeStringsSignature = 0x7FFF;
constexpr uint16_t kTimeStringsCount = 111;
constexpr std::size_t kTimeStringsTextArea = 4 + kTimeStringsCount * 4;  // 448
constexpr std::size_t kTimeStringsUsed = 1593;
constexpr std::size_t kTimeStringsSize = 1600;

// Entries the formatter names.
constexpr unsigned kTimeStringMonth = 0;          // "January" .. "December"
constexpr unsigned kTimeStringMonthShort = 12;    // "Jan" .. "Dec"
constexpr unsigned kTimeStringWeekday = 24;       // "Sunday" .. "Saturday"
constexpr unsigned kTimeStringWeekdayShort = 31;  // "Sun" .. "Sat"
constexpr unsigned kTimeStringOrdinal = 39;       // "st", "nd", "rd", "th"
constexpr unsigned kTimeStringZoneGmt = 80;       // "GMT"; zone z is entry 80 + z for -12..11

// The texts in index order, as the table holds them.
std::span<const std::string_view> TimeStringTexts();

// The bytes bound into the program.
std::span<const uint8_t> BuiltInTimeStrings();

// FindResource("TimeStrings", 1): the bytes in force; empty when the resource is missing.
std::span<const uint8_t> FindTimeStringsResource();

// Puts other bytes (the caller keeps them alive), or an empty span for a missing resource, in
// place of the built-in table; nullopt puts the built-in table back.
void OverrideTimeStringsResource(std::optional<std::span<const uint8_t>> bytes);

// True when the first two words are the signature and the entry count.
bool TimeStringsHeaderValid(std::span<const uint8_t> table);

// Entry index of a table whose header is valid; nothing when the index is past the count or the
// entry points outside the table's bytes (a damaged table).
std::optional<std::string_view> TimeStringEntry(std::span<const uint8_t> table, unsigned index);

}  // namespace zelp
