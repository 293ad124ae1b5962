// Renders the Call Log window over a few calls to a PNG, to look at it by eye:
//   calllog_snapshot call-log.png   (under xvfb-run for a real X server)
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "controls/controlclasses.h"
#include "dialer/app/calllog.h"
#include "dialer/app/calllogdialog.h"
#include "foundation/directorypaths.h"
#include "platform/desktop/classiclook.h"
#include "platform/dospath.h"
#include "platform/module.h"
#include "resources/zelpdial/dialerresources.h"

// Points ZELP_ROOT at a fresh temporary directory, writes a log of five calls there, and shows the
// log dialog over it. 300 ms later it saves a grab of the dialog, prints the size and ends the
// dialog. The exit code is 0 when the image was saved, 1 when the control classes did not register
// and 2 when the save failed.
int main(int argc, char** argv) {
  using namespace zelp;
  char pattern[] = "/tmp/zelp-calllog-snapshot.XXXXXX";
  const std::string root = mkdtemp(pattern);
  setenv("ZELP_ROOT", root.c_str(), 1);
  ResetDriveTree();
  std::filesystem::create_directories(DosToHostPath("C:\\ZELP"));
  OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
  ForgetDirectoryPaths();
  QApplication app(argc, argv);
  ApplyClassicLook(app);
  RegisterDialerResources();
  if (!RegisterControlClasses()) return 1;
  std::ofstream(DosToHostPath("C:\\ZELP\\ZELPCALL.CSV"))
      << "2026-12-20T09:02:11,out,\"9,1-312-555-1234\",Jane Smith,312,hung up\r\n"
      << "2026-12-20T11:40:05,out,555-1212,Bob,4,busy\r\n"
      << "2026-12-21T14:39:05,in,5550000,Alice Liddell,10,rang\r\n"
      << "2026-12-21T15:01:44,in,P,Private,5,rang\r\n"
      << "2026-12-21T16:20:00,in,5557777,Dr. Bartholomew Featherstonehaugh-Cholmondeley,3725,rang\r\n";
  const char* out = argc > 1 ? argv[1] : "call-log.png";
  int status = 2;
  {
    // The inner block destroys the dialog before the directory it was given is removed.
    ACallLogDialog dialog(nullptr, "C:\\ZELP\\ZELPDIAL.INI", {});
    // exec blocks until EndDialog, so the grab has to run from its event loop.
    QTimer::singleShot(300, &dialog, [&] {
      if (dialog.grab().save(QString::fromLocal8Bit(out))) status = 0;
      std::printf("%s %dx%d\n", out, dialog.width(), dialog.height());
      dialog.EndDialog(0);
    });
    dialog.exec();
  }
  std::filesystem::remove_all(root);
  return status;
}
