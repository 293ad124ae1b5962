// zelpdial: the ZELP Dialer program.
#include <QApplication>

#include <string>

#include "dialer/app/dialerapp.h"
#include "dialer/app/userprogramdirectory.h"
#include "platform/desktop/classiclook.h"
#include "platform/module.h"
#include "platform/version/productversion.h"
#include "platform/version/versionrecord.h"

// The version record the installer compares before it replaces an installed copy.
ZELP_VERSION_RECORD(
    .fileVersion = zelp::kProductFileVersion,
    .productVersion = zelp::kProductFileVersion,
    .fileType = zelp::VFT_APP,
    .strings = {{{"FileDescription", "ZELP Dialer"},
                 {"ProductName", "ZELP Dialer"},
                 {"InternalName", "ZELPDIAL"},
                 {"OriginalFilename", "ZELPDIAL.EXE"},
                 {"FileVersion", "3.1.0.0"},
                 {"ProductVersion", zelp::kProductVersionText}}});

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("zelpdial");
  QApplication::setApplicationDisplayName("ZELP Dialer");
  QApplication::setDesktopFileName("zelpdial");
  zelp::ApplyClassicLook(application);
  // An installed copy keeps the user's files in the user's own drive tree.
  if (const std::string program = zelp::ChooseProgramFile(); program != zelp::GetModuleFileName())
    zelp::OverrideModuleFileName(program);

  zelp::ADialerApp dialer;
  if (!dialer.StartUp()) {
    dialer.ShutDown();
    return 0;
  }
  QApplication::exec();
  return dialer.ShutDown();
}
