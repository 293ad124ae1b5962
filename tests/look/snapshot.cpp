// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// zelp_snapshot: renders the programs' windows to PNG files, to look at them by eye and for the
// README's pictures (scripts/screenshots). Under xvfb-run for a real X server:
//   zelp_snapshot SCENE ARGUMENTS...
// Every scene but "window" runs on a private ZELP root with the classic look; "window" saves a
// window of a running program (or the whole screen) as the X server shows it.
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/controlclasses.h"
#include "dialer/app/calllogdialog.h"
#include "dialer/modem/dialdialog.h"
#include "dialer/modem/modemsettingsdialog.h"
#include "dialer/ui/helpcontexts.h"
#include "foundation/directorypaths.h"
#include "installer/resources/installerdialogs.h"
#include "installer/resources/installerstrings.h"
#include "installer/ui/installerwindow.h"
#include "installer/ui/installtypedialog.h"
#include "installer/ui/statuswindow.h"
#include "installer/ui/welcomedialog.h"
#include "platform/comm/simport.h"
#include "platform/desktop/classiclook.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/listbox.h"
#include "platform/desktop/templatedialog.h"
#include "platform/dospath.h"
#include "platform/module.h"
#include "platform/profile.h"
#include "platform/testing/temproot.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"
#include "resources/zelpdial/dialerresources.h"

