// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Icon groups a program carries in its ELF section ".zelp_icons", so that an installer or a menu
// builder can take a program's icon out of the file itself, as icon group resources are used on
// Windows. Each group is one record holding the image (SVG here); a build embeds an image file
// with zelp_embed_icon(target GROUP_ID file.svg) from embedicon.cmake.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelp {

// Byte layout, little-endian: magic "ZELPICON", u32 record length (a multiple of 4, padding
// included), u16 group id, u16 reserved (0), 4 characters of format ("svg" and a NUL),
// u32 image length, the image, zero padding. Records follow one another in the section.
constexpr char kIconMagic[8] = {'Z', 'E', 'L', 'P', 'I', 'C', 'O', 'N'};
constexpr size_t kIconHeaderBytes = 24;

constexpr size_t IconRecordSize(size_t imageBytes) {
  return (kIconHeaderBytes + imageBytes + 3) / 4 * 4;
}

template <size_t Image>
consteval std::array<unsigned char, IconRecordSize(Image)> BuildIconRecord(
    uint16_t groupId, std::string_view format, const unsigned char (&image)[Image]) {
  std::array<unsigned char, IconRecordSize(Image)> out{};
  size_t at = 0;
  auto put = [&](uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at++] = static_cast<unsigned char>(v >> (8 * i));
  };
  for (char c : kIconMagic) out[at++] = static_cast<unsigned char>(c);
  put(out.size(), 4);
  put(groupId, 2);
  put(0, 2);
  for (size_t i = 0; i < 4; ++i)
    out[at++] = i < format.size() ? static_cast<unsigned char>(format[i]) : 0;
  put(Image, 4);
  for (unsigned char b : image) out[at++] = b;
  return out;
}

// Puts one icon group into the program's icon section; `image` is an array of unsigned char.
#define ZELP_ICON_RESOURCE(name, groupId, format, image)                                     \
  [[gnu::used, gnu::retain, gnu::section(".zelp_icons"), gnu::aligned(4)]] const auto name = \
      ::zelp::BuildIconRecord((groupId), (format), (image))

struct IconResource {
  uint16_t groupId = 0;
  std::string format;                // "svg"
  std::vector<unsigned char> image;  // the image file's bytes
};

// Every icon group of an ELF file in section order; empty when the file has none or cannot be read.
// A damaged record ends the list there.
std::vector<IconResource> ReadIconResources(const std::string& hostPath);

// The group with that id, if the file carries it.
std::optional<IconResource> ReadIconResource(const std::string& hostPath, uint16_t groupId);

}  // namespace zelp
