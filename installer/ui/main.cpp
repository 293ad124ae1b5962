// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// INSTALL: the ZELP Dialer installer. One copy at a time; everything it does follows from its
// background window's steps.
#include <QApplication>

#include "installer/resources/installerdialogs.h"
#include "installer/resources/installerstrings.h"
#include "installer/ui/installerwindow.h"
#include "platform/bus/globalatoms.h"
#include "platform/desktop/classiclook.h"
#include "platform/desktop/desktopmetrics.h"
#include "platform/desktop/timerdriver.h"
#include "platform/module.h"
#include "platform/version/productversion.h"
#include "platform/version/standardoptions.h"
#include "platform/version/versionrecord.h"
#include "resources/zelpdial/dialericon.h"

// The version record the installer compares before it replaces an installed copy.
ZELP_VERSION_RECORD(.fileVersion = zelp::kProductFileVersion,
                    .productVersion = zelp::kProductFileVersion, .fileType = zelp::VFT_APP,
                    .strings = {{{"FileDescription", "ZELP Dialer Install Program"},
                                 {"ProductName", "ZELP Dialer"},
                                 {"InternalName", "INSTALL"},
                                 {"OriginalFilename", "INSTALL.EXE"},
                                 {"FileVersion", "3.1.0.0"},
                                 {"ProductVersion", zelp::kProductVersionText}}});

namespace {

// The installer's directory from its module name: up to the last "\", else the drive.
std::string SourceDirectory() {
  std::string module = zelp::GetModuleFileName().substr(0, 260);
  size_t slash = module.rfind('\\');
  if (slash != std::string::npos) return module.substr(0, slash + 1);
  size_t colon = module.find(':');
  return colon != std::string::npos ? module.substr(0, colon + 1) + "\\" : "";
}

constexpr char kUsage[] =
    "Usage: INSTALL\n"
    "       INSTALL --help | --version\n"
    "\n"
    "Installs ZELP Dialer from the directory INSTALL is in (its script install.ini) into\n"
    "C:\\ZELP of the ZELP root ($ZELP_ROOT, else ~/.local/share/zelp), or removes it again.\n";

}  // namespace

int main(int argc, char** argv) {
  const zelp::ProgramAbout about{"INSTALL", "ZELP Dialer Install Program",
                                 zelp::kProductVersionText, kUsage};
  if (std::optional<int> answered = zelp::AnswerStandardOption(argc, argv, about)) return *answered;
  QApplication application(argc, argv);
  // The product's icon on each of the installer's windows and message boxes.
  QApplication::setWindowIcon(zelp::DialerIcon());
  if (zelp::GlobalFindAtom("ZELPINSTALL")) return 0;  // another copy runs
  uint16_t atom = zelp::GlobalAddAtom("ZELPINSTALL");
  zelp::ApplyClassicLook(application);
  zelp::InstallDesktopMetrics();
  zelp::InstallDesktopTimerDriver();
  zelp::installer::RegisterInstallerStrings();
  zelp::installer::RegisterInstallerDialogs();

  int code = 0;
  {
    zelp::installer::InstallerWindow window(SourceDirectory());
    window.show();
    if (window.Create()) code = application.exec();
  }
  if (atom) zelp::GlobalDeleteAtom(atom);
  return code;
}
