// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/desktopmetrics.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include "platform/metrics.h"

namespace zelp {

// Answers system metric queries from live Qt objects, caching nothing, so a changed screen layout
// or style shows in the next call. A missing screen or style gives 0, as an unknown index does, so
// callers cannot tell these cases apart. The virtual screen's origin may be negative when a screen
// lies left of or above the primary one.
int DesktopSystemMetric(int index) {
  QScreen* screen = QGuiApplication::primaryScreen();
  QStyle* style = QApplication::style();
  switch (index) {
    case SM_CXSCREEN: return screen ? screen->geometry().width() : 0;
    case SM_CYSCREEN: return screen ? screen->geometry().height() : 0;
    case SM_CXVSCROLL: return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    case SM_CYCAPTION: return style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
    case SM_XVIRTUALSCREEN: return screen ? screen->virtualGeometry().x() : 0;
    case SM_YVIRTUALSCREEN: return screen ? screen->virtualGeometry().y() : 0;
    case SM_CXVIRTUALSCREEN: return screen ? screen->virtualGeometry().width() : 0;
    case SM_CYVIRTUALSCREEN: return screen ? screen->virtualGeometry().height() : 0;
    default: return 0;
  }
}

void InstallDesktopMetrics() { SetSystemMetricsProvider(DesktopSystemMetric); }

}  // namespace zelp
