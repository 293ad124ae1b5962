// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the background bitmap.
#include "installer/engine/backgroundimage.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelp::installer {
namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;

// Puts the bytes together low byte first, whatever the host's byte order. There is no bounds
// check: the caller must know that at + 3 is inside the buffer.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

bool SupportedBitCount(uint16_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

}  // namespace

uint32_t DibImage::PixelRgb(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Rows of a bottom-up image are stored last row first: with height 10, y = 0 reads stored row 9.
  size_t row = size_t(topDown ? y : height - 1 - y);
  const uint8_t* p = pixels.data() + row * stride;
  if (bitCount == 24) return uint32_t(p[x * 3 + 2]) << 16 | uint32_t(p[x * 3 + 1]) << 8 | p[x * 3];
  size_t bit = size_t(x) * bitCount;
  // The leftmost pixel sits in the highest bits of a byte. With 4 bits and x = 3, bit is 12, so
  // byte 1 is shifted by 8 - 4 - 4 = 0 and its low half is the index.
  unsigned index = (p[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
  // The file may give fewer colours than the bit count can address, so an index past the table
  // yields 0.
  return index < palette.size() ? palette[index] : 0;
}

ImageLoad DecodeBackgroundImage(const std::vector<uint8_t>& file, DibImage* image) {
  // These 54 bytes cover each fixed header field read below, the last of which ends at byte 50.
  if (file.size() < kFileHeaderBytes + kInfoHeaderBytes || file[0] != 'B' || file[1] != 'M')
    return ImageLoad::Malformed;
  const uint32_t bitsOffset = Le32(file, 10);
  const size_t h = kFileHeaderBytes;
  const uint32_t headerSize = Le32(file, h);
  const int32_t width = int32_t(Le32(file, h + 4));
  const int32_t height = int32_t(Le32(file, h + 8));
  const uint16_t bitCount = Le16(file, h + 14);
  const uint32_t compression = Le32(file, h + 16);
  uint32_t colours = Le32(file, h + 32);
  // INT32_MIN is refused because its negation, taken below for top-down images, does not fit in
  // int32_t.
  if (headerSize < kInfoHeaderBytes || width <= 0 || height == 0 || height == INT32_MIN ||
      !SupportedBitCount(bitCount) || compression != 0)
    return ImageLoad::Malformed;
  // A count of 0 stands for the full table, such as 16 colours for 4 bits.
  if (colours == 0 && bitCount != 24) colours = 1u << bitCount;
  if (colours > 256) return ImageLoad::Malformed;

  DibImage out;
  out.width = width;
  out.height = height < 0 ? -height : height;
  out.topDown = height < 0;
  out.bitCount = bitCount;
  // Rounds each row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, so 16 bytes. Even
  // the largest width and height keep the product within 64 bits, so the limit below sees the true
  // size.
  const uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
  const uint64_t bytes = stride * uint64_t(out.height);
  if (bytes > kMaxImageBytes) return ImageLoad::Malformed;
  out.stride = size_t(stride);

  // The colour table follows the header as the header's size says; the rows start at the
  // file header's offset when it gives one.
  const uint64_t tableAt = uint64_t(h) + headerSize;
  if (tableAt + uint64_t(colours) * 4 > file.size()) return ImageLoad::Malformed;
  for (uint32_t i = 0; i < colours; ++i) {
    size_t at = size_t(tableAt) + i * 4;
    // Entries are four bytes, blue, green, red and one that is ignored.
    out.palette.push_back(uint32_t(file[at + 2]) << 16 | uint32_t(file[at + 1]) << 8 | file[at]);
  }
  const uint64_t pixelsAt = bitsOffset ? bitsOffset : tableAt + uint64_t(colours) * 4;
  // The first test keeps the unsigned subtraction in the second from wrapping.
  if (pixelsAt > file.size() || file.size() - pixelsAt < bytes) return ImageLoad::Malformed;
  out.pixels.assign(file.begin() + std::ptrdiff_t(pixelsAt),
                    file.begin() + std::ptrdiff_t(pixelsAt + bytes));
  *image = std::move(out);
  return ImageLoad::Ok;
}

ImageLoad LoadBackgroundImage(const std::string& hostPath, DibImage* image) {
  // Opened without blocking and read only when it is a regular file: a FIFO or a device at the
  // bitmap's name would otherwise hold the installer in open() or read() before its first window.
  int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ImageLoad::CannotOpen;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return ImageLoad::CannotOpen;
  }
  // Checked before the buffer is allocated; the extra 1 MB leaves room for the headers and colour
  // table.
  if (uint64_t(st.st_size) > kMaxImageBytes + (1 << 20)) {
    close(fd);
    return ImageLoad::Malformed;
  }
  std::vector<uint8_t> file(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < file.size()) {
    ssize_t n = read(fd, file.data() + got, file.size() - got);
    if (n < 0 && errno == EINTR) continue;
    // An error or an early end of file leaves got short, and the size test after the loop refuses
    // the image.
    if (n <= 0) break;
    got += size_t(n);
  }
  close(fd);
  if (got != file.size()) return ImageLoad::Malformed;
  return DecodeBackgroundImage(file, image);
}

std::vector<std::pair<int, int>> TileOrigins(int screenWidth, int screenHeight, int width,
                                             int height) {
  std::vector<std::pair<int, int>> origins;
  if (width <= 0 || height <= 0) return origins;
  // A step of 0 would keep the row loop from ending.
  const int step = height > 1 ? height - 1 : 1;  // a one-row image still moves down
  for (int y = 0; y <= screenHeight; y += step) {
    // Both limits are inclusive: a 640x480 screen with 320x241 tiles gets x = 0, 320, 640 and y =
    // 0, 240, 480, nine origins in all.
    for (int x = 0; x <= screenWidth; x += width) origins.emplace_back(x, y);
  }
  return origins;
}

}  // namespace zelp::installer
