// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/classicstyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <string_view>

#include "platform/desktop/paintediconengine.h"

namespace zelp {
namespace {

// Sizes of the 3.x controls on a 640 x 480 screen, in logical pixels.
constexpr int kCheckBoxSize = 13;
// Must equal the number of rows in kRadioRing and the length of each row, as drawPrimitive walks
// the mask by this count and pixelMetric reports it as the indicator's size.
constexpr int kRadioSize = 12;
constexpr int kScrollBarExtent = 17;  // SM_CXVSCROLL
constexpr int kLabelSpacing = 4;
// sizeFromContents adds this and kMenuArrowArea to an item's width and drawControl takes the same
// two off again to place the text, so a change here reaches both and the text still fits.
constexpr int kMenuGutter = 12;     // room for the check mark left of an item's text
constexpr int kMenuArrowArea = 12;  // room for a submenu's arrow right of it
constexpr int kMenuSeparatorHeight = 8;

// The radio button's ring and its dot, one character a pixel.
constexpr const char* kRadioRing[kRadioSize] = {
    "....####....", "..##....##..", ".#........#.", ".#........#.", "#..........#", "#..........#",
    "#..........#", "#..........#", ".#........#.", ".#........#.", "..##....##..", "....####....",
};
// Four pixels square, so it sits at offset (12 - 4) / 2 = 4 inside the ring; drawPrimitive has
// that 4 written out, and another dot size needs another offset there.
constexpr const char* kRadioDot[] = {".##.", "####", "####", ".##."};

void Pixel(QPainter* p, int x, int y, const QColor& color) {
  p->fillRect(QRect(x, y, 1, 1), color);
}

// A one-pixel line round r; without its corners the line reads as the rounded 3.x outline.
void Outline(QPainter* p, const QRect& r, const QColor& color, bool cutCorners) {
  // The top and bottom lines own the corners, since the side lines skip the first and last row.
  // With a cut, a 10 x 10 box gets columns 1 to 8 on top and rows 1 to 8 at the sides, and its
  // four corner pixels are left unpainted.
  const int cut = cutCorners ? 1 : 0;
  p->fillRect(QRect(r.left() + cut, r.top(), r.width() - 2 * cut, 1), color);
  p->fillRect(QRect(r.left() + cut, r.bottom(), r.width() - 2 * cut, 1), color);
  p->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), color);
  p->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), color);
}

// Light on the top and left edges, shadow on the bottom and right, each `width` pixels deep; the
// shadow steps in at the corners it shares with the light.
void Bevel(QPainter* p, const QRect& r, const QColor& light, const QColor& shadow, int width) {
  // Each pass lies one pixel further in. On a 10 x 10 face the first pass lights columns 0 to 8 of
  // the top row and shades rows 1 to 9 of the right column, so pixel (9, 0) gets neither and keeps
  // the face colour. The second pass does the same at (8, 1), which gives the mitred corner; the
  // lower left corner mirrors it.
  for (int i = 0; i < width; ++i) {
    p->fillRect(QRect(r.left(), r.top() + i, r.width() - i - 1, 1), light);
    p->fillRect(QRect(r.left() + i, r.top(), 1, r.height() - i - 1), light);
    p->fillRect(QRect(r.left() + i + 1, r.bottom() - i, r.width() - i - 1, 1), shadow);
    p->fillRect(QRect(r.right() - i, r.top() + i + 1, 1, r.height() - i - 1), shadow);
  }
}

// A raised face inside a black box: the look of push buttons, scroll arrows and thumbs.
void RaisedBox(QPainter* p, const QRect& r, const QPalette& pal, bool pressed, bool cutCorners,
               int outline, int bevel) {
  // The fill leaves out the ring that the outline will cover, so a cut corner keeps whatever was
  // behind the button. With an outline of 2 just the outermost ring is cut; the inner one is
  // whole.
  p->fillRect(r.adjusted(outline, outline, -outline, -outline), pal.button());
  for (int i = 0; i < outline; ++i)
    Outline(p, r.adjusted(i, i, -i, -i), pal.color(QPalette::Shadow), cutCorners && i == 0);
  const QRect face = r.adjusted(outline, outline, -outline, -outline);
  const QColor light = pal.color(QPalette::Light), dark = pal.color(QPalette::Dark);
  // Swapping the two colours is all that makes the face look sunken; moving the label or glyph is
  // left to the caller.
  if (pressed) Bevel(p, face, dark, light, bevel);
  else Bevel(p, face, light, dark, bevel);
}

