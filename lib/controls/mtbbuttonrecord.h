// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MTBButtonRecord: one button of an MToolbar, an object of the class library with its run-time
// class "MTBButtonRecord" (so records can be made by class name). Records are equal when of the
// same class with the same command and order by command; a new record is all zero. The toolbar
// keeps copies in its array: changing a record after adding it changes nothing.
#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "foundation/mobject.h"
#include "foundation/mstring.h"

namespace zelp {

// type
constexpr uint16_t kTBEmpty = 0;
constexpr uint16_t kTBIconButton = 1;
constexpr uint16_t kTBTextButton = 3;
constexpr uint16_t kTBSeparator = 4;
// style
constexpr uint16_t kTBStyleGroup = 0x0001;        // pressing checks it, unchecks the group
constexpr uint16_t kTBStyleToggle = 0x0002;       // pressing flips its checked state
constexpr uint16_t kTBStyleRightButton = 0x0040;  // the right mouse button presses it too
// state
constexpr uint16_t kTBStateChecked = 0x0001;
constexpr uint16_t kTBStatePressed = 0x0002;  // drawn pressed
constexpr uint16_t kTBStateEnabled = 0x0004;
constexpr uint16_t kTBStateHeldLeft = 0x0010;
constexpr uint16_t kTBStateHeldRight = 0x0020;

class MTBButtonRecord : public MObject {
 public:
  static const MClass classMTBButtonRecord;

  const MClass& GetClass() const override;
  bool IsEqual(const MObject& other) const override;
  int Compare(const MObject& other) const override;  // other must be an MTBButtonRecord
  MRef<MObject> CreateNew() const override;
  MRef<MObject> Clone() const override;  // a new record with the same fields

  // Types 1 to 3 are drawn and hit-tested.
  bool IsButton() const { return type >= 1 && type <= 3; }
  bool Has(uint16_t stateBits) const { return (state & stateBits) != 0; }
  // Right and bottom exclusive.
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }

  uint16_t type = 0;
  uint16_t style = 0;
  uint16_t state = 0;
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  uint16_t command = 0;
  uint16_t iconId = 0;
  QIcon icon;  // a loaded icon; null for none
  MString text;
  QPointer<QWidget> target;
  uint16_t message = 0;  // 0: WM_COMMAND with the command
  uint16_t wParam = 0;
  int32_t lParam = 0;
};

}  // namespace zelp
