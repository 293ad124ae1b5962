// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/version/versionrecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/asciicase.h"
#include "platform/version/elfsection.h"

namespace zelp {
namespace {

// Finds, checks and decodes version records, and answers path lookups on the result.
// ReadVersionRecord first makes sure the file opens, then takes the record from its ELF section,
// and scans the file's bytes only when that section is not found. Both ways end in
// DecodeVersionRecord, which checks sizes before the helpers touch the bytes: GetLe and
// DecodeFixed do no bounds checks of their own. A record is returned only after every check has
// passed, and VersionRecord's accessors rely on that.
uint32_t GetLe(std::span<const unsigned char> b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(b[at + i]) << (8 * i);
  return v;
}

// Needs 52 readable bytes from `at`, read as 13 little-endian words in stored order. Each version
// takes two words, the more significant one first.
FixedFileInfo DecodeFixed(std::span<const unsigned char> b, size_t at) {
  uint32_t v[13];
  for (int i = 0; i < 13; ++i) v[i] = GetLe(b, at + 4 * i, 4);
  FixedFileInfo f;
  f.signature = v[0];
  f.strucVersion = v[1];
  f.fileVersion = FileVersion::FromMsLs(v[2], v[3]);
  f.productVersion = FileVersion::FromMsLs(v[4], v[5]);
  f.fileFlagsMask = v[6];
  f.fileFlags = v[7];
  f.fileOS = v[8];
  f.fileType = v[9];
  f.fileSubtype = v[10];
  f.fileDateMs = v[11];
  f.fileDateLs = v[12];
  return f;
}

// Reads one NUL-terminated text at `at` inside the table; false when the NUL is missing.
bool TakeText(std::span<const unsigned char> table, size_t& at, std::string& out) {
  // The search stays inside the table, so a missing NUL cannot lead into the padding or the bytes
  // after the record. With `at` at the table's end the range is empty and the call fails, leaving
  // `at` and `out` unchanged.
  auto end = std::find(table.begin() + at, table.end(), 0);
  if (end == table.end()) return false;
  out.assign(table.begin() + at, end);
  at = size_t(end - table.begin()) + 1;
  return true;
}

// A zero byte where a key should start ends the table, so an empty value is kept but an empty key
// cannot occur. In a 58-byte table whose pairs fill offsets 0 to 56, the loop stops at 57 on the
// closing NUL. Pairs added before a failure stay in r, which the caller then drops.
bool DecodeStrings(std::span<const unsigned char> table, VersionRecord& r) {
  size_t at = 0;
  while (at < table.size() && table[at] != 0) {
    std::string key, value;
    if (!TakeText(table, at, key) || !TakeText(table, at, value)) return false;
    r.strings.emplace_back(std::move(key), std::move(value));
  }
  return at < table.size();  // the table ends with its own NUL
}

// 256 MiB. The limit is tested before each read, so the data can exceed it by part of one 64 KiB
// chunk.
constexpr size_t kMaxScanBytes = size_t(256) << 20;

// A magic followed by the header's format and fixed-block length (or cut off before them): the
// start of a record. Any program that reads records holds the bare magic among its constants,
// which is no record and no damage.
bool LooksLikeRecordStart(std::span<const unsigned char> rest) {
  // Also keeps the two reads below within bounds.
  if (rest.size() < 16) return true;
  return GetLe(rest, 12, 2) == kVersionFormat && GetLe(rest, 14, 2) == kFixedInfoBytes;
}

// Every place in the file that starts with the magic, decoded in turn: the first valid record wins.
std::optional<VersionRecord> ScanForRecord(const std::string& hostPath, bool& sawRecordStart) {
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<unsigned char> data;
  std::vector<unsigned char> chunk(1 << 16);
  ssize_t n;
  // End of file and a read error both end the loop; whatever was read by then is still searched.
  while (data.size() < kMaxScanBytes && (n = ::read(fd, chunk.data(), chunk.size())) > 0) {
    data.insert(data.end(), chunk.begin(), chunk.begin() + n);
  }
  ::close(fd);
  const auto* magic = reinterpret_cast<const unsigned char*>(kVersionMagic);
  auto it = data.begin();
  while ((it = std::search(it, data.end(), magic, magic + sizeof kVersionMagic)) != data.end()) {
    std::span<const unsigned char> rest(&*it, size_t(data.end() - it));
    // The span reaches to the end of the data because the length is not known until the header is
    // decoded.
    if (auto record = DecodeVersionRecord(rest)) return record;
    // Set but never cleared here, so one broken record start is remembered while the search goes
    // on to later matches.
    if (LooksLikeRecordStart(rest)) sawRecordStart = true;
    // Moves on by one byte and not by the record's stated length, which cannot be relied on after
    // a failed decode.
    ++it;
  }
  return std::nullopt;
}

// Opens the file only to tell CannotOpen from NoRecord; ScanForRecord returns nothing in both
// cases.
bool CanRead(const std::string& hostPath) {
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

// Needs the eight hex digits that DecodeVersionRecord has checked; on a default-constructed record
// with an empty translation, std::stoul throws. "040904E4" gives "0409", which is 0x0409.
uint16_t VersionRecord::Language() const {
  return uint16_t(std::stoul(translation.substr(0, 4), nullptr, 16));
}

uint16_t VersionRecord::CodePage() const {
  return uint16_t(std::stoul(translation.substr(4, 4), nullptr, 16));
}

// With duplicate keys the first one declared wins. The pointer refers into strings, so it is valid
// only while the record lives and its strings are unchanged.
const std::string* VersionRecord::Find(std::string_view key) const {
  for (const auto& [k, v] : strings) {
    if (EqualsNoCaseAscii(k, key)) return &v;
  }
  return nullptr;
}

std::optional<VersionRecord> DecodeVersionRecord(std::span<const unsigned char> bytes) {
  // The size test comes first: it covers the memcmp and the reads at fixed offsets below, which
  // all lie within the first 80 bytes.
  if (bytes.size() < kVersionHeaderBytes || std::memcmp(bytes.data(), kVersionMagic, 8) != 0) {
    return std::nullopt;
  }
  uint32_t total = GetLe(bytes, 8, 4);
  // Bytes beyond the stated length are allowed, as the scan passes everything up to the end of the
  // file; a length larger than the span means the record was cut.
  if (total < kVersionHeaderBytes || total > bytes.size() ||
      GetLe(bytes, 12, 2) != kVersionFormat || GetLe(bytes, 14, 2) != kFixedInfoBytes) {
    return std::nullopt;
  }
  VersionRecord r;
  r.fixed = DecodeFixed(bytes, 16);
  if (r.fixed.signature != kFixedInfoSignature) return std::nullopt;
  r.translation.assign(bytes.begin() + 68, bytes.begin() + 76);
  // Language and CodePage parse this text without checks of their own. The cast matters because
  // isxdigit is undefined for negative char values.
  if (!std::all_of(r.translation.begin(), r.translation.end(),
                   [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
    return std::nullopt;
  }
  uint32_t tableBytes = GetLe(bytes, 76, 4);
  // The subtraction cannot wrap, since total was found to be at least 80. For a 140-byte record it
  // allows a table of up to 60 bytes, so one of 58 passes with two bytes of padding.
  if (tableBytes == 0 || tableBytes > total - kVersionHeaderBytes) return std::nullopt;
  if (!DecodeStrings(bytes.subspan(kVersionHeaderBytes, tableBytes), r)) return std::nullopt;
  return r;
}

std::optional<VersionRecord> ReadVersionRecord(const std::string& hostPath,
                                               VersionReadStatus* status) {
  VersionReadStatus dummy;
  // Lets the code below write a status on each path without testing for a null pointer.
  VersionReadStatus& st = status ? *status : dummy;
  if (!CanRead(hostPath)) {
    st = VersionReadStatus::CannotOpen;
    return std::nullopt;
  }
  bool sawMagic = false;
  ElfSectionResult section = ReadElfSection(hostPath, ".zelp_version");
  if (section.status == ElfSectionStatus::Found) {
    // The section is the record; copies elsewhere in the file (debug information holds one) do
    // not stand in for a damaged section.
    auto record = DecodeVersionRecord(section.contents);
    st = record ? VersionReadStatus::Ok : VersionReadStatus::Damaged;
    return record;
  }
  if (auto record = ScanForRecord(hostPath, sawMagic)) {
    st = VersionReadStatus::Ok;
    return record;
  }
  // Despite its name, sawMagic is set only for a magic that looks like a record start, so a bare
  // magic constant gives NoRecord.
  st = sawMagic ? VersionReadStatus::Damaged : VersionReadStatus::NoRecord;
  return std::nullopt;
}

std::optional<std::string> VerQueryValue(const VersionRecord& record, std::string_view subBlock) {
  std::vector<std::string_view> parts;
  size_t at = 0;
  // Empty parts are dropped, so leading, doubled or trailing slashes do not matter. For the 24
  // characters of "\VarFileInfo\Translation", the first slash gives nothing, 1 to 12 gives
  // "VarFileInfo" and 13 to 24 gives "Translation"; `at` then becomes 25 and the loop ends.
  while (at <= subBlock.size()) {
    size_t end = subBlock.find_first_of("\\/", at);
    if (end == std::string_view::npos) end = subBlock.size();
    if (end > at) parts.push_back(subBlock.substr(at, end - at));
    at = end + 1;
  }
  if (parts.size() == 2 && EqualsNoCaseAscii(parts[0], "VarFileInfo") &&
      EqualsNoCaseAscii(parts[1], "Translation")) {
    return record.translation;
  }
  // The middle part must equal this record's own block name, so asking for another language or
  // code page finds nothing.
  if (parts.size() == 3 && EqualsNoCaseAscii(parts[0], "StringFileInfo") &&
      EqualsNoCaseAscii(parts[1], record.translation)) {
    if (const std::string* value = record.Find(parts[2])) return *value;
  }
  return std::nullopt;
}

}  // namespace zelp
