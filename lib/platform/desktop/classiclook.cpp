#include "platform/desktop/classiclook.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <algorithm>

#include "platform/desktop/dialogunits.h"
#include "platform/desktop/paintediconengine.h"

namespace zelp {
namespace {

struct PaletteColor {
  QPalette::ColorRole role;
  QRgb rgb;
};

// The standard colours of the classic desktop.
constexpr PaletteColor kClassicColors[] = {
    {QPalette::Window, qRgb(192, 192, 192)},    {QPalette::WindowText, qRgb(0, 0, 0)},
    {QPalette::Button, qRgb(192, 192, 192)},    {QPalette::ButtonText, qRgb(0, 0, 0)},
    {QPalette::Base, qRgb(255, 255, 255)},      {QPalette::Text, qRgb(0, 0, 0)},
    {QPalette::Light, qRgb(255, 255, 255)},     {QPalette::Midlight, qRgb(223, 223, 223)},
    {QPalette::Mid, qRgb(160, 160, 160)},       {QPalette::Dark, qRgb(128, 128, 128)},
    {QPalette::Shadow, qRgb(0, 0, 0)},          {QPalette::Highlight, qRgb(0, 0, 128)},
    {QPalette::HighlightedText, qRgb(255, 255, 255)}, {QPalette::ToolTipBase, qRgb(255, 255, 225)},
    {QPalette::ToolTipText, qRgb(0, 0, 0)},     {QPalette::AlternateBase, qRgb(224, 224, 224)},
    {QPalette::PlaceholderText, qRgb(128, 128, 128)}, {QPalette::BrightText, qRgb(255, 255, 255)},
};

constexpr int kDialogPointSize = 8;

// The "more" mark of a menu bar or tool bar too narrow for its items: two small chevrons,
// painted, so that no image file (and no image-format plug-in) is loaded for it.
class ChevronIconEngine : public PaintedIconEngine {
 public:
  explicit ChevronIconEngine(Qt::Orientation orientation) : orientation_(orientation) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    painter->setPen(QPen(mode == QIcon::Disabled ? QColor(128, 128, 128) : QColor(0, 0, 0), 1));
    const int size = std::min(rect.width(), rect.height());
    const QPoint centre = rect.center();
    const int arm = std::max(2, size / 5);
    for (int chevron : {-arm, arm / 2 + 1}) {
      for (int step = 0; step <= arm; ++step) {
        // Each chevron points along the overflow: right for a bar of items side by side.
        const int along = chevron + step, across = arm - step;
        if (orientation_ == Qt::Horizontal) {
          painter->drawPoint(centre.x() + along, centre.y() - across);
          painter->drawPoint(centre.x() + along, centre.y() + across);
        } else {
          painter->drawPoint(centre.x() - across, centre.y() + along);
          painter->drawPoint(centre.x() + across, centre.y() + along);
        }
      }
    }
    painter->restore();
  }
  QIconEngine* clone() const override { return new ChevronIconEngine(orientation_); }

 private:
  Qt::Orientation orientation_;
};

// The classic widget style with the few pictures the program paints itself. Every menu bar asks
// for its overflow picture when it is made; the toolkit's own comes from an image file.
class ClassicStyle : public QProxyStyle {
 public:
  explicit ClassicStyle(QStyle* windows) : QProxyStyle(windows) {}

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton)
      return QIcon(new ChevronIconEngine(Qt::Horizontal));
    if (icon == SP_ToolBarVerticalExtensionButton) return QIcon(new ChevronIconEngine(Qt::Vertical));
    return QProxyStyle::standardIcon(icon, option, widget);
  }
};

}  // namespace

void ApplyClassicLook(QApplication& app) {
  if (QStyle* windows = QStyleFactory::create(QStringLiteral("Windows")))
    app.setStyle(new ClassicStyle(windows));
  QPalette palette;
  for (const PaletteColor& color : kClassicColors) palette.setColor(color.role, QColor(color.rgb));
  // Grayed text is etched grey, not a faded black.
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
  palette.setColor(QPalette::Disabled, QPalette::Base, QColor(192, 192, 192));
  app.setPalette(palette);
  app.setFont(DialogFont(kDialogPointSize, "Helv"));
}

void SetDialogColors(const QColor& background, const QColor& text) {
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, text);
  QApplication::setPalette(palette);
}

}  // namespace zelp
