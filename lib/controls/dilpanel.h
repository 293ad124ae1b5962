// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MDilPanel (window class ZELPDIL): a short text in a two-pixel 3D frame on the button face, the
// Dial dialog's status line and the base of the date, time and call-timer panels. SetText paints
// the new text before it returns, through a scratch bitmap and without erasing, so quick changes
// never flicker; a panel nobody can see paints nothing and shows its text once exposed.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string_view>

#include "controls/syscolor.h"
#include "foundation/mstring.h"
#include "platform/desktop/timerdriver.h"

namespace zelp {

// The frame: shadow and highlight one pixel wide, one pixel of inset each way.
constexpr int kPanelShadow = 1;
constexpr int kPanelHighlight = 1;
constexpr int kPanelInsetX = 1;
constexpr int kPanelInsetY = 1;
constexpr unsigned kPanelRepaintTimer = 99;

// The window exists, is shown, and some part of its client area is on screen.
bool IsClientVisible(const QWidget* window);

// The text rectangle: the client rectangle two pixels in on every side.
QRect PanelTextRect(const QRect& client);
// DrawText flags for a panel's window style (SS_NOPREFIX, SS_RIGHT, SS_CENTER) and its text:
// word-broken from the top when the text holds a CR or LF, else one line centred vertically.
uint32_t PanelTextFlags(uint32_t style, std::string_view text);

class MDilPanel : public QWidget {
  Q_OBJECT
 public:
  explicit MDilPanel(QWidget* parent);
  ~MDilPanel() override;

  // WM_CREATE: a creation text that is not empty becomes the panel's text. The registered
  // classes call it once, with the control's geometry already set.
  virtual void OnCreate(std::string_view creationText);

  void SetText(std::string_view text);
  const MString& GetText() const { return text_; }
  // 0: COLOR_BTNTEXT. Takes effect at the next painting.
  void SetTextColor(ColorRef color) { textColor_ = color; }
  ColorRef GetTextColor() const { return textColor_; }
  // The window style the control was built with (a template's, or SetStyle's).
  uint32_t Style() const;
  void SetStyle(uint32_t style);

  // Paints that reached the screen (a diagnostic count: covered panels do not add to it).
  int PaintsShown() const { return paintsShown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The panel's clicks are its own (hit test HTCLIENT): none falls through to the dialog.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The panel handles timer 99 (repaint); the derived panels handle their own ids first.
  virtual void OnTimer(unsigned id);
  WindowTimer& Timer() { return timer_; }
  // The font the parent reports (WM_GETFONT), or the panel's own without a parent.
  QFont ParentFont() const;
  // Paints the frame and the text on a painter over the whole client area.
  void PaintPanel(QPainter& painter) const;

 private:
  MString text_;
  ColorRef backgroundColor_ = 0;  // 0: COLOR_BTNFACE
  ColorRef textColor_ = 0;        // 0: COLOR_BTNTEXT
  int paintsShown_ = 0;
  WindowTimer timer_;

  void PaintFrame(QPainter& painter) const;
};

}  // namespace zelp
