// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// System metrics from the real desktop: the primary screen's size, the rectangle of all its
// screens, and the widget style's scroll bar and caption sizes, in logical pixels. Install once the
// QApplication exists.
#pragma once

namespace zelp {

void InstallDesktopMetrics();
// The value the installed provider gives (0 for an index it does not know).
int DesktopSystemMetric(int index);

}  // namespace zelp
