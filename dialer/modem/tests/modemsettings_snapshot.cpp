// Renders the Modem Settings dialog to a PNG, to look at it by eye:
//   modem_modemsettings_snapshot docs/modem-settings.png   (under xvfb-run for a real X server)
// A fresh settings file with a dialing prefix and an area code filled in.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "dialer/modem/modemsettingsdialog.h"
#include "platform/desktop/classiclook.h"
#include "platform/dospath.h"
#include "platform/profile.h"
#include "resources/zelpdial/dialerresources.h"

int main(int argc, char** argv) {
  using namespace zelp;
  char pattern[] = "/tmp/zelp-modem-snapshot.XXXXXX";
  const std::string root = mkdtemp(pattern);
  setenv("ZELP_ROOT", root.c_str(), 1);
  ResetDriveTree();
  QApplication app(argc, argv);
  ApplyClassicLook(app);
  RegisterDialerResources();
  const char* ini = "C:\\ZELPDIAL.INI";
  WritePrivateProfileString("Modem Settings", "Prefix", "9,", ini);
  WritePrivateProfileString("Modem Settings", "AreaCode", "312", ini);
  WritePrivateProfileString("Modem Settings", "LongDistance", "1", ini);
  WritePrivateProfileString("Modem Settings", "International", "011", ini);
  const char* out = argc > 1 ? argv[1] : "modem-settings.png";
  int status = 2;
  {
    AModemSettingsDialog dialog(nullptr, MString(ini));
    QTimer::singleShot(500, &dialog, [&] {
      if (dialog.grab().save(QString::fromLocal8Bit(out))) status = 0;
      std::printf("%s %dx%d\n", out, dialog.width(), dialog.height());
      dialog.EndDialog(2);
    });
    dialog.exec();
  }
  std::filesystem::remove_all(root);
  return status;
}
