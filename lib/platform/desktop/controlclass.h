// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Window classes of dialog controls: the built-in ones ("BUTTON", "EDIT", "STATIC", "LISTBOX",
// "COMBOBOX", "SCROLLBAR") and the program's own, registered by name before any dialog that
// names them is built. A control keeps its id and style on the widget: find it with ControlById.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/desktop/dialogtemplate.h"

class QWidget;

namespace zelp {

// Creates the control's widget as a child of dialog (geometry, id, the WS_* styles and the tab
// order are the builder's); returns nullptr when it cannot.
using ControlFactory = std::function<QWidget*(const ControlTemplate& control, QWidget* dialog)>;

// Names compare without regard to case; a program class of the same name as a built-in one is
// used in its place. Registering a name again replaces its factory.
void RegisterControlClass(std::string_view name, ControlFactory factory);
void UnregisterControlClass(std::string_view name);
bool IsControlClassRegistered(std::string_view name);

// The control's widget, nullptr for a class nobody registered.
QWidget* CreateControl(const ControlTemplate& control, QWidget* dialog);

// GetDlgItem: the dialog's direct child with that id (the first, as the platform finds it).
QWidget* ControlById(const QWidget* dialog, unsigned id);
// The id and style a control was built with; 0 for a widget that is no template control.
unsigned ControlId(const QWidget* control);
uint32_t ControlStyle(const QWidget* control);
// Marks a widget as control id (object name and property); the builder calls it for each control.
void SetControlId(QWidget* control, unsigned id, uint32_t style);

}  // namespace zelp
