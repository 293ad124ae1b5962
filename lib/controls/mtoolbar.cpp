// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mtoolbar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <string>

#include "controls/classicpaint.h"
#include "controls/dilpanel.h"
#include "controls/scratchbitmappool.h"
#include "controls/syscolor.h"
#include "controls/windowmessageevent.h"
#include "platform/bus/registeredmessages.h"
#include "platform/desktop/dialogunits.h"
#include "platform/desktop/iconresource.h"
#include "platform/desktop/uitext.h"

namespace zelp {
namespace {

// Lays out, draws and runs a grid of push buttons, with the records in buttons_ as the state that
// mouse handling, command updates and painting share. Adding a button stamps the layout cursor
// into a record and stores a clone, so sizes must be set before the buttons they apply to. A press
// sets held and pressed bits; Release clears them, settles the checked bits and may call Fire to
// deliver the message. Painting reads those bits, composing frames and then contents on a scratch
// bitmap before the screen is touched.
constexpr int kIconSize = 32;  // SM_CXICON, SM_CYICON
constexpr uint16_t kHeld = kTBStateHeldLeft | kTBStateHeldRight;

// "Helv" bold, 8 pixels high, shared by every toolbar while one exists.
QFont* gSharedFont = nullptr;
int gSharedFontUsers = 0;

// Paired with DropSharedFont: the count going from 0 to 1 makes the font and from 1 to 0 deletes
// it, so an extra drop would take it from toolbars still alive.
void HoldSharedFont() {
  if (gSharedFontUsers++ == 0) {
    gSharedFont = new QFont(DialogFont(8, "Helv"));
    gSharedFont->setPixelSize(8);
    gSharedFont->setBold(true);
  }
}

void DropSharedFont() {
  if (gSharedFontUsers > 0 && --gSharedFontUsers == 0) {
    delete gSharedFont;
    gSharedFont = nullptr;
  }
}

QRect RectOf(const MTBButtonRecord& b) { return RectLTRB(b.left, b.top, b.right, b.bottom); }

QColor Sys(int index) { return ToQColor(GetCachedSysColor(index)); }

void PaintRaisedFrame(QPainter& painter, const QRect& r) {
  // QRect::right() is left + width - 1, so the exclusive edges are worked out by hand: a key at 0
  // that is 26 wide has rt 26, not 25.
  const int l = r.left(), t = r.top(), rt = l + r.width(), b = t + r.height();
  DrawRoundRect2(painter, r, Qt::black, Sys(COLOR_BTNFACE));
  FillLTRB(painter, l + 1, b - 2, rt - 1, b - 1, Sys(COLOR_BTNSHADOW));
  FillLTRB(painter, rt - 2, t + 1, rt - 1, b - 1, Sys(COLOR_BTNSHADOW));
  FillLTRB(painter, l + 1, t + 1, rt - 1, t + 2, Sys(COLOR_BTNHIGHLIGHT));
  FillLTRB(painter, l + 1, t + 1, l + 2, b - 1, Sys(COLOR_BTNHIGHLIGHT));
}

void PaintSunkenFrame(QPainter& painter, const QRect& r, const QColor& face) {
  const int l = r.left(), t = r.top(), rt = l + r.width(), b = t + r.height();
  DrawRoundRect2(painter, r, Qt::black, face);
  FillLTRB(painter, l + 1, t + 1, rt - 1, t + 2, Sys(COLOR_BTNSHADOW));
  FillLTRB(painter, l + 1, t + 1, l + 2, b - 1, Sys(COLOR_BTNSHADOW));
}

}  // namespace

unsigned ToolbarSelectMessage() {
  static const unsigned message = RegisterWindowMessage("ZELPToolbar_Select");
  return message;
}

int MToolbar::SharedFontUsers() { return gSharedFontUsers; }

MToolbar::MToolbar(QWidget* owner) : QWidget(owner), owner_(owner) {
  DialogBaseUnits units = GetDialogBaseUnits();
  // Multiplying before the integer division keeps precision: base units of 6 by 13 give 19 by 22
  // pixels, while dividing first would give 13 by 21.
  buttonWidth_ = 13 * units.x / 4;
  buttonHeight_ = 7 * units.y / 4;
  rowTop_ = rowGap_;
  HoldSharedFont();
  ToolbarSelectMessage();
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);  // hover notifications while no button is held
  // NoFocus stops clicks and Tab, but setFocus called from code still works; this watcher catches
  // that case.
  focusWatch_ =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == this) GiveFocusBack(old);
      });
}

MToolbar::~MToolbar() {
  // Qt would drop this connection only in the QObject destructor, after this class's members are
  // gone, and a focus change during destruction could still run the callback.
  disconnect(focusWatch_);
  buttons_.RemoveAll();
  DropSharedFont();
}