// A solid triangle pointing `arrow`, `size` pixels across its base, centred in r.
void Triangle(QPainter* p, const QRect& r, Qt::ArrowType arrow, int size, const QColor& color) {
  // Rows grow by two pixels from the point, so a size of 7 gives a depth of 4 and rows of 1, 3, 5
  // and 7 pixels. An even size cannot be met exactly: 6 gives a depth of 3 and a base of 5.
  const int depth = (size + 1) / 2;
  const QPoint c = r.center();
  for (int i = 0; i < depth; ++i) {
    const int half = i;  // the row i steps from the point has 2i+1 pixels
    switch (arrow) {
      case Qt::UpArrow:
        p->fillRect(QRect(c.x() - half, c.y() - depth / 2 + i, 2 * half + 1, 1), color);
        break;
      case Qt::DownArrow:
        p->fillRect(QRect(c.x() - half, c.y() + depth / 2 - i, 2 * half + 1, 1), color);
        break;
      case Qt::LeftArrow:
        p->fillRect(QRect(c.x() - depth / 2 + i, c.y() - half, 1, 2 * half + 1), color);
        break;
      // A right arrow; other arrow types not listed above are drawn as one too.
      default:
        p->fillRect(QRect(c.x() + depth / 2 - i, c.y() - half, 1, 2 * half + 1), color);
        break;
    }
  }
}

// Rows are read up to their terminating zero, and `rows` must hold at least `count` of them.
// Characters other than '#' paint nothing, so what lies beneath shows through.
void DrawMask(QPainter* p, int left, int top, const char* const* rows, int count,
              const QColor& color) {
  for (int y = 0; y < count; ++y)
    for (int x = 0; rows[y][x]; ++x)
      if (rows[y][x] == '#') Pixel(p, left + x, top + y, color);
}

// Every other pixel round the rectangle, as the platform's focus rectangle.
void DottedRect(QPainter* p, const QRect& r, const QColor& color) {
  // The count runs on round all four sides, and each side starts one pixel past the corner the
  // last one ended on, so no corner is counted twice. A 5 x 4 rectangle has 5 + 3 + 4 + 2 = 14
  // steps; the number is even, so the last, undrawn step meets the first dot without a double dot
  // at the seam.
  int step = 0;
  const auto dot = [&](int x, int y) {
    if ((step++ & 1) == 0) Pixel(p, x, y, color);
  };
  for (int x = r.left(); x <= r.right(); ++x) dot(x, r.top());
  for (int y = r.top() + 1; y <= r.bottom(); ++y) dot(r.right(), y);
  for (int x = r.right() - 1; x >= r.left(); --x) dot(x, r.bottom());
  for (int y = r.bottom() - 1; y > r.top(); --y) dot(r.left(), y);
}

void MenuTick(QPainter* p, const QRect& r, const QColor& color) {
  // The mark fills a 7 x 7 square centred in r. In a gutter 12 pixels wide it starts (12 - 7) / 2
  // = 2 pixels in; the short stroke goes down over three columns and the long one climbs from the
  // third column to the seventh.
  const int x = r.left() + (r.width() - 7) / 2, y = r.top() + (r.height() - 7) / 2;
  for (int i = 0; i < 3; ++i) p->fillRect(QRect(x + i, y + 3 + i, 1, 2), color);
  for (int i = 0; i < 5; ++i) p->fillRect(QRect(x + 2 + i, y + 4 - i, 1, 2), color);
}

// The "more" mark of a menu bar or tool bar too narrow for its items: two small chevrons,
// painted, so that no image file (and no image-format plug-in) is loaded for it.
class ChevronIconEngine : public PaintedIconEngine {
 public:
  explicit ChevronIconEngine(Qt::Orientation orientation) : orientation_(orientation) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    // The painter belongs to the caller, so its pen is put back at the end.
    painter->save();
    painter->setPen(QPen(mode == QIcon::Disabled ? QColor(128, 128, 128) : QColor(0, 0, 0), 1));
    const int size = std::min(rect.width(), rect.height());
    const QPoint centre = rect.center();
    // For a 16-pixel icon the arm is 3 and the chevrons start at -3 and 3 / 2 + 1 = 2, covering -3
    // to 0 and 2 to 5 along the axis. Each opens 3 pixels to both sides at its start and closes to
    // its tip as `across` falls to 0.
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
  // The orientation is the only state this class adds, so a new engine with the same one paints
  // the same icon. The caller owns the result.
  QIconEngine* clone() const override { return new ChevronIconEngine(orientation_); }

