// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Finds a named section in an ELF file (32 or 64 bit, either byte order) by reading its section
// headers; the way the version and icon readers reach the records a program carries. Every offset
// and size in the file is checked against the file's real length, so a truncated or damaged
// file gives "no section", never a read outside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelp {

enum class ElfSectionStatus {
  Found,
  CannotOpen,  // the file does not exist or cannot be read
  NotElf,      // no ELF identification
  Damaged,     // ELF, but its headers point outside the file or contradict themselves
  NoSection,   // a sound ELF file without that section
};

struct ElfSectionResult {
  ElfSectionStatus status = ElfSectionStatus::CannotOpen;
  std::vector<unsigned char> contents;  // the section's bytes when Found
};

// Sections larger than this are not read (a record section is a few kilobytes).
constexpr uint64_t kMaxElfSectionBytes = 16u << 20;

ElfSectionResult ReadElfSection(const std::string& hostPath, std::string_view sectionName);

}  // namespace zelp
