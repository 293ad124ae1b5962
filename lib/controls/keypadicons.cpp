#include "controls/keypadicons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <string>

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

QFont KeyFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::Helvetica);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  // Hard pixel edges, as the icons of the time were drawn.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Everything is laid out on a 32-unit grid and scaled, so both sizes show the same picture.
QPixmap PaintKey(const KeypadKey& key, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const double unit = size / 32.0;
  painter.setPen(Qt::black);
  const bool hasLetters = key.letters[0] != '\0';
  const bool symbol = key.character == '*' || key.character == '#';
  QRect glyph = hasLetters ? QRect(0, int(6 * unit), size, int(14 * unit))
                           : QRect(0, int(8 * unit), size, int(16 * unit));
  painter.setFont(KeyFont(int((symbol ? 15 : 14) * unit), true));
  painter.drawText(glyph, Qt::AlignCenter, QString(QChar(key.character)));
  if (hasLetters) {
    painter.setFont(KeyFont(int(7 * unit), false));
    painter.drawText(QRect(0, int(19 * unit), size, int(8 * unit)), Qt::AlignCenter,
                     QString::fromLatin1(key.letters));
  }
  return pixmap;
}

}  // namespace

char KeypadIconCharacter(int iconId) {
  const KeypadKey* key = FindKey(iconId);
  return key ? key->character : 0;
}

QIcon KeypadIcon(int iconId) {
  const KeypadKey* key = FindKey(iconId);
  if (!key) return QIcon();
  QIcon icon;
  icon.addPixmap(PaintKey(*key, 32));
  icon.addPixmap(PaintKey(*key, 64));
  return icon;
}

void RegisterKeypadIcons() {
  for (const KeypadKey& key : kKeys)
    RegisterIconResource("#" + std::to_string(key.iconId), KeypadIcon(key.iconId));
}

}  // namespace zelp
