// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ZELPR.DLL: the progress bar of the installer's status window. A sunken well with a blue bar
// and the percentage done centred on it, white where the bar lies under the text.
#include "installer/zelpr/zelpr.h"

#include <QPainter>
#include <QWidget>

#include "platform/version/productversion.h"
#include "platform/version/versionrecord.h"

// The version record the installer compares before it replaces an installed copy.
ZELP_VERSION_RECORD(.fileVersion = zelp::kProductFileVersion,
                    .productVersion = zelp::kProductFileVersion, .fileType = zelp::VFT_DLL,
                    .strings = {{{"FileDescription", "ZELP Install Progress Control"},
                                 {"ProductName", "ZELP Dialer"},
                                 {"InternalName", "ZELPR"},
                                 {"OriginalFilename", "ZELPR.DLL"},
                                 {"FileVersion", "3.1.0.0"},
                                 {"ProductVersion", zelp::kProductVersionText}}});

// C linkage keeps the symbol's name unmangled, so a lookup by the text "ZelprRegister" finds it;
// default visibility exports it even when the library is built with hidden symbols.
#define ZELPR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class ZelprProgress : public QWidget {
  Q_OBJECT
 public:
  explicit ZelprProgress(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("zelpr"));
    // Qt no longer erases the background before a paint, so paintEvent has to cover the whole
    // rectangle itself; its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  Q_INVOKABLE void SetRange(int steps) {
    range_ = steps < 0 ? 0 : steps;
    update();
  }
  Q_INVOKABLE void SetPosition(int done) {
    position_ = done < 0 ? 0 : done;
    update();
  }
  Q_INVOKABLE int Range() const { return range_; }
  Q_INVOKABLE int Position() const { return position_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, Qt::white);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const QRect well = r.adjusted(1, 1, -1, -1);
    // Rounds down: 3 of 7 steps gives 300 / 7 = 42. A range of 0 shows 0% without dividing, and a
    // position at or past the range is 100.
    const int percent = range_ > 0 ? (position_ >= range_ ? 100 : position_ * 100 / range_) : 0;
    const QRect bar(well.left(), well.top(), well.width() * percent / 100, well.height());
    const QString text = QString::number(percent) + QLatin1Char('%');
    // The text is drawn twice at the same place. The bar's fill must come between the passes: it
    // covers the blue text on its side, and the white text is then clipped to the bar, so a digit
    // across the edge is split between the colours.
    p.setPen(QColor(0, 0, 128));
    p.drawText(well, Qt::AlignCenter, text);
    p.fillRect(bar, QColor(0, 0, 128));
    p.setClipRect(bar);
    p.setPen(Qt::white);
    p.drawText(well, Qt::AlignCenter, text);
  }

 private:
  int range_ = 0;
  int position_ = 0;
};

QWidget* CreateProgress(QWidget* dialog) { return new ZelprProgress(dialog); }

}  // namespace

ZELPR_EXPORT int ZelprRegister(ZelprRegistrar registrar) {
  // A null registrar registers nothing, yet the result is still 1.
  if (registrar) registrar(kZelprClassName, CreateProgress);
  return 1;
}

#include "zelpr.moc"