 private:
  Qt::Orientation orientation_;
};

// The one source of the bar's geometry: subControlRect hands it to Qt for mouse hits and
// DrawScrollBar paints from it, so the two agree. Parts are worked out as a start and a size along
// the bar, then turned into a rectangle for either orientation.
QRect ScrollBarPart(const QStyleOptionSlider& bar, QStyle::SubControl part) {
  const QRect r = bar.rect;
  const bool horizontal = bar.orientation == Qt::Horizontal;
  const int length = horizontal ? r.width() : r.height();
  const int thickness = horizontal ? r.height() : r.width();
  // On a bar too short for two square arrows each gets half the length: 20 pixels at a thickness
  // of 17 gives arrows of 10.
  const int arrow = std::min(thickness, length / 2);
  // Neighbouring boxes share their black line: the groove starts on an arrow's last line.
  const int grooveStart = arrow - 1, grooveEnd = length - arrow + 1;
  const int grooveLength = std::max(0, grooveEnd - grooveStart);
  // When the groove is shorter than the thumb the thumb vanishes instead of shrinking. At a
  // thickness of 17 the groove is the length less 32, so the bar needs 49 pixels to show one.
  const int thumb = grooveLength >= thickness ? thickness : 0;  // square, as 3.x drew it
  // The thumb travels over the groove less its own length. On a bar 17 by 200 the groove runs from
  // 16 to 183 and the travel is 168 - 17 = 151, so the thumb starts at 16 for the minimum and at
  // 167 for the maximum, where its last line, 183, is also the first line of the far arrow.
  // sliderPosition is used, not the value, so that the thumb follows a drag even when the value is
  // not yet updated.
  const int thumbStart =
      grooveStart + QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                    grooveLength - thumb, bar.upsideDown);
  int start = 0, size = 0;
  switch (part) {
    case QStyle::SC_ScrollBarSubLine: start = 0, size = arrow; break;
    case QStyle::SC_ScrollBarAddLine: start = length - arrow, size = arrow; break;
    case QStyle::SC_ScrollBarGroove: start = grooveStart, size = grooveLength; break;
    case QStyle::SC_ScrollBarSlider: start = thumbStart, size = thumb; break;
    // The pages are what the thumb leaves of the groove on either side. With a thumb of size 0
    // they meet at its position and still cover the whole groove.
    case QStyle::SC_ScrollBarSubPage: start = grooveStart, size = thumbStart - grooveStart; break;
    case QStyle::SC_ScrollBarAddPage:
      start = thumbStart + thumb, size = grooveEnd - thumbStart - thumb;
      break;
    default: return r;
  }
  const QRect partRect = horizontal ? QRect(r.left() + start, r.top(), size, thickness)
                                    : QRect(r.left(), r.top() + start, thickness, size);
  // Mirrors a horizontal bar in right-to-left layouts; a vertical part is as wide as the bar, so
  // it stays where it is.
  return QStyle::visualRect(bar.direction, r, partRect);
}

// A scroll bar of a list or field lies on its frame: the frame's line is the bar's outer line.
bool OnAFrame(const QWidget* bar) {
  // Qt's scroll areas put their bars into container widgets whose object names begin with this
  // prefix. A null widget or a bar with another parent counts as standing free and draws its
  // complete outline.
  const QWidget* container = bar ? bar->parentWidget() : nullptr;
  return container && container->objectName().startsWith(QLatin1String("qt_scrollarea_"));
}

// A part of the bar pushed out over the frame's line on each side where it meets the bar's edge.
QRect OverFrame(const QRect& part, const QRect& bar, const QRect& grown) {
  // The comparison is with the bar before it was grown. For a vertical bar on a frame the thumb
  // touches the left and right edges, so it widens by one pixel to the right, while an up arrow
  // also gains one at the top.
  QRect g = part;
  if (part.left() == bar.left()) g.setLeft(grown.left());
  if (part.right() == bar.right()) g.setRight(grown.right());
  if (part.top() == bar.top()) g.setTop(grown.top());
  if (part.bottom() == bar.bottom()) g.setBottom(grown.bottom());
  return g;
}

