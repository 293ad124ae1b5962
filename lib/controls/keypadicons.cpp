// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/keypadicons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/desktop/iconresource.h"

namespace zelp {
namespace {

struct KeypadKey {
  int iconId;
  char character;
  const char* letters;  // the keypad's letters, as the dial string turns letters into digits
};

constexpr KeypadKey kKeys[] = {
    {101, '0', ""},    {102, '1', ""},    {103, '2', "ABC"}, {104, '3', "DEF"},
    {105, '4', "GHI"}, {106, '5', "JKL"}, {107, '6', "MNO"}, {108, '7', "PRS"},
    {109, '8', "TUV"}, {110, '9', "WXY"}, {111, '*', ""},    {112, '#', ""},
};

const KeypadKey* FindKey(int iconId) {
  for (const KeypadKey& key : kKeys)
    if (key.iconId == iconId) return &key;
  return nullptr;
}

// The keys are drawn from cells of a 5 x 7 pixel alphabet, as icons of the time were drawn, and
// not from a font: no face to find and no glyph to rasterise before the first frame, and the
// same hard edges at every size.
constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 7;

struct Glyph {
  char character;
  const char* rows[kGlyphRows];  // '#' is ink
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'*', {".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."}},
    {'#', {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
};
// clang-format on

const Glyph* FindGlyph(char character) {
  for (const Glyph& glyph : kGlyphs)
    if (glyph.character == character) return &glyph;
  return nullptr;
}

using Cells = std::vector<std::vector<bool>>;

Cells CellsOf(const Glyph& glyph) {
  Cells cells(kGlyphRows, std::vector<bool>(kGlyphColumns));
  for (int row = 0; row < kGlyphRows; ++row)
    for (int column = 0; column < kGlyphColumns; ++column)
      cells[row][column] = glyph.rows[row][column] == '#';
  return cells;
}

// Each cell split in four, corners cut where the neighbours make a diagonal (the Scale2x rule):
// a cell of two pixels or more is drawn this way, so curves and slants get finer steps while
// straight strokes stay as they are.
Cells Refined(const Cells& cells) {
  const int rows = int(cells.size()), columns = int(cells[0].size());
  auto at = [&](int row, int column) {
    return row >= 0 && row < rows && column >= 0 && column < columns && cells[row][column];
  };
  Cells finer(2 * rows, std::vector<bool>(2 * columns));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const bool p = cells[row][column], up = at(row - 1, column), down = at(row + 1, column),
                 left = at(row, column - 1), right = at(row, column + 1);
      finer[2 * row][2 * column] = left == up && left != down && up != right ? up : p;
      finer[2 * row][2 * column + 1] = up == right && up != left && right != down ? right : p;
      finer[2 * row + 1][2 * column] = down == left && down != right && left != up ? left : p;
      finer[2 * row + 1][2 * column + 1] = right == down && right != up && down != left ? down : p;
    }
  }
  return finer;
}

// Draws text in the alphabet with square cells of cell pixels and one empty column between
// characters, centred on centreX, its top row at top.
void DrawCells(QPainter& painter, const char* text, int cell, int centreX, int top) {
  const int count = int(std::strlen(text));
  const int width = (count * (kGlyphColumns + 1) - 1) * cell;
  int left = centreX - width / 2;
  for (const char* c = text; *c; ++c, left += (kGlyphColumns + 1) * cell) {
    const Glyph* glyph = FindGlyph(*c);
    if (!glyph) continue;
    Cells cells = CellsOf(*glyph);
    int side = cell;
    for (; side >= 2 && side % 2 == 0; side /= 2) cells = Refined(cells);
    for (int row = 0; row < int(cells.size()); ++row)
      for (int column = 0; column < int(cells[row].size()); ++column)
        if (cells[row][column])
          painter.fillRect(left + column * side, top + row * side, side, side, Qt::black);
  }
}

// Everything is laid out on a 32-unit grid and scaled, so both sizes show the same picture: the
// character in cells of two units (bold, as the keys' face was), the letters in cells of one; a
// high-density screen gets the finer steps of its smaller pixels. size is a multiple of 32.
QPixmap PaintKeyOnGrid(const KeypadKey& key, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const int unit = size / 32;
  const int centre = size / 2;
  const bool hasLetters = key.letters[0] != '\0';
  const char character[] = {key.character, '\0'};
  const int characterTop = centre - (hasLetters ? 10 : 7) * unit;
  DrawCells(painter, character, 2 * unit, centre, characterTop);
  if (hasLetters) DrawCells(painter, key.letters, unit, centre, characterTop + 16 * unit);
  return pixmap;
}

// Whole cells need a size of 32, 64, ...: another size gets the next of those, scaled down.
QPixmap PaintKey(const KeypadKey& key, int size) {
  const int grid = std::max(32, (size + 31) / 32 * 32);
  if (grid == size) return PaintKeyOnGrid(key, size);
  return PaintKeyOnGrid(key, grid).scaled(size, size, Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
}

// Paints a key at the size it is first drawn at and keeps that picture: a key costs nothing
// until the keypad shows it, and only the sizes the screen asks for are ever painted.
class KeypadIconEngine : public QIconEngine {
 public:
  explicit KeypadIconEngine(const KeypadKey& key) : key_(key) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, picture);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    auto it = painted_.find(side);
    if (it == painted_.end()) it = painted_.emplace(side, PaintKey(key_, side)).first;
    return it->second;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return QSize(side, side);
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {QSize(32, 32), QSize(64, 64)};
  }
  QIconEngine* clone() const override { return new KeypadIconEngine(*this); }

 private:
  const KeypadKey& key_;
  std::map<int, QPixmap> painted_;
};

}  // namespace

char KeypadIconCharacter(int iconId) {
  const KeypadKey* key = FindKey(iconId);
  return key ? key->character : 0;
}

QIcon KeypadIcon(int iconId) {
  const KeypadKey* key = FindKey(iconId);
  if (!key) return QIcon();
  return QIcon(new KeypadIconEngine(*key));
}

void RegisterKeypadIcons() {
  for (const KeypadKey& key : kKeys)
    RegisterIconResource("#" + std::to_string(key.iconId), KeypadIcon(key.iconId));
}

}  // namespace zelp