// WM_SETFOCUS: the focus goes straight back where it came from.
void MToolbar::GiveFocusBack(QWidget* old) {
  QWidget* back = (old && old != this) ? old : parentWidget();
  if (back) back->setFocus(Qt::OtherFocusReason);
}

void MToolbar::SetButtonSize(int width, int height) {
  buttonWidth_ = width;
  buttonHeight_ = height - 5;
}

void MToolbar::SetRowGap(int gap) { rowGap_ = gap; }

void MToolbar::NewRow() {
  rowTop_ = rowTop_ + rowGap_ + buttonHeight_ - 1;
  x_ = 0;
}

int MToolbar::AddButton(MTBButtonRecord& record) {
  record.state = kTBStateEnabled;
  record.left = static_cast<int16_t>(x_);
  record.top = static_cast<int16_t>(rowTop_);
  record.right = static_cast<int16_t>(x_ + buttonWidth_);
  record.bottom = static_cast<int16_t>(rowTop_ + buttonHeight_);
  x_ = x_ + buttonWidth_ - 1;  // neighbours share their border line
  MRef<MObject> copy = record.Clone();
  int index = buttons_.Add(copy.Get());
  update(RectOf(record));
  return index >= 0 ? 1 : 0;
}

namespace {

MTBButtonRecord RecordOf(uint16_t type, const MToolbar::ButtonAction& action) {
  MTBButtonRecord record;
  record.type = type;
  record.command = action.command;
  record.target = action.target;
  record.message = action.message;
  record.wParam = action.wParam;
  record.lParam = action.lParam;
  record.style = action.style;
  return record;
}

}  // namespace

int MToolbar::AddIconButton(uint16_t iconId, const ButtonAction& action) {
  MTBButtonRecord record = RecordOf(kTBIconButton, action);
  record.iconId = iconId;
  return AddButton(record);
}

int MToolbar::AddTextButton(std::string_view text, const ButtonAction& action) {
  MTBButtonRecord record = RecordOf(kTBTextButton, action);
  record.text = MString(text);
  return AddButton(record);
}

void MToolbar::SetTarget(QWidget* target) {
  for (int i = 0; i < buttons_.GetCount(); ++i) {
    MTBButtonRecord* b = ButtonAt(i);
    if (b && b->type != kTBEmpty && b->type != kTBSeparator) b->target = target;
  }
}

MTBButtonRecord* MToolbar::ButtonAt(int index) const {
  return static_cast<MTBButtonRecord*>(buttons_.GetAt(index));
}

int MToolbar::HitTest(const QPoint& point) const {
  // Neighbours overlap by one border line, and the lower index wins it: with 40-pixel keys, x 39
  // belongs to the first key although the second starts there.
  for (int i = 0; i < buttons_.GetCount(); ++i) {
    const MTBButtonRecord* b = ButtonAt(i);
    if (b && b->IsButton() && b->Contains(point.x(), point.y())) return i;
  }
  return -1;
}

void MToolbar::RepaintButton(const MTBButtonRecord& button, bool now) {
  // repaint draws before returning, so a key is seen to change before a slow message handler runs;
  // update only queues the area.
  if (now && IsClientVisible(this)) repaint(RectOf(button));
  else update(RectOf(button));
}

void MToolbar::PostSelect(uint16_t command, uint16_t code) {
  // Press code 7 becomes 0x00070000; shifting it unsigned keeps large codes from overflowing a
  // signed int.
  PostWindowMessage(owner_, ToolbarSelectMessage(), command, int32_t(uint32_t(code) << 16), this);
}

// ---- mouse

void MToolbar::Press(const QPoint& point, bool left) {
  int index = HitTest(point);
  MTBButtonRecord* b = index >= 0 ? ButtonAt(index) : nullptr;
  bool mayPress = b && b->Has(kTBStateEnabled) && !b->Has(kTBStatePressed | kHeld);
  if (!left) mayPress = mayPress && (b->style & kTBStyleRightButton);
  if (mayPress) {
    b->state |= (left ? kTBStateHeldLeft : kTBStateHeldRight) | kTBStatePressed;
    RepaintButton(*b, true);
  }
  // Outside the mayPress test: a left press on a disabled key is reported too, a right press is
  // not.
  if (left && b) PostSelect(b->command, kToolbarSelectPress);
}

void MToolbar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Press(event->position().toPoint(), true);
  else if (event->button() == Qt::RightButton) Press(event->position().toPoint(), false);
  event->accept();
}

// Qt delivers the second press of a double click here instead of to mousePressEvent. Unless the
// option is on, that press is dropped, and the release after it finds no held key.
void MToolbar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && doubleClickPresses_)
    Press(event->position().toPoint(), true);
  event->accept();
}