void DrawScrollBar(const QStyleOptionSlider& bar, QPainter* p, bool onAFrame) {
  const QPalette& pal = bar.palette;
  const QColor black = pal.color(QPalette::Shadow);
  const bool horizontal = bar.orientation == Qt::Horizontal;
  // A disabled bar and one with no range look alike: grey arrows and no thumb.
  const bool scrolls = bar.maximum > bar.minimum && (bar.state & QStyle::State_Enabled);
  // On a frame only the side towards the contents keeps a line of the bar's own.
  const QRect grown = !onAFrame    ? bar.rect
                      : horizontal ? bar.rect.adjusted(-1, 0, 1, 1)
                                   : bar.rect.adjusted(0, -1, 1, 1);
  // Used for painting alone. The grown pixels lie outside the bar's own rectangle, where a
  // widget's painting is clipped, so the frame's line is what remains visible there; mouse hits
  // keep to ScrollBarPart.
  const auto part = [&](QStyle::SubControl sub) {
    return OverFrame(ScrollBarPart(bar, sub), bar.rect, grown);
  };
  // Both tests are needed: activeSubControls names the part in use, and State_Sunken says that it
  // is held down.
  const auto pressed = [&](QStyle::SubControl sub) {
    return (bar.activeSubControls & sub) && (bar.state & QStyle::State_Sunken);
  };
  // The order matters: the ground first, then a held page in black, then the outline, and last the
  // arrows and thumb, whose boxes cover the lines they share with the rest.
  p->fillRect(bar.rect, pal.button());
  for (QStyle::SubControl page : {QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage})
    if (pressed(page)) p->fillRect(ScrollBarPart(bar, page), black);
  Outline(p, grown, black, false);
  // The colour group is named outright, because a bar without a range may still be enabled and its
  // current group would not give the grey.
  const QColor glyph = scrolls ? pal.color(QPalette::Active, QPalette::ButtonText)
                               : pal.color(QPalette::Disabled, QPalette::ButtonText);
  for (QStyle::SubControl line : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
    const QRect box = part(line);
    RaisedBox(p, box, pal, pressed(line), false, 1, 1);
    const bool back = line == QStyle::SC_ScrollBarSubLine;
    const Qt::ArrowType arrow = horizontal ? (back ? Qt::LeftArrow : Qt::RightArrow)
                                           : (back ? Qt::UpArrow : Qt::DownArrow);
    // Adding the same amount to all four sides moves the glyph down and right without resizing it.
    // A box 17 wide gets a triangle of 17 / 2 - 1 = 7; the 18 of a grown vertical bar gives 8,
    // which has the same depth of 4 and so looks the same.
    const int shift = pressed(line) ? 1 : 0;
    Triangle(p, box.adjusted(shift, shift, shift, shift), arrow, std::max(3, box.width() / 2 - 1),
             glyph);
  }
  const QRect thumb = part(QStyle::SC_ScrollBarSlider);
  if (scrolls && !thumb.isEmpty()) RaisedBox(p, thumb, pal, false, false, 1, 1);
}

QRect ComboArrowRect(const QRect& r) {
  // A very narrow box gives its arrow no more than half the width. The + 1 is there because
  // right() is the last column inside: a box of 100 pixels from 0 has right() = 99, and its arrow
  // covers 83 to 99.
  const int width = std::min(kScrollBarExtent, r.width() / 2);
  return QRect(r.right() - width + 1, r.top(), width, r.height());
}

}  // namespace

