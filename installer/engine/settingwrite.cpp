// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing one installer setting and saying when it could not be kept.
#include "installer/engine/settingwrite.h"

#include "installer/engine/showmessage.h"
#include "installer/resources/installerstrings.h"
#include "platform/dospath.h"
#include "platform/messageboxcodes.h"
#include "platform/profile.h"

namespace zelp::installer {
namespace {

// The name the user knows: a bare profile name lives in the Windows directory.
std::string DosNameOf(const std::string& file) {
  if (file.find_first_of(":\\") != std::string::npos) return file;
  return JoinDosPath(GetWindowsDirectory(), file);
}

}  // namespace

bool WriteInstallerSetting(InstallerContext& ctx, const char* section, const char* key,
                           const char* value, const char* file) {
  if (WritePrivateProfileString(section, key, value, file)) return true;
  std::string name = DosNameOf(file ? file : "WIN.INI");
  if (ctx.state.unsavedSettingFiles.insert(ToUpperAscii(name)).second)
    ShowMessage(ctx, nullptr, IDS_SETTINGS_NOT_SAVED, IDS_TITLE, MB_ICONEXCLAMATION | MB_OK,
                {name});
  return false;
}

}  // namespace zelp::installer
