// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The version record a program carries: a fixed block of binary version numbers, flags, OS and
// type (laid out like the classic fixed file info) and one string block named by language and
// code page ("040904E4"), kept in the ELF section ".zelp_version" so that the installer can read
// and compare versions of files it has not loaded. Declare it once per program with
// ZELP_VERSION_RECORD; read any file's record with ReadVersionRecord.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/version/fileversion.h"

namespace zelp {

// Values of the fixed block, as the version library defines them.
constexpr uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr uint32_t kFixedInfoStrucVersion = 0x00010000;
constexpr uint32_t VS_FF_DEBUG = 0x01;
constexpr uint32_t VS_FF_PRERELEASE = 0x02;
constexpr uint32_t VS_FF_PATCHED = 0x04;
constexpr uint32_t VS_FF_PRIVATEBUILD = 0x08;
constexpr uint32_t VS_FF_INFOINFERRED = 0x10;
constexpr uint32_t VS_FF_SPECIALBUILD = 0x20;
constexpr uint32_t VS_FFI_FILEFLAGSMASK = 0x3F;
constexpr uint32_t VOS_UNKNOWN = 0x00000000;
constexpr uint32_t VOS_DOS_WINDOWS16 = 0x00010001;
// This platform's own value: an ELF program of the ZELP family on Linux.
constexpr uint32_t VOS_ZELP_LINUX = 0x00080000;
constexpr uint32_t VFT_UNKNOWN = 0;
constexpr uint32_t VFT_APP = 1;
constexpr uint32_t VFT_DLL = 2;
constexpr uint32_t VFT_DRV = 3;
constexpr uint32_t VFT_FONT = 4;
constexpr uint32_t VFT_STATIC_LIB = 7;

struct FixedFileInfo {
  uint32_t signature = kFixedInfoSignature;
  uint32_t strucVersion = kFixedInfoStrucVersion;
  FileVersion fileVersion = {};
  FileVersion productVersion = {};
  uint32_t fileFlagsMask = VS_FFI_FILEFLAGSMASK;
  uint32_t fileFlags = 0;
  uint32_t fileOS = VOS_ZELP_LINUX;
  uint32_t fileType = VFT_APP;
  uint32_t fileSubtype = 0;
  uint32_t fileDateMs = 0;
  uint32_t fileDateLs = 0;
};

// ---- Declaring a record (compile time) ----

struct VersionString {
  std::string_view key;
  std::string_view value;
};

struct VersionDeclaration {
  FileVersion fileVersion = {};
  FileVersion productVersion = {};
  uint32_t fileFlags = 0;
  uint32_t fileOS = VOS_ZELP_LINUX;
  uint32_t fileType = VFT_APP;
  uint32_t fileSubtype = 0;
  std::string_view translation = "040904E4";  // language 0409, code page 04E4 (1252)
  std::array<VersionString, 12> strings{};    // unused entries stay empty
};

// Byte layout, little-endian: magic "ZELPVERS", u32 total length (a multiple of 4), u16 format (1),
// u16 fixed block length (52), the fixed block (13 u32), 8 characters of block name, u32 length
// of the string table, the table (key NUL value NUL ..., one more NUL at its end), zero padding.
constexpr char kVersionMagic[8] = {'Z', 'E', 'L', 'P', 'V', 'E', 'R', 'S'};
constexpr size_t kVersionHeaderBytes = 80;
constexpr size_t kFixedInfoBytes = 52;
constexpr uint16_t kVersionFormat = 1;

namespace version_detail {
// Reached only from a consteval builder: using it there stops the compile with its name in the
// error.
inline void InvalidVersionDeclaration(const char*) {}

consteval size_t StringTableBytes(const VersionDeclaration& d) {
  size_t n = 1;
  for (const VersionString& s : d.strings) {
    if (!s.key.empty()) n += s.key.size() + 1 + s.value.size() + 1;
  }
  return n;
}

template <size_t N>
constexpr void PutLe(std::array<unsigned char, N>& out, size_t& at, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at++] = static_cast<unsigned char>(value >> (8 * i));
}

template <size_t N>
constexpr void PutText(std::array<unsigned char, N>& out, size_t& at, std::string_view text) {
  for (char c : text) {
    if (c == '\0') InvalidVersionDeclaration("a version text holds a NUL character");
    out[at++] = static_cast<unsigned char>(c);
  }
}

constexpr bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
}  // namespace version_detail

