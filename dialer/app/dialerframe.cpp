#include "dialer/app/dialerframe.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "dialer/app/aboutdialog.h"
#include "dialer/app/dialerapp.h"
#include "dialer/app/dialform.h"
#include "dialer/app/helprouting.h"
#include "dialer/app/namelistdialog.h"
#include "dialer/codes/acodesdialog.h"
#include "dialer/modem/modemsettingsdialog.h"
#include "foundation/mstring.h"
#include "platform/bus/globalatoms.h"
#include "platform/bus/registeredmessages.h"
#include "platform/bus/windowmessages.h"
#include "platform/desktop/acceleratortemplate.h"
#include "platform/desktop/desktopmetrics.h"
#include "platform/desktop/menutemplate.h"
#include "platform/desktop/uitext.h"
#include "resources/zelpdial/dialericon.h"
#include "resources/zelpdial/dialogs.h"
#include "resources/zelpdial/menus.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

constexpr unsigned WM_COMMAND = 273;

// Commands whose dialogs join the window in later steps; until then their menu items show
// grayed rather than doing nothing when chosen. Dial follows the Dial dialog (dialform.h).
constexpr unsigned kCommandsNotYetAvailable[] = {
    IDM_PREFERENCES,
};

constexpr uint32_t kAreaCodesHelp = 3020;
constexpr uint32_t kCountryCodesHelp = 3030;

}  // namespace

ADialerFrame::ADialerFrame(ADialerApp& app)
    : app_(app),
      position_(DialerSettingsFile(), MString(MStringId{IDS_APPNAME}), *this),
      freeResources_(DialerSettingsFile(), MString(MStringId{IDS_APPNAME}),
                     MString(MStringId{IDS_FREERESOURCES}), true) {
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
  EnableMenuCommand(menu_, IDM_DIAL, DialDialogAvailable());

  // The position is checked against the real screen; the system places a window whose stored
  // corner is unknown or out of reach.
  InstallDesktopMetrics();
  const int left = position_.ReadLeft();
  const int top = position_.ReadTop();
  if (left != kDefaultWindowPos && top != kDefaultWindowPos) move(left, top);

  client_ = new QWidget(this);
  setCentralWidget(client_);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  if (!CreateForm()) return false;

  WindowMessageService::Serve([this](unsigned message, uint32_t wParam, int32_t lParam) {
    OnWindowMessage(message, wParam, lParam);
  });
  CoreAttachWindow(this);
  return true;
}

void ADialerFrame::OnCommand(unsigned command) {
  switch (command) {
    case IDM_EDITLIST:
      OpenNamesEditor();
      break;
    case IDM_DIAL:
      if (form_) form_->Dial();
      break;
    case IDM_CLEAR:
      if (form_) form_->Clear();
      break;
    case IDM_ABOUT:
      OpenAboutBox();
      break;
    case IDM_MODEMSETTINGS:
      RunModemSettingsDialog(this, DialerSettingsFile());
      break;
    case IDM_AREACODES:
      RunCodesDialog(this, kAreaCodesHelp, CodesKind::kArea);
      break;
    case IDM_COUNTRYCODES:
      RunCodesDialog(this, kCountryCodesHelp, CodesKind::kCountry);
      break;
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
  DestroyForm();
}

bool ADialerFrame::CreateForm() {
  if (form_) return true;
  auto* form = new ADialForm(client_, DialerSettingsFile());
  if (!form->Built()) {
    delete form;
    return false;
  }
  form_ = form;
  // The client area takes the form's size and the fixed-size layout fits the frame around it,
  // menu bar included, however many lines that bar needs at this width.
  form_->move(0, 0);
  client_->setFixedSize(form_->size());
  if (layout()) layout()->activate();
  form_->show();
  return true;
}

void ADialerFrame::DestroyForm() {
  delete form_;
  form_ = nullptr;
}

void ADialerFrame::OpenNamesEditor() {
  if (!form_) return;
  QPointer<ADialForm> form = form_;
  // Minimizing with free resources, or a request to close, may destroy the form and the editor
  // with it while the editor runs; the guards notice.
  QPointer<ANameListDialog> editor = new ANameListDialog(form_);
  int result = editor->exec();
  delete editor.data();
  if (result == IDOK && form) form->ReloadList();
}

void ADialerFrame::OpenAboutBox() {
  AAboutDialog about(this, IDS_APPNAME, IDS_VERSION, IDS_LEGAL, IDB_LOGO);
  about.exec();
}

MRect ADialerFrame::GetWindowRect() const {
  QRect frame = frameGeometry();
  return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

bool ADialerFrame::IsIconic() const { return isMinimized(); }
bool ADialerFrame::IsZoomed() const { return isMaximized(); }

void ADialerFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || destroyed_) return;
  if (isMinimized()) {
    if (freeResources_.Get()) DestroyForm();
  } else {
    CreateForm();
  }
}

void ADialerFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (destroyed_) return;
  position_.SaveLeft();
  position_.SaveTop();
}

void ADialerFrame::focusInEvent(QFocusEvent* event) {
  QMainWindow::focusInEvent(event);
  if (form_) form_->TakeFocus();
}

}  // namespace zelp
