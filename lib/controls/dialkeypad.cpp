// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/dialkeypad.h"

#include <QWidget>

#include "controls/keypadicons.h"
#include "controls/mtoolbar.h"
#include "controls/windowmessageevent.h"
#include "platform/desktop/dialogunits.h"

namespace zelp {
namespace {

// Builds a three by four toolbar whose buttons post characters to another widget. The table gives
// each button its character and icon, and the form's dialog base units give the sizes, so the
// keypad grows with the dialog font.
struct KeypadButton {
  char character;
  uint16_t iconId;
};

constexpr int kColumns = 3;
constexpr KeypadButton kRows[4][kColumns] = {
    {{'1', 102}, {'2', 103}, {'3', 104}},
    {{'4', 105}, {'5', 106}, {'6', 107}},
    {{'7', 108}, {'8', 109}, {'9', 110}},
    {{'*', 111}, {'0', 101}, {'#', 112}},
};

}  // namespace

MToolbar* CreateDialKeypad(QWidget* form, QWidget* numberField) {
  // The icons are registered first because the buttons below name them only by id.
  RegisterKeypadIcons();
  const DialogBaseUnits units = GetDialogBaseUnits();
  // A horizontal dialog unit is a quarter of the base width: with units.x 8 a key is 19 * 8 / 4 =
  // 38 pixels wide and the keypad 3 * 38 - 2 = 112.
  const int keyWidth = 19 * units.x / 4;
  // Neighbouring keys share their border line.
  const int width = kColumns * keyWidth - (kColumns - 1);
  const int top = 3 * units.y;
  const int bottom = 115 * units.y / 8 - 3 * units.y;

  auto* keypad = new MToolbar(form);
  keypad->setGeometry((form->width() - width) / 2, top, width, bottom - top);
  keypad->SetButtonSize(keyWidth, 19 * units.y / 8);
  keypad->SetRowGap(0);
  keypad->SetUpdateCommands(false);
  keypad->SetDoubleClickPresses(true);
  for (int row = 0; row < 4; ++row) {
    for (const KeypadButton& key : kRows[row])
      keypad->AddIconButton(
          key.iconId,
          {.message = WM_CHAR, .wParam = static_cast<uint8_t>(key.character), .lParam = 1});
    if (row < 3) keypad->NewRow();
  }
  keypad->SetTarget(numberField);
  keypad->show();
  return keypad;
}

}  // namespace zelp