// The key pops up when the pointer leaves it and goes down again when it comes back.
void MToolbar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  for (int i = 0; i < buttons_.GetCount(); ++i) {
    MTBButtonRecord* b = ButtonAt(i);
    if (!b || !b->Has(kHeld | kTBStatePressed)) continue;
    bool inside = b->Contains(p.x(), p.y());
    // True when the drawn state disagrees with the pointer, so the XOR brings them back in step:
    // pressed with the pointer outside flips to up.
    if (b->Has(kHeld) && b->Has(kTBStatePressed) != inside) {
      b->state ^= kTBStatePressed;
      RepaintButton(*b, false);
    }
    return;
  }
  int index = HitTest(p);
  PostSelect(index >= 0 ? ButtonAt(index)->command : 0, kToolbarSelectMove);
}

void MToolbar::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const uint16_t held = event->button() == Qt::LeftButton    ? kTBStateHeldLeft
                        : event->button() == Qt::RightButton ? kTBStateHeldRight
                                                             : 0;
  for (int i = 0; held && i < buttons_.GetCount(); ++i) {
    MTBButtonRecord* b = ButtonAt(i);
    if (!b || !b->Has(held)) continue;
    Release(*b, b->Contains(p.x(), p.y()));
    // Release may have run the target's handler, so the records must not be touched after a left
    // release.
    if (held == kTBStateHeldLeft) break;  // one button is held by the left button
  }
  event->accept();
}

void MToolbar::CancelMode() {
  for (int i = 0; i < buttons_.GetCount(); ++i) {
    MTBButtonRecord* b = ButtonAt(i);
    if (b && b->Has(kHeld | kTBStatePressed)) {
      Release(*b, false);
      return;
    }
  }
}

void MToolbar::hideEvent(QHideEvent* event) {
  // A hidden toolbar may get no mouse release, which would leave a held key down when it is shown
  // again.
  CancelMode();
  QWidget::hideEvent(event);
}

void MToolbar::Release(MTBButtonRecord& button, bool inside) {
  if (!button.Has(kHeld | kTBStatePressed)) return;
  const bool heldLeft = button.Has(kTBStateHeldLeft);
  button.state &= ~(kTBStatePressed | kHeld);
  bool fires = inside;
  // Every group key on the toolbar belongs to one group. Pressing the key that is already checked
  // leaves it checked and, without the toggle style, sends nothing.
  if (inside && (button.style & kTBStyleGroup)) {
    fires = !button.Has(kTBStateChecked);
    button.state |= kTBStateChecked;
    for (int i = 0; i < buttons_.GetCount(); ++i) {
      MTBButtonRecord* other = ButtonAt(i);
      if (other && other != &button && (other->style & kTBStyleGroup) &&
          other->Has(kTBStateChecked)) {
        other->state &= ~kTBStateChecked;
        RepaintButton(*other, false);
      }
    }
  }
  if (inside && (button.style & kTBStyleToggle)) {
    button.state ^= kTBStateChecked;
    fires = true;
  }
  // Painting and all state changes come first: the handler that Fire calls may block for long or
  // change the toolbar.
  RepaintButton(button, true);
  if (fires && inside && heldLeft) Fire(button);
}

void MToolbar::Fire(const MTBButtonRecord& button) {
  // Copies: the target may change the toolbar while it handles the message.
  QPointer<QWidget> target = button.target;
  const uint16_t message = button.message, command = button.command, wParam = button.wParam;
  const int32_t lParam = button.lParam;
  // The QPointer is null once its widget is destroyed, so such a button, like one without a
  // target, posts its command to the owner and its message is not used.
  if (target) {
    if (message != 0) SendWindowMessage(target, message, wParam, lParam, this);
    else if (command != 0) SendWindowMessage(target, WM_COMMAND, command, 0, this);
    return;
  }
  PostWindowMessage(owner_, WM_COMMAND, command, 0, this);
}

// ---- command update

void MToolbar::UpdateCommandStates(const CommandStateQuery& query) {
  if (!updateCommands_ || !query || !isVisible() || isHidden()) return;
  for (int i = 0; i < buttons_.GetCount(); ++i) {
    MTBButtonRecord* b = ButtonAt(i);
    if (!b || b->command == 0) continue;
    std::optional<CommandState> answer = query(b->command);
    if (!answer) continue;
    uint16_t state = b->state;
    state = answer->enabled ? (state | kTBStateEnabled) : (state & ~kTBStateEnabled);
    // Only group keys take the owner's checked answer; a key with just the toggle style keeps the
    // state its presses gave it.
    if (b->style & kTBStyleGroup)
      state = answer->checked ? (state | kTBStateChecked) : (state & ~kTBStateChecked);
    if (state != b->state) {
      b->state = state;
      RepaintButton(*b, false);
    }
  }
}

// ---- painting

