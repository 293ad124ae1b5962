// Renders the installer's screens to PNG files, to look at them by eye and for the docs:
//   zelp_install_snapshot OUTDIR   (under xvfb-run; a private ZELP root, ZELPR.DLL beside it)
// writes installer-background.png, installer-welcome.png, installer-installtype.png and
// installer-status.png.
#include <QApplication>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "installer/resources/installerdialogs.h"
#include "installer/resources/installerstrings.h"
#include "installer/ui/installerwindow.h"
#include "installer/ui/installtypedialog.h"
#include "installer/ui/statuswindow.h"
#include "installer/ui/welcomedialog.h"
#include "platform/desktop/classiclook.h"
#include "platform/dospath.h"

namespace {

using namespace zelp::installer;

// Builds the real installer windows over a scratch directory and saves a picture of each. Save()
// shows a widget and serves pending events so that it is laid out and painted before it is
// grabbed. No event loop is started, so main() itself puts each window into the state to be
// pictured. The exit code is 2 for missing arguments, 1 when Create() or a save fails, and 0
// otherwise.
bool Save(QWidget& widget, const std::string& dir, const char* name) {
  widget.show();
  QApplication::processEvents();
  return widget.grab().save(QString::fromStdString(dir + "/" + name));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zelp_install_snapshot OUTDIR ZELPR.DLL [zelpdib.bmp]\n");
    return 2;
  }
  std::string out = argv[1];
  std::string root = (std::filesystem::temp_directory_path() / "zelp-install-snapshot").string();
  // Clears what an earlier run left behind; copy_file fails when its target already exists.
  std::filesystem::remove_all(root);
  setenv("ZELP_ROOT", root.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  std::string dist = zelp::DosToHostPath("C:\\DIST");
  std::filesystem::create_directories(dist);
  std::filesystem::copy_file(argv[2], dist + "/ZELPR.DLL");
  if (argc > 3) std::filesystem::copy_file(argv[3], dist + "/zelpdib.bmp");
  // Create() refuses to go on without a script and ZELPR.DLL in the source directory, so both are
  // put there first.
  std::ofstream(dist + "/install.ini") << "[install]\npath=C:\\ZELP\n";

  QApplication app(argc, argv);
  zelp::ApplyClassicLook(app);
  RegisterInstallerStrings();
  RegisterInstallerDialogs();
  InstallerWindow window("C:\\DIST\\");
  window.setGeometry(0, 0, 640, 400);
  if (!window.Create()) return 1;
  bool ok = Save(window, out, "installer-background.png");

  QtInstallerHost host;
  WelcomeDialog welcome(window.Context(), host, true, nullptr);
  // Save() stands before ok, so the remaining screens are still rendered after one has failed.
  ok = Save(welcome, out, "installer-welcome.png") && ok;
  InstallTypeDialog type(window.Context(), host, *window.Status(), nullptr);
  ok = Save(type, out, "installer-installtype.png") && ok;
  StatusWindow& status = *window.Status();
  // ShowStatus() blanks both lines and resets the progress, so the sample texts and the 3 of 8
  // position must be set after it.
  status.ShowStatus();
  status.SetText(IDC_STATUS_PHASE, "Copying program files...");
  status.SetText(IDC_STATUS_FILE, "zelpdial");
  status.SetRange(8);
  status.SetPosition(3);
  ok = Save(status, out, "installer-status.png") && ok;
  std::filesystem::remove_all(root);
  return ok ? 0 : 1;
}
