// Unloading and keeping the File Manager extension.
#include "installer/engine/filemanageraddons.h"

#include "platform/profile.h"

namespace zelp::installer {

// Takes the entry out of WINFILE.INI just long enough for the reload broadcast to run without it,
// then restores the saved value; a missing or empty entry means nothing is written or sent.
void RefreshFileManagerAddOns(InstallerContext& ctx) {
  char buffer[kValueSize];
  int n = GetPrivateProfileString("AddOns", "ZelpLaunch", "", buffer, sizeof buffer, "WINFILE.INI");
  if (n <= 0) return;
  std::string value(buffer, size_t(n));
  WritePrivateProfileString("AddOns", "ZelpLaunch", nullptr, "WINFILE.INI");
  ctx.host.SendFileManagerReload();
  WritePrivateProfileString("AddOns", "ZelpLaunch", value.c_str(), "WINFILE.INI");
}

}  // namespace zelp::installer
