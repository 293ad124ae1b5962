// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a dialog template's controls on a host widget: the template's font, pixel geometry from
// dialog units with that font's base units, ids, classes and styles, WS_GROUP groups, mnemonics
// of static texts, tab order = template order. Fails (creating nothing) when a control names a
// class nobody registered, as the platform refuses such a dialog.
#pragma once

#include <optional>

#include "platform/desktop/controlclass.h"
#include "platform/desktop/dialogtemplate.h"

class QKeyEvent;
class QWidget;

namespace zelp {

// Sets host's font, base units and client size, and creates the controls. On failure the host
// is left without any of them.
bool BuildDialogControls(const DialogTemplate& dialog, QWidget* host);

// The command a key press in a dialog stands for: Enter the focused push button or the default
// button (IDOK when there is none), Escape IDCANCEL, F1 ID_HELP. None for other keys, or when the
// button it would press is disabled.
std::optional<unsigned> DialogKeyCommand(const QWidget* host, const QKeyEvent& event);

}  // namespace zelp
