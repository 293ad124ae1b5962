// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MToolbar: a child window with a grid of 3D push buttons (MTBButtonRecord). A button either
// sends its message to a target window (the dial keypad types into the number field that way)
// or posts WM_COMMAND to the toolbar's owner; the toolbar never keeps the keyboard focus. Every
// press and every hover over an idle toolbar is posted to the owner as "ZELPToolbar_Select"
// (WindowMessageEvent): wParam the command, lParam's high word 7 (press) or 8 (move).
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string_view>

#include "controls/mtbbuttonrecord.h"
#include "foundation/marray.h"

namespace zelp {

constexpr uint16_t kToolbarSelectPress = 7;
constexpr uint16_t kToolbarSelectMove = 8;

// The program's number for "ZELPToolbar_Select" (registered on first use).
unsigned ToolbarSelectMessage();

class MToolbar : public QWidget {
  Q_OBJECT
 public:
  // What the owner says of a command when the toolbar updates its buttons.
  struct CommandState {
    bool enabled = true;
    bool checked = false;
  };
  using CommandStateQuery = std::function<std::optional<CommandState>(unsigned command)>;

  // What a button does, named at the call site: AddIconButton(id, {.message = WM_CHAR, ...}).
  // A command goes to the owner (or target) as WM_COMMAND; a message is sent to the target with
  // its wParam and lParam; style holds the kTBStyle bits.
  struct ButtonAction {
    uint16_t command = 0;
    QWidget* target = nullptr;
    uint16_t message = 0;
    uint16_t wParam = 0;
    int32_t lParam = 0;
    uint16_t style = 0;
  };

  // owner: receives the posted commands and notifications; also the parent window.
  explicit MToolbar(QWidget* owner);
  ~MToolbar() override;

  void SetButtonSize(int width, int height);  // buttons are height - 5 pixels high
  void SetRowGap(int gap);                    // not 0: the toolbar also draws a border
  void SetUpdateCommands(bool on) { updateCommands_ = on; }
  void SetDoubleClickPresses(bool on) { doubleClickPresses_ = on; }
  int AddIconButton(uint16_t iconId, const ButtonAction& action);
  int AddTextButton(std::string_view text, const ButtonAction& action);
  void NewRow();
  void SetTarget(QWidget* target);  // every button that is not empty or a separator

  // The idle and initial command update: when update commands is set and the toolbar is shown,
  // asks query for each button with a command and repaints the buttons that change.
  void UpdateCommandStates(const CommandStateQuery& query);
  // WM_CANCELMODE: the first held or pressed button is released as if outside.
  void CancelMode();

  const MArray& Buttons() const { return buttons_; }
  MTBButtonRecord* ButtonAt(int index) const;
  int ButtonWidth() const { return buttonWidth_; }
  int ButtonHeight() const { return buttonHeight_; }
  // The first button (type 1 to 3) containing the point; -1 for none.
  int HitTest(const QPoint& point) const;

  // The toolbars' shared bold font and how many toolbars hold it.
  static int SharedFontUsers();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QPointer<QWidget> owner_;
  bool updateCommands_ = true;
  bool doubleClickPresses_ = false;
  int rowGap_ = 2;
  int x_ = 0, rowTop_ = 2;
  int buttonWidth_, buttonHeight_;
  MArray buttons_;
  QMetaObject::Connection focusWatch_;

  int AddButton(MTBButtonRecord& record);
  void Press(const QPoint& point, bool left);
  void Release(MTBButtonRecord& button, bool inside);
  void Fire(const MTBButtonRecord& button);
  void RepaintButton(const MTBButtonRecord& button, bool now);
  void PostSelect(uint16_t command, uint16_t code);
  void GiveFocusBack(QWidget* old);
  void PaintOn(QPainter& painter);
  void PaintFrames(QPainter& painter);
  void PaintContents(QPainter& painter);
};

}  // namespace zelp