// The proxy style owns the base style made here. Whatever the overrides below do not handle is
// passed on to it.
ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* p,
                                 const QWidget* widget) const {
  const QPalette& pal = option->palette;
  const QRect& r = option->rect;
  // Lines take the palette's Shadow role, so they are black only as long as the palette makes that
  // role black.
  const QColor black = pal.color(QPalette::Shadow);
  switch (element) {
    case PE_IndicatorCheckBox: {
      const QRect box(r.left(), r.top() + (r.height() - kCheckBoxSize) / 2, kCheckBoxSize,
                      kCheckBoxSize);
      p->fillRect(box, pal.base());
      Outline(p, box, black, false);
      // A second outline inside the first thickens the border to two pixels while the mouse holds
      // the box down.
      if (option->state & State_Sunken) Outline(p, box.adjusted(1, 1, -1, -1), black, false);
      // Tested before State_On, so a partly checked box shows a grey filling and no cross.
      if (option->state & State_NoChange) {
        p->fillRect(box.adjusted(2, 2, -2, -2), pal.button());
      } else if (option->state & State_On) {
        // The cross spans the 11 pixels inside the border. Both diagonals run over columns 1 to 11
        // and meet in the middle pixel, 6.
        const int inner = kCheckBoxSize - 2;
        for (int i = 0; i < inner; ++i) {
          Pixel(p, box.left() + 1 + i, box.top() + 1 + i, black);
          Pixel(p, box.left() + 1 + i, box.bottom() - 1 - i, black);
        }
      }
      return;
    }
    case PE_IndicatorRadioButton: {
      const int left = r.left(), top = r.top() + (r.height() - kRadioSize) / 2;
      // The filling has to come before the ring. In the second row the first and last '#' are at 2
      // and 9, so columns 3 to 8 are filled, and the ring then repaints 3 and 8 in black. Pixels
      // outside the ring are not touched.
      for (int y = 0; y < kRadioSize; ++y) {  // the inside of the ring
        const char* row = kRadioRing[y];
        const int first = int(std::string_view(row).find('#')),
                  last = int(std::string_view(row).rfind('#'));
        if (last - first > 1)
          p->fillRect(QRect(left + first + 1, top + y, last - first - 1, 1), pal.base());
      }
      DrawMask(p, left, top, kRadioRing, kRadioSize, black);
      // The same ring once more, one pixel to the right, makes the line thicker while the button
      // is held.
      if (option->state & State_Sunken) DrawMask(p, left + 1, top, kRadioRing, kRadioSize, black);
      if (option->state & State_On) DrawMask(p, left + 4, top + 4, kRadioDot, 4, black);
      return;
    }
    case PE_PanelLineEdit: {
      const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
      // A line width of 0 means a field without a frame, such as one inside another control; it
      // gets its background and no outline. An option of another type is taken to have a one-pixel
      // frame.
      const int width = frame ? frame->lineWidth : 1;
      p->fillRect(r.adjusted(width, width, -width, -width), pal.base());
      if (width > 0) proxy()->drawPrimitive(PE_FrameLineEdit, option, p, widget);
      return;
    }
    case PE_FrameLineEdit:
    case PE_Frame:
    case PE_FrameMenu:
    case PE_FrameGroupBox: Outline(p, r, black, false); return;
    // Naming the Active group keeps the menu's ground the same when the menu is disabled or its
    // window inactive.
    case PE_PanelMenu: p->fillRect(r, pal.brush(QPalette::Active, QPalette::Base)); return;
    case PE_PanelMenuBar: p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), black); return;
    case PE_FrameFocusRect: {
      const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
      // The dots turn white on a dark ground: navy (0, 0, 128) has a grey value of 20, below 128.
      // Without a valid background colour they are black.
      const bool darkBehind = focus && focus->backgroundColor.isValid() &&
                              qGray(focus->backgroundColor.rgb()) < 128;
      DottedRect(p, r, darkBehind ? Qt::white : Qt::black);
      return;
    }
    case PE_FrameDefaultButton:
      return;  // the default button's thicker outline is part of its bevel
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
      // A checked button stays down, so State_On draws the same sunken face as State_Sunken.
      RaisedBox(p, r, pal, option->state & (State_Sunken | State_On), true, 1, 2);
      return;
    default: QProxyStyle::drawPrimitive(element, option, p, widget);
  }
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                               const QWidget* widget) const {
  const QPalette& pal = option->palette;
  const QRect& r = option->rect;
  switch (element) {
    case CE_PushButton: {
      // As the common style does it, but with this style's label and focus rectangles.
      const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
      if (!button) break;
      // Calls go through proxy() so that a style wrapped round this one can still replace the
      // single steps. The bevel fills the face and must come before the label, with the focus dots
      // on top.
      proxy()->drawControl(CE_PushButtonBevel, button, p, widget);
      QStyleOptionButton label = *button;
      label.rect = proxy()->subElementRect(SE_PushButtonContents, button, widget);
      proxy()->drawControl(CE_PushButtonLabel, &label, p, widget);
      if (button->state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the part common to all options, such as state, palette and direction. The
        // background colour stays unset, so PE_FrameFocusRect draws black dots.
        focus.QStyleOption::operator=(*button);
        focus.rect = proxy()->subElementRect(SE_PushButtonFocusRect, button, widget);
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, p, widget);
      }
      return;
    }
    case CE_PushButtonBevel: {
      const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
      if (!button) break;
      // A flat button has no outline or bevel and is filled only while it is down or checked;
      // otherwise its parent shows through.
      if (button->features & QStyleOptionButton::Flat) {
        if (button->state & (State_Sunken | State_On)) p->fillRect(r, pal.button());
        return;
      }
      // The default button's second outline ring is taken from its face, not added outside, so a
      // button keeps its size when it becomes the default.
      const bool isDefault = button->features & QStyleOptionButton::DefaultButton;
      RaisedBox(p, r, pal, button->state & (State_Sunken | State_On), true, isDefault ? 2 : 1, 2);
      return;
    }
    case CE_ComboBoxLabel: {
      const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
      if (!combo) break;
      if (combo->editable) return;  // its line edit draws the text
      const QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
      // Has to match the test in drawComplexControl, which paints the highlight under this text;
      // if one changed alone, highlighted text could land on the plain ground.
      const bool selected = combo->state & State_HasFocus;
      p->save();
      p->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
      p->drawText(field.adjusted(2, 0, -1, 0),
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, combo->currentText);
      p->restore();
      return;
    }
    case CE_MenuBarEmptyArea: p->fillRect(r, pal.brush(QPalette::Active, QPalette::Base)); return;
    case CE_MenuBarItem: {
      const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
      if (!item) break;
      // Selection alone, as when the mouse passes over, leaves the item plain; it is highlighted
      // once its menu is open or it is pressed.
      const bool open = (item->state & State_Selected) && (item->state & State_Sunken);
      p->fillRect(r, open ? pal.highlight() : pal.brush(QPalette::Active, QPalette::Base));
      const bool enabled = item->state & State_Enabled;
      const QColor text = !enabled ? pal.color(QPalette::Disabled, QPalette::Text)
                                   : pal.color(open ? QPalette::HighlightedText : QPalette::Text);
      p->save();
      p->setPen(text);
      p->drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, item->text);
      p->restore();
      return;
    }
    case CE_MenuItem: {
      const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
      if (!item) break;
      const QColor black = pal.color(QPalette::Shadow);
      // Menus stay white behind grayed items too.
      const QBrush menu = pal.brush(QPalette::Active, QPalette::Base);
      if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        p->fillRect(r, menu);
        p->fillRect(QRect(r.left(), r.top() + r.height() / 2, r.width(), 1), black);
        return;
      }
      // A disabled item is not highlighted even when the keyboard or mouse is on it.
      const bool selected = (item->state & State_Selected) && (item->state & State_Enabled);
      p->fillRect(r, selected ? pal.highlight() : menu);
      const QColor text = !(item->state & State_Enabled)
                              ? pal.color(QPalette::Disabled, QPalette::Text)
                              : pal.color(selected ? QPalette::HighlightedText : QPalette::Text);
      if (item->checked) MenuTick(p, QRect(r.left(), r.top(), kMenuGutter, r.height()), text);
      // Qt puts the shortcut after a tab: "Open\tCtrl+O" draws "Open" at the left and "Ctrl+O" at
      // the right of the same rectangle. The shortcut is drawn without mnemonic handling, so an
      // ampersand in it is shown as it is.
      const qsizetype tab = item->text.indexOf(QLatin1Char('\t'));
      const QString label = tab < 0 ? item->text : item->text.left(tab);
      const QRect textRect = r.adjusted(kMenuGutter, 0, -kMenuArrowArea, 0);
      p->save();
      p->setPen(text);
      p->drawText(textRect,
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                  label);
      if (tab >= 0)
        p->drawText(textRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                    item->text.mid(tab + 1));
      p->restore();
      if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        Triangle(p, QRect(r.right() - kMenuArrowArea + 1, r.top(), kMenuArrowArea, r.height()),
                 Qt::RightArrow, 7, text);
      return;
    }
    default: break;
  }
  QProxyStyle::drawControl(element, option, p, widget);
}

void ClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* p, const QWidget* widget) const {
  const QPalette& pal = option->palette;
  switch (control) {
    case CC_ScrollBar:
      if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
        DrawScrollBar(*bar, p, OnAFrame(widget));
        return;
      }
      break;
    case CC_ComboBox:
      if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
        const QRect r = combo->rect;
        const QColor black = pal.color(QPalette::Shadow);
        const QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
        p->fillRect(field, pal.base());
        // The highlight stays one pixel inside the field, leaving a line of the base colour round
        // it. An editable box has none, as its line edit shows the focus.
        if (!combo->editable && (combo->state & State_HasFocus))
          p->fillRect(field.adjusted(1, 1, -1, -1), pal.highlight());
        Outline(p, r, black, false);
        // The arrow box reaches the control's top, right and bottom edges and is drawn after the
        // outline, so the two share those lines instead of doubling them.
        const QRect arrow = ComboArrowRect(r);
        const bool pressed = (combo->activeSubControls & SC_ComboBoxArrow) &&
                             (combo->state & State_Sunken);
        RaisedBox(p, arrow, pal, pressed, false, 1, 1);
        const QColor glyph = pal.color(QPalette::ButtonText);
        const int shift = pressed ? 1 : 0;
        // Raised by two pixels to make room for the bar below. From the raised centre the triangle
        // covers rows -1 to 2 and the bar is row 4, leaving one row between; the bar's 7 pixels
        // match the triangle's base.
        const QRect glyphBox = arrow.adjusted(shift, shift - 2, shift, shift - 2);
        Triangle(p, glyphBox, Qt::DownArrow, 7, glyph);
        p->fillRect(QRect(glyphBox.center().x() - 3, glyphBox.center().y() + 4, 7, 1), glyph);
        return;
      }
      break;
    case CC_GroupBox:
      if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
        const QRect label = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
        if (box->subControls & SC_GroupBoxFrame) {
          QStyleOptionFrame frame;
          frame.QStyleOption::operator=(*box);
          frame.features = box->features;
          frame.lineWidth = box->lineWidth;
          frame.midLineWidth = box->midLineWidth;
          frame.rect = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
          p->save();
          QRegion region(box->rect);
          // The frame is clipped instead of being painted over by the title, so whatever ground
          // the group box stands on stays visible behind the text.
          if (!box->text.isEmpty()) region -= label;  // the title breaks the line
          p->setClipRegion(region);
          proxy()->drawPrimitive(PE_FrameGroupBox, &frame, p, widget);
          p->restore();
        }
        if ((box->subControls & SC_GroupBoxLabel) && !box->text.isEmpty())
          proxy()->drawItemText(p, label, Qt::AlignCenter | Qt::TextShowMnemonic, pal,
                                box->state & State_Enabled, box->text, QPalette::WindowText);
        return;
      }
      break;
    default: break;
  }
  QProxyStyle::drawComplexControl(control, option, p, widget);
}

