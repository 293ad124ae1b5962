// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/version/iconresource.h"

#include <cstring>

#include "platform/version/elfsection.h"

namespace zelp {
namespace {

// Reads icon records out of an ELF file's icon section. ReadElfSection delivers the section as one
// byte vector, ReadIconResources walks it record by record with GetLe decoding the little-endian
// fields, and ReadIconResource picks the first record with the wanted id. GetLe does no bounds
// check, so the loop condition must first ensure a whole header.
uint32_t GetLe(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(b[at + i]) << (8 * i);
  return v;
}

}  // namespace

std::vector<IconResource> ReadIconResources(const std::string& hostPath) {
  std::vector<IconResource> icons;
  ElfSectionResult section = ReadElfSection(hostPath, ".zelp_icons");
  if (section.status != ElfSectionStatus::Found) return icons;
  const std::vector<unsigned char>& b = section.contents;
  size_t at = 0;
  while (at + kIconHeaderBytes <= b.size()) {
    if (GetLe(b, at, 4) == 0) {  // alignment padding the linker put between records
      at += 4;
      continue;
    }
    if (std::memcmp(&b[at], kIconMagic, sizeof kIconMagic) != 0) break;
    uint32_t length = GetLe(b, at + 8, 4);
    uint32_t imageBytes = GetLe(b, at + 20, 4);
    // The first test must come first: with a length below 24 the subtraction in the last one would
    // wrap to a huge value.
    if (length < kIconHeaderBytes || length > b.size() - at ||
        imageBytes > length - kIconHeaderBytes)
      break;
    IconResource icon;
    icon.groupId = uint16_t(GetLe(b, at + 12, 2));
    const char* format = reinterpret_cast<const char*>(&b[at + 16]);
    // A format that fills all four characters has no NUL, hence the bounded length.
    icon.format.assign(format, strnlen(format, 4));
    icon.image.assign(b.begin() + long(at + kIconHeaderBytes),
                      b.begin() + long(at + kIconHeaderBytes + imageBytes));
    icons.push_back(std::move(icon));
    // The length is at least 24 here, so the loop moves forward.
    at += length;
  }
  return icons;
}

std::optional<IconResource> ReadIconResource(const std::string& hostPath, uint16_t groupId) {
  for (IconResource& icon : ReadIconResources(hostPath)) {
    if (icon.groupId == groupId) return std::move(icon);
  }
  return std::nullopt;
}

}  // namespace zelp