namespace zelp {
namespace {

using Arguments = std::vector<std::string>;

// Saves what widget shows as the PNG file path; true when it was written.
bool Save(QWidget& widget, const std::string& path) {
  if (!widget.grab().save(QString::fromStdString(path))) return false;
  std::printf("%s %dx%d\n", path.c_str(), widget.width(), widget.height());
  return true;
}

// Runs a dialog modally and saves it once it has been on screen for ms (its panels skip their
// ticks while nothing of them is visible); before runs first, end closes the dialog.
template <typename Dialog>
bool SaveWhenShown(Dialog& dialog, const std::string& path, int ms, std::function<void()> before,
                   std::function<void()> end) {
  bool saved = false;
  QTimer::singleShot(ms, &dialog, [&] {
    if (before) before();
    saved = Save(dialog, path);
    end();
  });
  dialog.exec();
  return saved;
}

// The Dial dialog five seconds into a call at 15:07, on a simulated modem that stays silent.
bool DialDialog(const Arguments& args) {
  RegisterDialerResources();
  if (!RegisterControlClasses()) return false;
  VirtualClock clock((15 * 3600 + 7 * 60) * 1000);
  SetClock(&clock);
  AttachSimModem(1)->QueueDialOutcome(DialOutcome::Silence);
  const char* ini = "C:\\ZELPDIAL.INI";
  WritePrivateProfileString("Modem Settings", "Redial", "Yes", ini);
  bool saved = false;
  {
    MString name("Jane Smith");
    ADialDialog dialog(nullptr, ini, "(312) 555-1234", &name);
    dialog.SetHelp(kDialHelp, 1);
    saved = SaveWhenShown(
        dialog, args[0], 500,
        [&] {
          clock.Advance(5200);
          QApplication::processEvents();
        },
        [&] { dialog.CloseDialog(); });
  }
  SetClock(nullptr);
  return saved;
}

// Modem Settings over a settings file with a dialing prefix and an area code filled in.
bool ModemSettings(const Arguments& args) {
  RegisterDialerResources();
  const char* ini = "C:\\ZELPDIAL.INI";
  WritePrivateProfileString("Modem Settings", "Prefix", "9,", ini);
  WritePrivateProfileString("Modem Settings", "AreaCode", "312", ini);
  WritePrivateProfileString("Modem Settings", "LongDistance", "1", ini);
  WritePrivateProfileString("Modem Settings", "International", "011", ini);
  AModemSettingsDialog dialog(nullptr, MString(ini));
  return SaveWhenShown(dialog, args[0], 500, {}, [&] { dialog.EndDialog(2); });
}

// The Call Log window over a few calls made and heard, one caller's name longer than its column.
bool CallLog(const Arguments& args) {
  std::filesystem::create_directories(DosToHostPath("C:\\ZELP"));
  OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
  ForgetDirectoryPaths();
  RegisterDialerResources();
  if (!RegisterControlClasses()) return false;
  std::ofstream(DosToHostPath("C:\\ZELP\\ZELPCALL.CSV"))
      << "2026-12-20T09:02:11,out,\"9,1-312-555-1234\",Jane Smith,312,hung up\r\n"
      << "2026-12-20T11:40:05,out,555-1212,Bob,4,busy\r\n"
      << "2026-12-21T14:39:05,in,5550000,Alice Liddell,10,rang\r\n"
      << "2026-12-21T15:01:44,in,P,Private,5,rang\r\n"
      << "2026-12-21T16:20:00,in,5557777,Dr. Bartholomew Featherstonehaugh-Cholmondeley,3725,"
         "rang\r\n";
  ACallLogDialog dialog(nullptr, "C:\\ZELP\\ZELPDIAL.INI", {});
  return SaveWhenShown(dialog, args[0], 300, {}, [&] { dialog.EndDialog(0); });
}

// The installer's background, welcome, install-type and status screens, each a PNG in args[0]
// (installer-background.png ...), from a distribution holding ZELPR.DLL (args[1]) and its
// bitmap (args[2], if given).
bool Installer(const Arguments& args) {
  using namespace installer;
  const std::string root = ZelpRootPath();
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  const std::string dist = DosToHostPath("C:\\DIST");
  std::filesystem::create_directories(dist);
  std::filesystem::copy_file(args[1], dist + "/ZELPR.DLL");
  if (args.size() > 2) std::filesystem::copy_file(args[2], dist + "/zelpdib.bmp");
  std::ofstream(dist + "/install.ini") << "[install]\npath=C:\\ZELP\n";
  RegisterInstallerStrings();
  RegisterInstallerDialogs();
  InstallerWindow window("C:\\DIST\\");
  window.setGeometry(0, 0, 640, 400);
  if (!window.Create()) return false;
  const std::string& out = args[0];
  auto shown = [&](QWidget& widget, const char* name) {
    widget.show();
    QApplication::processEvents();
    return Save(widget, out + "/" + name);
  };
  bool ok = shown(window, "installer-background.png");
  QtInstallerHost host;
  WelcomeDialog welcome(window.Context(), host, true, nullptr);
  ok = shown(welcome, "installer-welcome.png") && ok;
  InstallTypeDialog type(window.Context(), host, *window.Status(), nullptr);
  ok = shown(type, "installer-installtype.png") && ok;
  StatusWindow& status = *window.Status();
  status.ShowStatus();
  status.SetText(IDC_STATUS_PHASE, "Copying program files...");
  status.SetText(IDC_STATUS_FILE, "zelpdial");
  status.SetRange(8);
  status.SetPosition(3);
  return shown(status, "installer-status.png") && ok;
}

constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;

// clang-format off
constexpr std::array kSampleControls = {
    ControlTemplate{IDC_STATIC, "BUTTON", "Modem Settings", kChild | BS_GROUPBOX, 6, 4, 213, 62},
    ControlTemplate{IDC_STATIC, "STATIC", "&Connection:", kChild | SS_LEFT, 12, 18, 50, 8},
    ControlTemplate{8027, "COMBOBOX", "", kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 64, 16, 48, 60},
    ControlTemplate{IDC_STATIC, "STATIC", "&Baud rate:", kChild | SS_LEFT, 118, 18, 40, 8},
    ControlTemplate{8028, "COMBOBOX", "", kChild | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 162, 16, 50, 60},
    ControlTemplate{IDC_STATIC, "STATIC", "&Initialization:", kChild | SS_LEFT, 12, 34, 50, 8},
    ControlTemplate{8030, "EDIT", "ATZ", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 64, 32, 148, 12},
    ControlTemplate{8044, "BUTTON", "Dial Alphabetic Pho&ne #'s", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 12, 50, 100, 10},
    ControlTemplate{8035, "BUTTON", "Automatic &redial if busy", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 118, 50, 96, 10},
    ControlTemplate{8052, "LISTBOX", "", kChild | LBS_NOTIFY | LBS_USETABSTOPS | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 6, 72, 150, 60},
    ControlTemplate{IDC_STATIC, "STATIC", "", kChild | SS_BLACKFRAME, 162, 72, 57, 28},
    ControlTemplate{IDC_STATIC, "STATIC", "ZELP NOTES", kChild | SS_CENTER, 164, 76, 53, 8},
    ControlTemplate{IDC_STATIC, "STATIC", "", kChild | SS_BLACKRECT, 164, 86, 53, 2},
    ControlTemplate{IDOK, "BUTTON", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 6, 140, 50, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 60, 140, 50, 14},
    ControlTemplate{8039, "BUTTON", "&AutoConfig", kChild | BS_PUSHBUTTON | WS_TABSTOP, 114, 140, 50, 14},
    ControlTemplate{ID_HELP, "BUTTON", "&Help", kChild | BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 168, 140, 50, 14},
};
// clang-format on

constexpr DialogTemplate kSample{0,
                                 "DIALOGSNAPSHOT",
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                 0,
                                 0,
                                 225,
                                 160,
                                 "Modem Settings",
                                 8,
                                 "Helv",
                                 kSampleControls};

// A sample dialog built from a template, every kind of control in it, and with a second file
// name an open menu too: the dialog look at a glance.
bool SampleDialog(const Arguments& args) {
  TemplateDialog dialog(&kSample, nullptr);
  if (!dialog.Built()) return false;
  auto* port = qobject_cast<ComboBox*>(dialog.Control(8027));
  for (const char* text : {"None", "COM1", "COM2"}) port->AddString(text);
  port->setCurrentIndex(1);
  auto* speed = qobject_cast<ComboBox*>(dialog.Control(8028));
  for (const char* text : {"2400", "9600", "19200"}) speed->AddString(text);
  speed->setCurrentIndex(1);
  auto* list = qobject_cast<ListBox*>(dialog.Control(8052));
  const int stops[] = {20};
  list->SetTabStops(stops);
  for (const char* text : {"201\tNew Jersey", "212\tNew York City", "213\tLos Angeles",
                           "312\tChicago", "415\tSan Francisco", "617\tBoston", "713\tHouston",
                           "808\tHawaii", "907\tAlaska", "919\tRaleigh"})
    list->AddString(text);
  list->SetCurrentSelection(1);
  dialog.show();
  QApplication::processEvents();
  if (!Save(dialog, args[0])) return false;
  if (args.size() < 2) return true;
  QMenu menu;
  menu.addAction(QStringLiteral("&Edit List..."));
  menu.addSeparator();
  menu.addAction(QStringLiteral("&Dial Number...\tEnter"));
  QAction* checked = menu.addAction(QStringLiteral("&Redial if busy"));
  checked->setCheckable(true);
  checked->setChecked(true);
  menu.addAction(QStringLiteral("&Help"))->setEnabled(false);
  menu.addMenu(QStringLiteral("&More"))->addAction(QStringLiteral("Other"));
  menu.popup(QPoint(0, 0));
  QApplication::processEvents();
  menu.setActiveAction(menu.actions().at(2));
  QApplication::processEvents();
  return Save(menu, args[1]);
}

// One X window of a running program (WINDOW-ID as xdotool prints it), or the whole screen.
bool Window(const Arguments& args) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  const WId window = args.size() > 1 ? WId(std::strtoull(args[1].c_str(), nullptr, 0)) : 0;
  const QPixmap shot = screen->grabWindow(window);
  if (shot.isNull() || !shot.save(QString::fromStdString(args[0]))) return false;
  std::printf("%s %dx%d\n", args[0].c_str(), shot.width(), shot.height());
  return true;
}

struct Scene {
  std::string_view name;
  std::string_view arguments;
  size_t required;  // arguments that must be given
  bool (*render)(const Arguments&);
};

constexpr Scene kScenes[] = {
    {"dial-dialog", "OUT.png", 1, DialDialog},
    {"modem-settings", "OUT.png", 1, ModemSettings},
    {"call-log", "OUT.png", 1, CallLog},
    {"installer", "OUTDIR ZELPR.DLL [zelpdib.bmp]", 2, Installer},
    {"sample-dialog", "OUT.png [MENU.png]", 1, SampleDialog},
    {"window", "OUT.png [WINDOW-ID]", 1, Window},
};

int Usage() {
  for (const Scene& scene : kScenes)
    std::fprintf(stderr, "usage: zelp_snapshot %s %s\n", scene.name.data(), scene.arguments.data());
  return 2;
}

}  // namespace
}  // namespace zelp

int main(int argc, char** argv) {
  using namespace zelp;
  if (argc < 2) return Usage();
  const Scene* scene = nullptr;
  for (const Scene& s : kScenes)
    if (s.name == argv[1]) scene = &s;
  const Arguments args(argv + 2, argv + argc);
  if (!scene || args.size() < scene->required) return Usage();
  testing::TempRoot root;  // removed when the scene is done
  QApplication app(argc, argv);
  ApplyClassicLook(app);
  return scene->render(args) ? 0 : 1;
}
