// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The background bitmap: what is read, what is refused, and the tiling.
#include "installer/engine/backgroundimage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/testing/tempdir.h"

namespace zelp::installer {
namespace {

// Builds small BMP files in memory and checks how they decode, which paths the loader refuses, and
// where tiles are placed. MakeBmp turns a BmpShape into bytes; the default shape decodes, so a
// test changes just the fields it is about. The colour count in the header and the table really
// written are separate, which lets a header claim more than the file holds.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // BMP fields are little-endian: 40 is stored as 28 00 00 00 in hex. The vector must already
  // reach at + 4 bytes.
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

struct BmpShape {
  int32_t width = 2, height = 2;
  uint16_t bits = 8;
  uint32_t colours = 2;  // written to the header
  uint32_t tableColours = 2;
  uint32_t headerSize = 40;
  // Stays 0 in the images that decode; their pixels are then found straight after the colour
  // table.
  uint32_t bitsOffset = 0;
  size_t pixelBytes = 8;  // 2 rows of 4 bytes
};

std::vector<uint8_t> MakeBmp(const BmpShape& s) {
  // A 14-byte file header and a 40-byte info header put the table at 54. The default file is 54 +
  // 8 + 8 = 70 bytes, and a changed headerSize alters the field but not this layout.
  std::vector<uint8_t> b(14 + 40 + s.tableColours * 4 + s.pixelBytes, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 10, s.bitsOffset);
  Put32(b, 14, s.headerSize);
  Put32(b, 18, uint32_t(s.width));
  Put32(b, 22, uint32_t(s.height));
  b[26] = 1;
  b[28] = uint8_t(s.bits);
  Put32(b, 46, s.colours);
  // Stored low byte first, an entry reads blue, green, red, zero: entry 0 is blue and the others
  // are red.
  for (uint32_t i = 0; i < s.tableColours; ++i) Put32(b, 54 + i * 4, i ? 0x00FF0000 : 0x000000FF);
  size_t pixels = 54 + s.tableColours * 4;
  if (s.pixelBytes >= 8) b[pixels] = 1;  // bottom row, first pixel: colour 1
  return b;
}

TEST(BackgroundImage, EightBitImageIsReadBottomUp) {
  DibImage image;
  ASSERT_EQ(DecodeBackgroundImage(MakeBmp({}), &image), ImageLoad::Ok);
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.PixelRgb(0, 1), 0xFF0000u);  // the bottom row
  EXPECT_EQ(image.PixelRgb(0, 0), 0x0000FFu);
  // A position outside the image reads as 0.
  EXPECT_EQ(image.PixelRgb(5, 5), 0u);
}

TEST(BackgroundImage, NegativeHeightIsATopDownImage) {
  BmpShape s;
  // The bytes of the pixels are unchanged, but the first stored row is now the top one, so colour
  // 1 moves to (0, 0).
  s.height = -2;
  DibImage image;
  ASSERT_EQ(DecodeBackgroundImage(MakeBmp(s), &image), ImageLoad::Ok);
  EXPECT_TRUE(image.topDown);
  EXPECT_EQ(image.PixelRgb(0, 0), 0xFF0000u);
}

TEST(BackgroundImage, TwentyFourBitImageNeedsNoColourTable) {
  BmpShape s;
  s.bits = 24;
  s.colours = 0;
  s.tableColours = 0;
  s.pixelBytes = 16;  // rows of 6 bytes padded to 8
  auto file = MakeBmp(s);
  // With no table the pixels begin at 54, and the bytes 10 20 30 are blue, green, red, hence
  // 0x302010.
  file[54] = 0x10;  // blue
  file[55] = 0x20;
  file[56] = 0x30;  // red
  DibImage image;
  ASSERT_EQ(DecodeBackgroundImage(file, &image), ImageLoad::Ok);
  EXPECT_EQ(image.PixelRgb(0, 1), 0x302010u);
}

TEST(BackgroundImage, HostileFilesAreRefusedWithoutReadingPastThem) {
  struct Case {
    const char* name;
    BmpShape shape;
  };
  std::vector<Case> cases;
  BmpShape s;
  // The product of the sides is close to 2 to the 62nd, far beyond 32 bits.
  s.width = s.height = 0x7FFFFFFF;
  cases.push_back({"sizes that overflow", s});
  s = {};
  // 200 colours need 800 bytes of table, while the whole file has 70.
  s.colours = 200;
  cases.push_back({"colour count past the file", s});
  s = {};
  // Four bytes per colour would wrap in 32-bit arithmetic to 0xFFFFFFFC.
  s.colours = 0xFFFFFFFF;
  cases.push_back({"colour count beyond any table", s});
  s = {};
  s.pixelBytes = 5;
  cases.push_back({"rows cut short", s});
  s = {};
  s.headerSize = 12;
  cases.push_back({"the older core header", s});
  s = {};
  s.headerSize = 0xFFFFFFF0;
  cases.push_back({"header size past the file", s});
  s = {};
  s.bitsOffset = 0xFFFFFF00;
  cases.push_back({"pixel offset past the file", s});
  s = {};
  s.width = -4;
  cases.push_back({"negative width", s});
  s = {};
  // This value has no positive counterpart in 32 bits, so it cannot simply be negated like other
  // top-down heights.
  s.height = INT32_MIN;
  cases.push_back({"most negative height", s});
  s = {};
  s.bits = 7;
  cases.push_back({"odd bit count", s});
  for (const Case& c : cases) {
    DibImage image;
    EXPECT_EQ(DecodeBackgroundImage(MakeBmp(c.shape), &image), ImageLoad::Malformed) << c.name;
  }
  DibImage image;
  // Four bytes end inside the file header, before any of the fields set by MakeBmp.
  EXPECT_EQ(DecodeBackgroundImage({'B', 'M', 0, 0}, &image), ImageLoad::Malformed);
  auto notBmp = MakeBmp({});
  notBmp[0] = 'X';
  EXPECT_EQ(DecodeBackgroundImage(notBmp, &image), ImageLoad::Malformed);
  EXPECT_EQ(LoadBackgroundImage("/nonexistent/zelpdib.bmp", &image), ImageLoad::CannotOpen);
}

// A FIFO with nobody writing held the installer in open() before its first window; a directory
// or a device at the name is no image either.
TEST(BackgroundImage, OnlyARegularFileIsRead) {
  zelp::testing::TempDir dir("zelp-bmp");
  ASSERT_FALSE(dir.path().empty());
  std::string fifo = dir.File("zelpdib.bmp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  DibImage image;
  EXPECT_EQ(LoadBackgroundImage(fifo, &image), ImageLoad::CannotOpen);
  EXPECT_EQ(LoadBackgroundImage(dir.path(), &image), ImageLoad::CannotOpen);
  EXPECT_EQ(LoadBackgroundImage("/dev/zero", &image), ImageLoad::CannotOpen);
}

TEST(BackgroundImage, RowsOfAHundredPixelImageOverlapByOne) {
  // Columns step by 100 and rows by 99. Two rows cover only 199 of the 200 lines, which is why a
  // third starts at 198.
  auto tiles = TileOrigins(250, 200, 100, 100);
  std::vector<std::pair<int, int>> expected;
  for (int y : {0, 99, 198})
    for (int x : {0, 100, 200}) expected.emplace_back(x, y);
  EXPECT_EQ(tiles, expected);
}

TEST(BackgroundImage, EmptyOrOneRowImagesTileWithoutLooping) {
  EXPECT_TRUE(TileOrigins(640, 480, 0, 0).empty());
  // With the overlap of one, an image one row high would step by 0 and never reach the bottom.
  EXPECT_EQ(TileOrigins(1, 3, 2, 1).size(), 4u);
}

}  // namespace
}  // namespace zelp::installer
