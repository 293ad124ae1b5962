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