void MToolbar::paintEvent(QPaintEvent*) {
  if (!IsClientVisible(this)) return;
  ScratchBitmapPool& pool = ScratchBitmaps();
  QPixmap* bitmap = pool.Acquire(width(), height(), devicePixelRatioF());
  if (!bitmap) return;
  {
    QPainter memory(bitmap);
    PaintOn(memory);
  }
  QPainter screen(this);
  ScratchBitmapPool::DrawOnScreen(screen, *bitmap, width(), height());
  // A bitmap not given back would keep its slot busy, and Acquire returns null once all slots are.
  pool.Release(bitmap);
}

void MToolbar::PaintOn(QPainter& painter) {
  const int w = width(), h = height();
  FillLTRB(painter, 0, 0, w, h, Sys(COLOR_BTNFACE));
  if (rowGap_ != 0) {
    FillLTRB(painter, 0, 0, w, 1, Qt::white);
    // For a height of 40, shadow covers rows 38 and 39 and black then replaces 39, leaving one
    // shadow row.
    FillLTRB(painter, 0, h - 2, w, h, Sys(COLOR_BTNSHADOW));
    FillLTRB(painter, 0, h - 1, w, h, Qt::black);
  }
  if (gSharedFont) painter.setFont(*gSharedFont);
  PaintFrames(painter);
  PaintContents(painter);
}

// A raised frame is drawn once per button width and copied to the following buttons of that
// width; sunken frames are drawn each time, disabled buttons get none.
void MToolbar::PaintFrames(QPainter& painter) {
  QPixmap raised;
  for (int i = 0; i < buttons_.GetCount(); ++i) {
    const MTBButtonRecord* b = ButtonAt(i);
    if (!b || !b->IsButton()) continue;
    const QRect r = RectOf(*b);
    // Tested before the enabled bit, so a disabled key that is checked still gets a sunken frame.
    if (b->Has(kTBStatePressed | kTBStateChecked)) {
      QColor face = (b->style & kTBStyleGroup) ? Sys(COLOR_HIGHLIGHT) : Sys(COLOR_BTNFACE);
      PaintSunkenFrame(painter, r, face);
    } else if (b->Has(kTBStateEnabled)) {
      if (raised.isNull() || raised.deviceIndependentSize().toSize() != r.size()) {
        const qreal ratio = devicePixelRatioF();
        raised = QPixmap(r.size() * ratio);
        raised.setDevicePixelRatio(ratio);
        raised.fill(Sys(COLOR_BTNFACE));
        QPainter stamp(&raised);
        PaintRaisedFrame(stamp, QRect(QPoint(0, 0), r.size()));
      }
      painter.drawPixmap(r.topLeft(), raised);
    }
  }
}

void MToolbar::PaintContents(QPainter& painter) {
  for (int i = 0; i < buttons_.GetCount(); ++i) {
    const MTBButtonRecord* b = ButtonAt(i);
    if (!b || !b->IsButton()) continue;
    const QRect r = RectOf(*b);
    const bool down = b->Has(kTBStatePressed | kTBStateChecked);
    const bool enabled = b->Has(kTBStateEnabled);
    if (b->type == kTBIconButton && (!b->icon.isNull() || b->iconId != 0)) {
      QIcon icon = !b->icon.isNull() ? b->icon : FindIconResource("#" + std::to_string(b->iconId));
      if (icon.isNull()) continue;  // a missing icon is not drawn
      // A 40-pixel key at 0 puts the icon at 4, or 5 when down; a 26-pixel key gives -3, so the
      // icon overhangs both sides evenly.
      int x = r.left() + (r.width() - kIconSize) / 2 + (down ? 1 : 0);
      int y = r.top() + (r.height() - kIconSize) / 2 + (down ? 1 : 0);
      icon.paint(&painter, QRect(x, y, kIconSize, kIconSize));
      if (!isEnabled() || !enabled) {
        // PatBlt with the face brush, pattern AND destination: the icon fades into the face.
        painter.save();
        // With a C0C0C0 face, white FFFFFF becomes C0C0C0 and black stays black. The save and
        // restore keep this mode from leaking into the keys drawn next.
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.fillRect(r.adjusted(2, 2, -2, -2), Sys(COLOR_BTNFACE));
        painter.restore();
      }
    } else if (b->type == kTBTextButton) {
      // The highlight text colour goes with the highlight face PaintFrames gives a group key that
      // is down; disabled wins over both.
      QColor color = !enabled                               ? Sys(COLOR_BTNSHADOW)
                     : ((b->style & kTBStyleGroup) && down) ? Sys(COLOR_HIGHLIGHTTEXT)
                                                            : Sys(COLOR_BTNTEXT);
      painter.setPen(color);
      DrawText(painter, TextToQString(b->text.View()), r.translated(down ? 1 : 0, down ? 1 : 0),
               DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
}

}  // namespace zelp
