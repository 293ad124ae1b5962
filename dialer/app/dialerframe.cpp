#include "dialer/app/dialerframe.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMetaObject>
#include <QWidget>

#include "dialer/app/dialerapp.h"
#include "dialer/app/helprouting.h"
#include "foundation/mstring.h"
#include "platform/bus/globalatoms.h"
#include "platform/bus/registeredmessages.h"
#include "platform/bus/windowmessages.h"
#include "platform/desktop/acceleratortemplate.h"
#include "platform/desktop/dialogunits.h"
#include "platform/desktop/menutemplate.h"
#include "platform/desktop/uitext.h"
#include "resources/zelpdial/dialericon.h"
#include "resources/zelpdial/menus.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

constexpr unsigned WM_COMMAND = 273;

// The client area the dial form fills: its dialog resource is 78 x 131 dialog units in 8-point
// "Helv".
constexpr int kFormWidthDu = 78;
constexpr int kFormHeightDu = 131;

// Commands whose dialogs and form join the window in later steps; until then their menu items
// show grayed rather than doing nothing when chosen.
constexpr unsigned kCommandsNotYetAvailable[] = {
    IDM_EDITLIST, IDM_PREFERENCES, IDM_MODEMSETTINGS, IDM_DIAL, IDM_CLEAR,
    IDM_AREACODES, IDM_COUNTRYCODES, IDM_ABOUT,
};

}  // namespace

ADialerFrame::ADialerFrame(ADialerApp& app) : app_(app) {
  wakeMessage_ = RegisterWindowMessage(kSingleInstanceName);
  killAppsMessage_ = RegisterWindowMessage("KV_KILL_APPS");
  killTaskmanAppsMessage_ = RegisterWindowMessage("ZELP_KILL_TASKMAN_APPS");
}

ADialerFrame::~ADialerFrame() { OnDestroy(); }

bool ADialerFrame::Create() {
  const MenuTemplate* menu = FindMenuTemplate(kMainMenu);
  const AcceleratorTemplate* accelerators = FindAcceleratorTemplate(kMainAccelerators);
  if (!menu || !accelerators) return false;

  // Caption, system menu and minimize box: no maximize box, no sizing border.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(TextToQString(MString(MStringId{IDS_APPNAME}).GetText()));
  setWindowIcon(DialerIcon());
  setObjectName("256");

  auto onCommand = [this](unsigned command) { OnCommand(command); };
  menu_ = BuildMenuBar(*menu, this, onCommand);
  setMenuBar(menu_);
  InstallAccelerators(*accelerators, this, onCommand, menu_);
  for (unsigned command : kCommandsNotYetAvailable) EnableMenuCommand(menu_, command, false);

  auto* client = new QWidget(this);
  DialogBaseUnits units = BaseUnitsOf(DialogFont(8, "Helv"));
  client->setFixedSize(DialogXToPixels(kFormWidthDu, units), DialogYToPixels(kFormHeightDu, units));
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  WindowMessageService::Serve([this](unsigned message, uint32_t wParam, int32_t lParam) {
    OnWindowMessage(message, wParam, lParam);
  });
  CoreAttachWindow(this);
  return true;
}

void ADialerFrame::OnCommand(unsigned command) {
  switch (command) {
    case IDM_EXIT:
      QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
      break;
    case IDM_HELPCONTENTS:
      app_.ShowHelp(0, HELP_INDEX);
      break;
    case IDM_TROUBLESHOOTING:
      app_.ShowHelp(1020, HELP_CONTEXT);
      break;
    case IDM_HELPSEARCH:
      app_.ShowHelp(0, HELP_PARTIALKEY);
      break;
    case IDM_HELPONHELP:
      app_.ShowHelp(0, HELP_HELPONHELP);
      break;
    case IDM_PRODUCTS:
      app_.ShowHelp(1010, HELP_CONTEXT);
      break;
    case IDM_HELP:
      // Help for the main window itself: its automatic context, which opens the contents.
      app_.ShowHelp(kAutomaticHelpBase + kMainMenu, HELP_CONTEXT);
      break;
    case IDM_ACTIVATE:
      BringToFront();
      break;
    default:
      break;  // 100, 101 and every command without an action yet
  }
}

void ADialerFrame::OnWindowMessage(unsigned message, uint32_t, int32_t) {
  if (message == wakeMessage_) {
    PostCommand(IDM_ACTIVATE);
  } else if (message == killAppsMessage_ || message == killTaskmanAppsMessage_) {
    close();  // exactly as the user's close request
  }
}

void ADialerFrame::OnTimer(unsigned) {}

void ADialerFrame::OnCoreMessage(unsigned message, unsigned wParam, int32_t) {
  if (message == WM_COMMAND) PostCommand(wParam);
}

void ADialerFrame::PostCommand(unsigned command) {
  QMetaObject::invokeMethod(this, [this, command] { OnCommand(command); }, Qt::QueuedConnection);
}

void ADialerFrame::BringToFront() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  showNormal();
  raise();
  activateWindow();
  setFocus();
}

void ADialerFrame::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  if (event->isAccepted()) OnDestroy();
}

void ADialerFrame::OnDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (uint16_t atom = GlobalFindAtom(kSingleInstanceName)) GlobalDeleteAtom(atom);
  WindowMessageService::Stop();
  CoreReleaseWindow(this);
}

}  // namespace zelp