// Qt asks here for mouse hits and for placing child widgets, and the drawing code above uses the
// same rectangles, so what is seen and what reacts stay together.
QRect ClassicStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const {
  if (control == CC_ScrollBar) {
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
      return ScrollBarPart(*bar, subControl);
  }
  if (control == CC_ComboBox && option) {
    const QRect r = option->rect;
    switch (subControl) {
      case SC_ComboBoxFrame: return r;
      case SC_ComboBoxArrow: return ComboArrowRect(r);
      case SC_ComboBoxEditField: {
        const QRect arrow = ComboArrowRect(r);
        // The inside of the outline up to the arrow box. For a box 100 by 20 at the origin the
        // arrow starts at 83, so the field covers columns 1 to 82 and rows 1 to 18.
        return QRect(r.left() + 1, r.top() + 1, arrow.left() - r.left() - 1, r.height() - 2);
      }
      default: break;
    }
  }
  if (control == CC_GroupBox && subControl == SC_GroupBoxLabel) {
    // A space's width of the dialog's background on each side of the title.
    QRect label = QProxyStyle::subControlRect(control, option, subControl, widget);
    const int space = option->fontMetrics.horizontalAdvance(QLatin1Char(' '));
    return label.adjusted(-space / 2, 0, space / 2, 0);
  }
  return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QRect ClassicStyle::subElementRect(SubElement element, const QStyleOption* option,
                                   const QWidget* widget) const {
  if (element == SE_PushButtonFocusRect) {
    // Round the label, as the platform marks the focused button.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    // Asks the base style directly for the area of the label. A button without text, such as one
    // with just an icon, gets its focus rectangle round this whole area.
    const QRect contents = QProxyStyle::subElementRect(SE_PushButtonContents, option, widget);
    if (!button || button->text.isEmpty()) return contents;
    QRect text = option->fontMetrics.boundingRect(contents, Qt::AlignCenter | Qt::TextShowMnemonic,
                                                  button->text);
    // Keeps the dots 5 pixels inside the button: a default button's outline and bevel take 2 + 2,
    // so one pixel of face stays free even round a long label.
    text = text.adjusted(-2, 0, 2, 0).intersected(option->rect.adjusted(5, 5, -5, -5));
    // Follows the label, which moves by the one pixel given in PM_ButtonShiftHorizontal and
    // PM_ButtonShiftVertical.
    if (button->state & (State_Sunken | State_On)) text.translate(1, 1);
    return text;
  }
  return QProxyStyle::subElementRect(element, option, widget);
}

QSize ClassicStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& contents, const QWidget* widget) const {
  if (type == CT_MenuItem) {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return QSize(contents.width(), kMenuSeparatorHeight);
      // Label and shortcut share one rectangle from opposite ends, so menus with shortcuts need a
      // gap between them. Contents 60 wide with an M of 8 give 60 + 12 + 12 + 16 = 100.
      const int gap = item->reservedShortcutWidth > 0
                          ? 2 * option->fontMetrics.horizontalAdvance(QLatin1Char('M'))
                          : 0;
      return QSize(contents.width() + kMenuGutter + kMenuArrowArea + gap,
                   std::max(contents.height(), option->fontMetrics.height()) + 4);
    }
  }
  if (type == CT_MenuBarItem) {
    // The text is drawn centred, so the two spaces end up as one on each side. The height comes
    // from the font alone and ignores the contents' height.
    const int space = option->fontMetrics.horizontalAdvance(QLatin1Char(' '));
    return QSize(contents.width() + 2 * space, option->fontMetrics.height() + 4);
  }
  return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
  switch (metric) {
    // No room is reserved round a default button, as its extra line is drawn inside its rectangle.
    case PM_ButtonDefaultIndicator: return 0;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical: return 1;
    // These widths match the single line that Outline draws; a larger value would leave a gap
    // between border and contents.
    case PM_DefaultFrameWidth:
    case PM_ComboBoxFrameWidth:
    case PM_MenuPanelWidth:
    case PM_MenuBarPanelWidth: return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuBarHMargin:
    case PM_MenuBarVMargin:
    case PM_MenuBarItemSpacing: return 0;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight: return kCheckBoxSize;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return kRadioSize;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing: return kLabelSpacing;
    case PM_ToolBarItemSpacing: return kLabelSpacing;
    case PM_ScrollBarExtent:
    // At the standard extent the shortest thumb is as long as the bar is thick, which agrees with
    // the square one in ScrollBarPart.
    case PM_ScrollBarSliderMin: return kScrollBarExtent;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  switch (hint) {
    // Returning 0 turns these off: disabled text is plain grey, a combo box drops a list instead
    // of opening a menu-like popup, and widgets change without animation.
    case SH_EtchDisabledText:
    case SH_DitherDisabledText:
    case SH_ComboBox_Popup:
    case SH_Menu_FlashTriggeredItem:
    case SH_ScrollBar_ContextMenu:
    case SH_Widget_Animation_Duration: return 0;
    case SH_UnderlineShortcut:
    case SH_MenuBar_AltKeyNavigation: return 1;
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

QIcon ClassicStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
  // Each call makes a new engine, which the returned icon owns.
  if (icon == SP_ToolBarHorizontalExtensionButton)
    return QIcon(new ChevronIconEngine(Qt::Horizontal));
  if (icon == SP_ToolBarVerticalExtensionButton) return QIcon(new ChevronIconEngine(Qt::Vertical));
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace zelp
