#include "controls/keypadicons.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <map>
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

QFont KeyFont(int pixelSize) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::Helvetica);
  font.setPixelSize(pixelSize);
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
  painter.setFont(KeyFont(int((symbol ? 15 : 14) * unit)));
  // Bold by striking the digit twice a unit apart, as bitmap fonts were made bold: the dialer's
  // one face serves the keys too.
  const QString digit(QChar(key.character));
  const int strike = std::max(1, int(unit));
  painter.drawText(glyph.translated(-strike / 2, 0), Qt::AlignCenter, digit);
  painter.drawText(glyph.translated(strike - strike / 2, 0), Qt::AlignCenter, digit);
  if (hasLetters) {
    painter.setFont(KeyFont(int(7 * unit)));
    painter.drawText(QRect(0, int(19 * unit), size, int(8 * unit)), Qt::AlignCenter,
                     QString::fromLatin1(key.letters));
  }
  return pixmap;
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
