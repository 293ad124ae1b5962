// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's background bitmap reader on arbitrary bytes: a file it takes is a whole image
// whose every pixel can be read, and its tiling of a screen stays finite.
#include <cstdlib>
#include <vector>

#include "installer/engine/backgroundimage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + size);
  zelp::installer::DibImage image;
  if (zelp::installer::DecodeBackgroundImage(file, &image) != zelp::installer::ImageLoad::Ok)
    return 0;
  if (image.width <= 0 || image.height <= 0) std::abort();
  if (image.pixels.size() < image.stride * size_t(image.height)) std::abort();
  uint64_t sum = 0;
  const int32_t w = image.width < 512 ? image.width : 512;
  const int32_t h = image.height < 512 ? image.height : 512;
  for (int32_t y = -1; y <= h; ++y)
    for (int32_t x = -1; x <= w; ++x) sum += image.PixelRgb(x, y);
  sum += image.PixelRgb(image.width - 1, image.height - 1);
  sum += zelp::installer::TileOrigins(64, 48, image.width, image.height).size();
  [[maybe_unused]] static volatile uint64_t sink;
  sink = sum;  // keeps the reads
  return 0;
}
