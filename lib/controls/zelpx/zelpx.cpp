// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ZELPX.DLL: the optional 3D look for the dialer's dialogs. Once a program has registered and
// asked for automatic subclassing, every control of every dialog it shows gets chiselled 3D
// frames: sunken two-pixel bevels round edit fields and lists, etched group boxes. Unregistering
// puts every control back on the program's own style before the library goes.
// Built with ZELPX_WITHOUT_AUTOSUBCLASS it lacks that entry point (an older copy of the library).
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "platform/version/productversion.h"
#include "platform/version/versionrecord.h"

// The version record the installer compares before it replaces an installed copy.
ZELP_VERSION_RECORD(.fileVersion = zelp::kProductFileVersion,
                    .productVersion = zelp::kProductFileVersion, .fileType = zelp::VFT_DLL,
                    .strings = {{{"FileDescription", "ZELP 3D Look"},
                                 {"ProductName", "ZELP Dialer"},
                                 {"InternalName", "ZELPX"},
                                 {"OriginalFilename", "ZELPX.DLL"},
                                 {"FileVersion", "3.1.0.0"},
                                 {"ProductVersion", zelp::kProductVersionText}}});

#define ZELPX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// A second copy of the program's own style for the chisel to wrap (a proxy owns its base): made
// from the style's meta-object when it can be, else by the style's name.
QStyle* CopyOfProgramStyle() {
  QStyle* program = QApplication::style();
  if (QObject* copy = program->metaObject()->newInstance())
    if (auto* style = qobject_cast<QStyle*>(copy)) return style;
  return QStyleFactory::create(program->name());
}

// Light from the top left: the outer ring shadow and white, the inner ring black and light grey.
class ChiselStyle : public QProxyStyle {
 public:
  ChiselStyle() : QProxyStyle(CopyOfProgramStyle()) { setObjectName(QStringLiteral("ZELPX")); }

  // The bevels are two pixels deep: the contents of a field or list start inside both rings.
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_DefaultFrameWidth) return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    switch (element) {
      case PE_PanelLineEdit:
        painter->fillRect(option->rect.adjusted(2, 2, -2, -2), option->palette.base());
        Bevel(painter, option->rect, option->palette);
        return;
      case PE_Frame: Bevel(painter, option->rect, option->palette); return;
      case PE_FrameGroupBox: Etch(painter, option->rect, option->palette); return;
      default: QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
  }

 private:
  static void Bevel(QPainter* p, const QRect& r, const QPalette& pal) {
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    p->fillRect(QRect(l, t, r.width() - 1, 1), pal.dark());
    p->fillRect(QRect(l, t, 1, r.height() - 1), pal.dark());
    p->fillRect(QRect(l, b, r.width(), 1), pal.light());
    p->fillRect(QRect(rt, t, 1, r.height()), pal.light());
    p->fillRect(QRect(l + 1, t + 1, r.width() - 3, 1), pal.shadow());
    p->fillRect(QRect(l + 1, t + 1, 1, r.height() - 3), pal.shadow());
    p->fillRect(QRect(l + 1, b - 1, r.width() - 2, 1), pal.button());
    p->fillRect(QRect(rt - 1, t + 1, 1, r.height() - 2), pal.button());
  }

  static void Etch(QPainter* p, const QRect& r, const QPalette& pal) {
    p->setPen(pal.dark().color());
    p->drawRect(r.adjusted(0, 0, -2, -2));
    p->setPen(pal.light().color());
    p->drawRect(r.adjusted(1, 1, -1, -1));
  }
};

// Puts the style on each control of a dialog as the dialog is shown.
class DialogWatcher : public QObject {
 public:
  explicit DialogWatcher(QStyle* style) : style_(style) {}

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* dialog = qobject_cast<QDialog*>(object)) Subclass(dialog);
    }
    return false;
  }

  void Subclass(QWidget* dialog) {
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
      if (control->property("zelpx3d").toBool()) continue;
      control->setStyle(style_);
      control->setProperty("zelpx3d", true);
      styled_.emplace_back(control);
    }
  }

  void Repaint() {
    for (const QPointer<QWidget>& control : styled_)
      if (control) control->update();
  }

  void Restore() {
    for (const QPointer<QWidget>& control : styled_) {
      if (!control) continue;
      control->setStyle(nullptr);
      control->setProperty("zelpx3d", QVariant());
    }
    styled_.clear();
  }

 private:
  QStyle* style_;
  std::vector<QPointer<QWidget>> styled_;
};

uint16_t gInstance = 0;
ChiselStyle* gStyle = nullptr;
DialogWatcher* gWatcher = nullptr;

void Unsubclass() {
  if (gWatcher) {
    if (qApp) qApp->removeEventFilter(gWatcher);
    gWatcher->Restore();
    delete gWatcher;
    gWatcher = nullptr;
  }
  delete gStyle;
  gStyle = nullptr;
}

}  // namespace

ZELPX_EXPORT uint16_t ZELPXRegister(uint16_t instance) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || instance == 0) return 0;
  gInstance = instance;
  return 1;
}

#ifndef ZELPX_WITHOUT_AUTOSUBCLASS
ZELPX_EXPORT uint16_t ZELPXAutoSubclass(uint16_t instance) {
  if (instance == 0 || instance != gInstance) return 0;
  if (gWatcher) return 1;
  gStyle = new ChiselStyle;
  gWatcher = new DialogWatcher(gStyle);
  qApp->installEventFilter(gWatcher);
  // Dialogs already on screen get the look at once.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
      gWatcher->Subclass(dialog);
  return 1;
}
#endif

ZELPX_EXPORT uint16_t ZELPXColorChange() {
  if (!gWatcher) return 0;
  gWatcher->Repaint();
  return 1;
}

ZELPX_EXPORT void ZELPXUnregister(uint16_t instance) {
  if (instance != gInstance) return;
  Unsubclass();
  gInstance = 0;
}