consteval size_t VersionRecordSize(const VersionDeclaration& d) {
  return (kVersionHeaderBytes + version_detail::StringTableBytes(d) + 3) / 4 * 4;
}

template <size_t N>
consteval std::array<unsigned char, N> BuildVersionRecord(const VersionDeclaration& d) {
  using namespace version_detail;
  std::array<unsigned char, N> out{};
  size_t at = 0;
  PutText(out, at, std::string_view(kVersionMagic, 8));
  PutLe(out, at, N, 4);
  PutLe(out, at, kVersionFormat, 2);
  PutLe(out, at, kFixedInfoBytes, 2);
  const uint32_t fixed[13] = {kFixedInfoSignature,
                              kFixedInfoStrucVersion,
                              d.fileVersion.Ms(),
                              d.fileVersion.Ls(),
                              d.productVersion.Ms(),
                              d.productVersion.Ls(),
                              VS_FFI_FILEFLAGSMASK,
                              d.fileFlags,
                              d.fileOS,
                              d.fileType,
                              d.fileSubtype,
                              0,
                              0};
  for (uint32_t v : fixed) PutLe(out, at, v, 4);
  if (d.translation.size() != 8) InvalidVersionDeclaration("the block name is 8 hex digits");
  for (char c : d.translation) {
    if (!IsHexDigit(c)) InvalidVersionDeclaration("the block name is 8 hex digits");
  }
  PutText(out, at, d.translation);
  PutLe(out, at, StringTableBytes(d), 4);
  for (const VersionString& s : d.strings) {
    if (s.key.empty()) continue;
    PutText(out, at, s.key);
    out[at++] = 0;
    PutText(out, at, s.value);
    out[at++] = 0;
  }
  return out;  // the table's final NUL and the padding are the array's zero fill
}

// Puts the program's version record into its ELF section; use once, at namespace scope of one
// source file of the program: ZELP_VERSION_RECORD(.fileVersion = {1, 0, 0, 0}, ...,
// .strings = {{{"FileDescription", "ZELP News Stub"}, ...}}).
#define ZELP_VERSION_RECORD(...)                                                                 \
  namespace {                                                                                    \
  constexpr ::zelp::VersionDeclaration kZelpVersionDeclaration{__VA_ARGS__};                     \
  [[gnu::used, gnu::retain, gnu::section(".zelp_version"),                                       \
    gnu::aligned(                                                                                \
        4)]] const std::array<unsigned char, ::zelp::VersionRecordSize(kZelpVersionDeclaration)> \
      kZelpVersionRecord =                                                                       \
          ::zelp::BuildVersionRecord<::zelp::VersionRecordSize(kZelpVersionDeclaration)>(        \
              kZelpVersionDeclaration);                                                          \
  }

// ---- Reading a record (run time) ----

struct VersionRecord {
  FixedFileInfo fixed;
  std::string translation;                                   // "040904E4"
  std::vector<std::pair<std::string, std::string>> strings;  // in the order declared

  uint16_t Language() const;  // 0x0409 for "040904E4"
  uint16_t CodePage() const;  // 0x04E4 for "040904E4"
  // The value of a string key, ignoring case ("productname"); nullptr when absent.
  const std::string* Find(std::string_view key) const;
};

enum class VersionReadStatus {
  Ok,
  CannotOpen,  // missing or unreadable file
  NoRecord,    // a readable file that carries no record
  Damaged,     // a record's signature is there but the record is cut or inconsistent
};

// The section ".zelp_version" found by the ELF section headers (a damaged section is Damaged);
// when the file is not ELF, has no such section or its headers are damaged, a scan of the whole
// file for a valid record.
std::optional<VersionRecord> ReadVersionRecord(const std::string& hostPath,
                                               VersionReadStatus* status = nullptr);

// Decodes a record that starts at bytes[0]; nothing when it is not a whole, valid record.
std::optional<VersionRecord> DecodeVersionRecord(std::span<const unsigned char> bytes);

// The lookup of the version library: "\StringFileInfo\040904E4\ProductName" (either slash,
// case ignored) gives that string; "\VarFileInfo\Translation" gives the block name. The fixed
// block is record.fixed.
std::optional<std::string> VerQueryValue(const VersionRecord& record, std::string_view subBlock);

}  // namespace zelp
