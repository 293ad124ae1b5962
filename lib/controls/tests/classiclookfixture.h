// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's look for a test that checks colours: the classic palette and style, and a
// system-colour cache emptied so it reads that palette.
#pragma once

#include <QApplication>

#include "controls/syscolor.h"
#include "platform/desktop/classiclook.h"

namespace zelp {

inline void UseClassicLook() {
  ApplyClassicLook(*qApp);
  ClearSysColorCache();
}

}  // namespace zelp
