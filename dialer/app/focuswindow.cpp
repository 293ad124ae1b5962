#include "dialer/app/focuswindow.h"

#include <QGuiApplication>

// Xlib last: its macros (None, Bool, Status) must not meet Qt's headers.
#include <X11/Xlib.h>

namespace zelp {

bool FocusWindowExists() {
  if (QGuiApplication::focusWindow() != nullptr) return true;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->display() == nullptr) return true;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(x11->display(), &focus, &revert);
  return focus != None;
}

}  // namespace zelp
