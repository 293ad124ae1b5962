// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// "STATIC": text (left, centred, right, with or without word wrap), icons, and the filled and
// framed rectangles by their SS_* kind.
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "platform/desktop/builtincontrols.h"
#include "platform/desktop/iconresource.h"
#include "platform/desktop/uitext.h"

namespace zelp {
namespace {

constexpr int kIconSize = 32;

// SS_BLACKRECT ... SS_WHITEFRAME: a rectangle filled or outlined in one colour.
class ShapeStatic : public QWidget {
 public:
  ShapeStatic(QColor color, bool filled, QWidget* parent)
      : QWidget(parent), color_(color), filled_(filled) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (filled_) {
      painter.fillRect(rect(), color_);
    } else {
      painter.setPen(color_);
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }

 private:
  QColor color_;
  bool filled_;
};

struct ShapeKind {
  uint32_t kind;
  QColor color;
  bool filled;
};

const ShapeKind kShapes[] = {
    {SS_BLACKRECT, Qt::black, true},
    {SS_GRAYRECT, QColor(128, 128, 128), true},
    {SS_WHITERECT, Qt::white, true},
    {SS_BLACKFRAME, Qt::black, false},
    {SS_GRAYFRAME, QColor(128, 128, 128), false},
    {SS_WHITEFRAME, Qt::white, false},
};

QWidget* CreateIconStatic(const ControlTemplate& control, QWidget* dialog) {
  auto* label = new QLabel(dialog);
  QIcon icon = FindIconResource(control.text);
  if (!icon.isNull()) label->setPixmap(icon.pixmap(kIconSize, kIconSize));
  label->setProperty("zelpIconName", TextToQString(control.text));
  label->setFixedSize(kIconSize, kIconSize);  // an icon static takes its icon's size
  return label;
}

QWidget* CreateTextStatic(const ControlTemplate& control, QWidget* dialog, uint32_t kind) {
  auto* label = new QLabel(dialog);
  label->setTextFormat(Qt::PlainText);
  Qt::Alignment horizontal = kind == SS_CENTER  ? Qt::AlignHCenter
                             : kind == SS_RIGHT ? Qt::AlignRight
                                                : Qt::AlignLeft;
  label->setAlignment(horizontal | Qt::AlignTop);
  label->setWordWrap(kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
  // Without SS_NOPREFIX the builder makes "&" a mnemonic for the next control.
  label->setText(TextToQString(control.text));
  // A static erases its whole rectangle first, so a title laid over a frame breaks its line.
  label->setAutoFillBackground(true);
  return label;
}

}  // namespace

QWidget* CreateStaticControl(const ControlTemplate& control, QWidget* dialog) {
  uint32_t kind = control.style & SS_TYPEMASK;
  if (kind == SS_ICON) return CreateIconStatic(control, dialog);
  for (const ShapeKind& shape : kShapes)
    if (shape.kind == kind) return new ShapeStatic(shape.color, shape.filled, dialog);
  return CreateTextStatic(control, dialog, kind);
}

}  // namespace zelp
