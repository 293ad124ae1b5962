// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/displayrules.h"

#include <QGuiApplication>

namespace zelp {
namespace {

bool OnWayland() { return QGuiApplication::platformName() == QLatin1String("wayland"); }

}  // namespace

bool ProgramPlacesWindows() { return !OnWayland(); }
bool MinimizeIsReported() { return !OnWayland(); }
bool SelectionNeedsFocus() { return OnWayland(); }

}  // namespace zelp
