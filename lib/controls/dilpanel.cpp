// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/dilpanel.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include "controls/classicpaint.h"
#include "controls/scratchbitmappool.h"
#include "platform/desktop/controlclass.h"
#include "platform/desktop/uitext.h"
#include "platform/desktop/windowstyles.h"

namespace zelp {

// Shows a framed text by painting it into a pooled bitmap and copying that to the screen in one
// step. SetText and the repaint timer paint at once when the panel can be seen and otherwise queue
// an update; the paint handler makes the same visibility test again. Text rectangle and flags are
// computed by free functions from the panel's geometry, style and text, so nothing about the
// layout is stored.
bool IsClientVisible(const QWidget* window) {
  if (!window || !window->isVisible()) return false;
  // The native handle belongs to the top-level window and may not exist yet; the exposure test is
  // then skipped and the visible region decides.
  const QWindow* handle = window->window()->windowHandle();
  if (handle && !handle->isExposed()) return false;
  return !window->visibleRegion().isEmpty();
}

QRect PanelTextRect(const QRect& client) {
  // Right and bottom are built from width and height because QRect::right() is one less than left
  // plus width. An 80 by 20 client at the origin gives 2, 2, 78, 18.
  return RectLTRB(client.left() + kPanelShadow + kPanelInsetX,
                  client.top() + kPanelShadow + kPanelInsetY,
                  client.left() + client.width() - kPanelHighlight - kPanelInsetX,
                  client.top() + client.height() - kPanelHighlight - kPanelInsetY);
}

uint32_t PanelTextFlags(uint32_t style, std::string_view text) {
  uint32_t flags = 0;
  if (style & SS_NOPREFIX) flags |= DT_NOPREFIX;
  // Right alignment wins when both bits are set; with neither the text is left-aligned.
  if (style & SS_RIGHT) flags |= DT_RIGHT;
  else if (style & SS_CENTER) flags |= DT_CENTER;
  if (text.find_first_of("\r\n") != std::string_view::npos) flags |= DT_WORDBREAK;
  else if (!text.empty()) flags |= DT_SINGLELINE | DT_VCENTER;
  return flags;
}

MDilPanel::MDilPanel(QWidget* parent)
    : QWidget(parent), timer_([this](unsigned id) { OnTimer(id); }) {
  // Painting covers the whole client area: no erasing, no flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // With both attributes set Qt clears nothing beforehand, so PaintPanel has to fill every pixel
  // of the client area.
  setAttribute(Qt::WA_NoSystemBackground);
  // Unlike a static text the panel takes the mouse (its clicks never fall through to the dialog).
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  setFocusPolicy(Qt::NoFocus);
}

MDilPanel::~MDilPanel() { timer_.Kill(kPanelRepaintTimer); }

void MDilPanel::OnCreate(std::string_view creationText) {
  if (!creationText.empty()) text_ = MString(creationText);
}

uint32_t MDilPanel::Style() const { return ControlStyle(this); }

// Stores the style under the unchanged control id. No repaint is asked for here, so a new
// alignment shows at the next painting.
void MDilPanel::SetStyle(uint32_t style) { SetControlId(this, ControlId(this), style); }

void MDilPanel::SetText(std::string_view text) {
  text_ = MString(text);
  // InvalidateRect and UpdateWindow: on screen before returning, unless nobody can see it.
  if (IsClientVisible(this)) repaint();
  else update();
}

void MDilPanel::OnTimer(unsigned id) {
  if (id != kPanelRepaintTimer) return;
  if (IsClientVisible(this)) repaint();
  else update();
}

void MDilPanel::mousePressEvent(QMouseEvent* event) { event->accept(); }
void MDilPanel::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void MDilPanel::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

// Drawing and the clock panels' Measure both take this font, so a text judged to fit is drawn in
// the same font it was measured in.
QFont MDilPanel::ParentFont() const { return parentWidget() ? parentWidget()->font() : font(); }

void MDilPanel::paintEvent(QPaintEvent*) {
  // This painting does what a pending repaint timer would have asked for.
  timer_.Kill(kPanelRepaintTimer);
  if (!IsClientVisible(this)) return;
  ScratchBitmapPool& pool = ScratchBitmaps();
  QPixmap* bitmap = pool.Acquire(width(), height(), devicePixelRatioF());
  if (!bitmap) return;
  {
    // The inner scope ends this painter before the bitmap is drawn from; a pixmap should not be
    // read while a painter is still active on it.
    QPainter memory(bitmap);
    PaintPanel(memory);
  }
  QPainter screen(this);
  ScratchBitmapPool::DrawOnScreen(screen, *bitmap, width(), height());
  pool.Release(bitmap);
  ++paintsShown_;
}

void MDilPanel::PaintPanel(QPainter& painter) const {
  const QRect client = rect();
  painter.fillRect(
      client, ToQColor(backgroundColor_ ? backgroundColor_ : GetCachedSysColor(COLOR_BTNFACE)));
  PaintFrame(painter);
  if (text_.IsEmpty()) return;
  painter.save();
  painter.setFont(ParentFont());
  // Because 0 selects the system colour, SetTextColor cannot force black, whose value is also 0.
  painter.setPen(ToQColor(textColor_ ? textColor_ : GetCachedSysColor(COLOR_BTNTEXT)));
  DrawText(painter, TextToQString(text_.View()), PanelTextRect(client),
           PanelTextFlags(Style(), text_.View()));
  painter.restore();
}

// A raised outer edge (white left and top, shadow right and bottom) around a sunken inner one.
void MDilPanel::PaintFrame(QPainter& painter) const {
  // R and B lie one past the last pixel. In an 80 by 20 panel the outer shadow takes row 19 and
  // column 79, and the inner shadow row 1 and column 1.
  const int L = 0, T = 0, R = width(), B = height();
  const int S = kPanelShadow, H = kPanelHighlight, X = kPanelInsetX, Y = kPanelInsetY;
  const QColor shadow = ToQColor(GetCachedSysColor(COLOR_BTNSHADOW));
  FillLTRB(painter, L + S, B - S, R, B, shadow);
  FillLTRB(painter, R - S, T + S, R, B - S, shadow);
  FillLTRB(painter, L + X, T + Y, R - S - X, T + Y + S, shadow);
  FillLTRB(painter, L + X, T + Y + S, L + X + S, B - Y, shadow);
  const QColor white(Qt::white);
  // The white line starts at B - 2 and the bottom shadow at column 1, so the bottom left corner
  // pixel keeps the background colour.
  for (int i = 0; i < H; ++i)
    DrawPolyline(painter, {{L + i, B - i - 2}, {L + i, T + i}, {R - i - 1, T + i}}, white);
  for (int i = 0; i < H; ++i)
    DrawPolyline(
        painter,
        {{L + X + i, B - Y - i - 1}, {R - X - i - 1, B - Y - i - 1}, {R - X - i - 1, T + Y - 1}},
        white);
}

}  // namespace zelp
