// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The factories of the built-in control classes, one file each; controlclass.cpp lists them.
// Each reads its class's style bits; the WS_* bits are applied by the dialog builder.
#pragma once

#include "platform/desktop/dialogtemplate.h"

class QWidget;

namespace zelp {

QWidget* CreateButtonControl(const ControlTemplate& control, QWidget* dialog);
QWidget* CreateEditControl(const ControlTemplate& control, QWidget* dialog);
QWidget* CreateStaticControl(const ControlTemplate& control, QWidget* dialog);
QWidget* CreateListBoxControl(const ControlTemplate& control, QWidget* dialog);
QWidget* CreateComboBoxControl(const ControlTemplate& control, QWidget* dialog);
QWidget* CreateScrollBarControl(const ControlTemplate& control, QWidget* dialog);

}  // namespace zelp
