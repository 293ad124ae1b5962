// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer's telephone keypad: a toolbar of twelve keys (1 to 9, *, 0, #) placed in the dial
// form under the number field. A click types the key's character into the number field at its
// caret (WM_CHAR, repeat count 1) and the keyboard focus stays in the field.
#pragma once

class QWidget;

namespace zelp {

class MToolbar;

// A visible child of form, centred across it, sized from the form's dialog base units. Keys
// send to numberField; a double click types twice.
MToolbar* CreateDialKeypad(QWidget* form, QWidget* numberField);

}  // namespace zelp
