// Renders a sample dialog built from a template to a PNG, to look at the dialog look by eye, and
// with a second file name an open menu too:
//   desktop_dialog_snapshot /tmp/sample.png [/tmp/menu.png]   (under xvfb-run for a real X server)
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <array>
#include <cstdio>

#include "platform/desktop/classiclook.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/listbox.h"
#include "platform/desktop/templatedialog.h"

namespace {

using namespace zelp;

constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;

// clang-format off
constexpr std::array kControls = {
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
                                 kControls};

}  // namespace

// Builds, fills and shows the sample without entering an event loop, then saves what it looks
// like. Exits with 1 if the template could not be built and 2 if an image could not be saved; a
// failure on the menu leaves the dialog's image already written.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Set before the first widget exists, so the dialog is built and measured in this look.
  ApplyClassicLook(app);
  const char* out = argc > 1 ? argv[1] : "dialog_snapshot.png";
  TemplateDialog dialog(&kSample, nullptr);
  if (!dialog.Built()) return 1;
  // The ids and classes here must match kControls: a cast to the wrong class gives null, and the
  // result is used at once.
  auto* port = qobject_cast<ComboBox*>(dialog.Control(8027));
  for (const char* text : {"None", "COM1", "COM2"}) port->AddString(text);
  // Counts from 0, so the field shows COM1; the speed below shows 9600 the same way.
  port->setCurrentIndex(1);
  auto* speed = qobject_cast<ComboBox*>(dialog.Control(8028));
  for (const char* text : {"2400", "9600", "19200"}) speed->AddString(text);
  speed->setCurrentIndex(1);
  auto* list = qobject_cast<ListBox*>(dialog.Control(8052));
  // A single stop repeats, so columns begin at 20, 40 and so on in dialog units, and the tab in
  // each row puts the place name at the first.
  const int stops[] = {20};
  list->SetTabStops(stops);
  for (const char* text : {"201\tNew Jersey", "212\tNew York City", "213\tLos Angeles",
                           "312\tChicago", "415\tSan Francisco", "617\tBoston", "713\tHouston",
                           "808\tHawaii", "907\tAlaska", "919\tRaleigh"})
    list->AddString(text);
  // The list has no LBS_SORT, so row 1 is the second string added, New York City.
  list->SetCurrentSelection(1);
  dialog.show();
  // No loop is running, so the pending show and paint events are handled here before the picture
  // is taken.
  app.processEvents();
  // QPixmap picks the image format from the file name's suffix, so the name needs one that Qt can
  // write.
  if (!dialog.grab().save(QString::fromLocal8Bit(out))) return 2;
  std::printf("%s %dx%d\n", out, dialog.width(), dialog.height());
  if (argc > 2) {
    QMenu menu;
    menu.addAction(QStringLiteral("&Edit List..."));
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Dial Number...\tEnter"));
    QAction* checked = menu.addAction(QStringLiteral("&Redial if busy"));
    checked->setCheckable(true);
    checked->setChecked(true);
    menu.addAction(QStringLiteral("&Help"))->setEnabled(false);
    menu.addMenu(QStringLiteral("&More"))->addAction(QStringLiteral("Other"));
    // popup returns at once, where exec would wait for a choice before the picture could be taken.
    menu.popup(QPoint(0, 0));
    app.processEvents();
    // The separator counts as an action: 0 is Edit List, 1 the separator, 2 Dial Number, which is
    // drawn highlighted.
    menu.setActiveAction(menu.actions().at(2));
    app.processEvents();
    if (!menu.grab().save(QString::fromLocal8Bit(argv[2]))) return 2;
  }
  return 0;
}
