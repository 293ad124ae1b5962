// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's look: the classic 3.x controls (ClassicStyle), grey dialogs with black text and
// the small sans dialog font on whole pixels, all set once on the application before any window
// opens. `Style=Desktop` in [Desktop] of zelp.ini keeps the desktop's own style, colours and
// smoothed text instead. Dialogs take their colours from the application palette, so
// SetDialogColors applies to every later dialog.
#pragma once

#include <QColor>

class QApplication;

namespace zelp {

void ApplyClassicLook(QApplication& app);
// The background and text of every dialog of the program (window background and window text).
void SetDialogColors(const QColor& background, const QColor& text);

}  // namespace zelp
