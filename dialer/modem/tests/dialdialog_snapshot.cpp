// Renders the Dial dialog while it dials to a PNG, to look at it by eye:
//   modem_dialdialog_snapshot docs/dial-dialog.png   (under xvfb-run for a real X server)
// A simulated modem that stays silent on COM1, a virtual clock at 15:07, five seconds into the
// call.
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "controls/controlclasses.h"
#include "dialer/modem/dialdialog.h"
#include "dialer/ui/helpcontexts.h"
#include "platform/comm/simport.h"
#include "platform/desktop/classiclook.h"
#include "platform/dospath.h"
#include "platform/profile.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"
#include "resources/zelpdial/dialerresources.h"

int main(int argc, char** argv) {
  using namespace zelp;
  char pattern[] = "/tmp/zelp-dial-snapshot.XXXXXX";
  const std::string root = mkdtemp(pattern);
  setenv("ZELP_ROOT", root.c_str(), 1);
  ResetDriveTree();
  QApplication app(argc, argv);
  ApplyClassicLook(app);
  RegisterDialerResources();
  if (!RegisterControlClasses()) return 1;
  VirtualClock clock((15 * 3600 + 7 * 60) * 1000);
  SetClock(&clock);
  AttachSimModem(1)->QueueDialOutcome(DialOutcome::Silence);
  const char* ini = "C:\\ZELPDIAL.INI";
  WritePrivateProfileString("Modem Settings", "Redial", "Yes", ini);
  const char* out = argc > 1 ? argv[1] : "dial-dialog.png";
  int status = 2;
  {
    MString name("Jane Smith");
    ADialDialog dialog(nullptr, ini, "(312) 555-1234", &name);
    dialog.SetHelp(kDialHelp, 1);
    // Once the window is on screen (panels skip their ticks while nothing of them is visible).
    QTimer::singleShot(500, &dialog, [&] {
      clock.Advance(5200);
      app.processEvents();
      if (dialog.grab().save(QString::fromLocal8Bit(out))) status = 0;
      std::printf("%s %dx%d\n", out, dialog.width(), dialog.height());
      dialog.CloseDialog();
    });
    dialog.exec();
  }
  SetClock(nullptr);
  std::filesystem::remove_all(root);
  return status;
}
