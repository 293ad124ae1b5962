// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What a dialog of the dialer shows when a file it stores could not be written: the message
// string with the file's DOS path for its "%s" (a text without one is shown as it is), under
// the program's name, with OK and the exclamation icon. The dialog stays open, its data kept.
#pragma once

#include "foundation/mstring.h"

class QWidget;

namespace zelp {

void ShowSaveFailed(QWidget* owner, MStringId message, const MString& file);

}  // namespace zelp
