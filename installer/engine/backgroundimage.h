// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's background: the device-independent bitmap "zelpdib.bmp" (BITMAPINFOHEADER,
// colour table, uncompressed rows of 1, 4, 8 or 24 bits) read into memory, and the tiling of
// the screen with it (rows overlap by one pixel). A file that does not hold a whole, sane image
// is refused, never read past: sizes are checked before anything is allocated or indexed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zelp::installer {

struct DibImage {
  int32_t width = 0;
  int32_t height = 0;    // rows, always positive
  bool topDown = false;  // a negative height in the file: the first row is the top one
  uint16_t bitCount = 0;
  std::vector<uint32_t> palette;  // 0xRRGGBB
  std::vector<uint8_t> pixels;
  size_t stride = 0;  // bytes per row, a multiple of 4

  // The colour at (x, y), y = 0 the top row; 0 outside the image.
  uint32_t PixelRgb(int32_t x, int32_t y) const;
};

enum class ImageLoad { Ok, CannotOpen, Malformed };

// Images larger than this many bytes of pixels are refused.
constexpr uint64_t kMaxImageBytes = uint64_t(64) << 20;

ImageLoad LoadBackgroundImage(const std::string& hostPath, DibImage* image);
ImageLoad DecodeBackgroundImage(const std::vector<uint8_t>& file, DibImage* image);

// Top-left corners of the tiles that cover a screen: rows at y = 0, h - 1, 2(h - 1), ... while
// y <= screen height; in each row x = 0, w, 2w, ... while x <= screen width. None for an empty
// image.
std::vector<std::pair<int, int>> TileOrigins(int screenWidth, int screenHeight, int width,
                                             int height);

}  // namespace zelp::installer
