// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Unloading and keeping the File Manager extension.
#include "installer/engine/filemanageraddons.h"

#include "installer/engine/settingwrite.h"
#include "platform/profile.h"

namespace zelp::installer {

void RefreshFileManagerAddOns(InstallerContext& ctx) {
  char buffer[kValueSize];
  int n = GetPrivateProfileString("AddOns", "ZelpLaunch", "", buffer, sizeof buffer, "WINFILE.INI");
  if (n <= 0) return;
  std::string value(buffer, size_t(n));
  if (!WriteInstallerSetting(ctx, "AddOns", "ZelpLaunch", nullptr, "WINFILE.INI")) return;
  ctx.host.SendFileManagerReload();
  WriteInstallerSetting(ctx, "AddOns", "ZelpLaunch", value.c_str(), "WINFILE.INI");
}

}  // namespace zelp::installer
