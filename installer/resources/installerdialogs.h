// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's dialog templates DLG_WELCOME, DLG_INSTALLTYPE and DLG_STATUS (found by name)
// and the ids of their controls. DLG_STATUS names the control class "zelpr", so ZELPR.DLL must
// have registered it before the status window is built.
#pragma once

namespace zelp::installer {

inline constexpr const char* kWelcomeDialog = "DLG_WELCOME";
inline constexpr const char* kInstallTypeDialog = "DLG_INSTALLTYPE";
inline constexpr const char* kStatusDialog = "DLG_STATUS";

enum InstallerControl : unsigned {
  IDC_DESTINATION = 1552,
  IDC_INSTALL_TO = 1553,
  IDC_PREVIOUSLY = 1554,
  IDC_INSTALL = 1568,
  IDC_REMOVE = 1570,
  IDC_STATUS_PROGRESS = 100,
  IDC_STATUS_PHASE = 103,
  IDC_STATUS_FILE = 104,
};

void RegisterInstallerDialogs();

}  // namespace zelp::installer
