// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/dialerframe.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <utility>

#include "controls/syscolor.h"
#include "controls/threedlook.h"
#include "dialer/app/aboutdialog.h"
#include "dialer/app/addressbookimport.h"
#include "dialer/app/calllog.h"
#include "dialer/app/calllogdialog.h"
#include "dialer/app/contactcommands.h"
#include "dialer/app/desktopaddressbook.h"
#include "dialer/app/dialersettings.h"
#include "dialer/sip/sipaccount.h"
#include "dialer/sip/sippassword.h"
#include "dialer/app/dialline.h"
#include "dialer/sip/linechoice.h"
#include "dialer/app/linedialog.h"
#include "dialer/app/sippassworddialog.h"
#include "dialer/app/incomingcallnotifier.h"
#include "dialer/app/ddecommands.h"
#include "dialer/app/dialerfiles.h"
#include "dialer/app/dialform.h"
#include "dialer/app/dialselectioncommand.h"
#include "dialer/app/findnamedialog.h"
#include "dialer/app/importhandover.h"
#include "dialer/app/focusedselectionread.h"
#include "dialer/app/focuswindow.h"
#include "dialer/app/namelistdialog.h"
#include "dialer/app/portalshortcut.h"
#include "dialer/app/preferencesdialog.h"
#include "dialer/codes/acodesdialog.h"
#include "dialer/modem/dialdialog.h"
#include "dialer/modem/modemsettingsdialog.h"
#include "dialer/ui/dialerhelp.h"
#include "dialer/ui/helpcontexts.h"
#include "dialer/ui/helprouting.h"
#include "dialer/ui/savefailedmessage.h"
#include "foundation/mstring.h"
#include "platform/bus/ddeack.h"
#include "platform/bus/ddeserver.h"
#include "platform/bus/globalatoms.h"
#include "platform/bus/registeredmessages.h"
#include "platform/bus/windowmessages.h"
#include "platform/desktop/acceleratortemplate.h"
#include "platform/desktop/desktopmetrics.h"
#include "platform/desktop/displayrules.h"
#include "platform/desktop/profilewritebehind.h"
#include "platform/desktop/menutemplate.h"
#include "platform/desktop/modalrun.h"
#include "platform/desktop/uitext.h"
#include "platform/desktop/waitcursor.h"
#include "platform/messagenumbers.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/dialericon.h"
#include "resources/zelpdial/dialogs.h"
#include "resources/zelpdial/menus.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// A program that has put a number on the clipboard sends this to have it dialled.
constexpr unsigned kDialClipboardMessage = 5121;
constexpr unsigned kCopyStepTimer = 1;
constexpr unsigned kDialStepTimer = 2;
constexpr uint32_t kCopyToDialDelayMs = 500;
constexpr int kIdleCheckMs = 50;

// The Dial dialog as DialText drives it.
class DialDialogEntry final : public DialDialogEntryPoints {
 public:
  explicit DialDialogEntry(ADialDialog& dialog) : dialog_(dialog) {}
  void HangUp(bool abort) override { dialog_.HangUp(abort); }
  void SetName(const MString& name) override { dialog_.SetName(name); }
  void Compose(const MString& number) override { dialog_.Compose(number); }
  bool Refuse(const MString& number) override { return dialog_.Refuse(number); }
  void StartDial() override { dialog_.StartDial(); }
  void EndAsClose() override { dialog_.CloseDialog(); }
  DialDialogState State() const override {
    const DialSession& session = dialog_.Session();
    if (session.PortUnavailable()) return DialDialogState::kPortUnavailable;
    return session.Finished() ? DialDialogState::kEnded : DialDialogState::kOpen;
  }

 private:
  ADialDialog& dialog_;
};

// Copied or selected text with its first CR and its first LF taken out, so that a selection
// that ends a line, or spans two, dials as one number. Any program may have put megabytes there:
// the text is cut at the Dial dialog's limit, past which no dial string is sent at all.
MString DialableText(QString text) {
  if (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0) text.remove(cr, 1);
  if (qsizetype lf = text.indexOf(QLatin1Char('\n')); lf >= 0) text.remove(lf, 1);
  text.truncate(ADialDialog::kDialStringLimit);
  return MString(QStringToText(text, MString::kMaxLength));
}

MString DialableClipboardText() {
  return DialableText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

}  // namespace

ADialerFrame::ADialerFrame()
    : position_(DialerSettingsFile(), DialerSettings::Section(), *this),
      freeResources_(DialerSettings(DialerSettingsFile()).FreeResources()),
      sipLine_([](LineEvents& events, std::string& problem) {
        // The account as the settings say when the line is made.
        return SipLineMaker(DialerSettingsFile())(events, problem);
      }),
      addressBook_(std::make_unique<DesktopAddressBook>()) {
  wakeMessage_ = RegisterWindowMessage(kSingleInstanceName);
  killAppsMessage_ = RegisterWindowMessage("KV_KILL_APPS");
  killTaskmanAppsMessage_ = RegisterWindowMessage("ZELP_KILL_TASKMAN_APPS");
  dialSelectionMessage_ = RegisterWindowMessage(kDialSelectionMessage);
  idleCheck_.setInterval(kIdleCheckMs);
  connect(&idleCheck_, &QTimer::timeout, this, &ADialerFrame::OnIdleCheck);
}

ADialerFrame::~ADialerFrame() {
  SetProfileWriteBehindFailureReport({});
  OnDestroy();
}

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

  // The position is checked against the real screen; the system places a window whose stored
  // corner is unknown or out of reach.
  InstallDesktopMetrics();
  InstallProfileWriteBehind();
  // The position is written once the moves settle; a file that cannot take it is said once.
  SetProfileWriteBehindFailureReport([frame = QPointer<ADialerFrame>(this)] {
    if (!frame || frame->positionFailureShown_) return;
    frame->positionFailureShown_ = true;
    ShowSaveFailed(frame, MStringId{IDS_SETTINGSSAVEFAILED}, DialerSettingsFile());
  });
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
  StartDdeService();
  importService_ = std::make_unique<ImportNamesService>(
      [this](const std::string& hostPath) { return TakeHandedImport(hostPath); },
      [this] {
        if (form_) form_->ReloadList();
      });
  if (std::string error; !importService_->Start(&error))
    qWarning("ZELP Dialer: other programs cannot import through it: %s", error.c_str());
  StartCallWatch();
  CoreAttachWindow(this);
  return true;
}

void ADialerFrame::OnCommand(unsigned command) {
  switch (command) {
    case IDM_EDITLIST: OpenNamesEditor(); break;
    case IDM_FINDNAME: OpenFindName(); break;
    case IDM_IMPORTNAMES: ImportNames(); break;
    case IDM_IMPORTADDRESSBOOK: ImportAddressBook(); break;
    case IDM_EXPORTNAMES: ExportNames(); break;
    case IDM_DIAL:
      if (form_) form_->Dial();
      break;
    case IDM_CLEAR:
      if (form_) form_->Clear();
      break;
    case IDM_ABOUT: OpenAboutBox(); break;
    case IDM_PREFERENCES: OpenPreferences(); break;
    case IDM_HOTKEY:
      // The work runs from the message loop, not inside the key's delivery.
      CoreSetTimer(this, kCopyStepTimer, 0, 0);
      break;
    case IDM_MODEMSETTINGS: RunModemSettingsDialog(this, DialerSettingsFile(), &ports_); break;
    case IDM_LINE: RunLineSettings(); break;
    case IDM_CALLLOG: OpenCallLog(); break;
    case IDM_AREACODES: RunCodesDialog(this, kAreaCodesHelp, CodesKind::kArea); break;
    case IDM_COUNTRYCODES: RunCodesDialog(this, kCountryCodesHelp, CodesKind::kCountry); break;
    case IDM_EXIT: QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); break;
    case IDM_HELPCONTENTS: ShowDialerHelp(0, HELP_INDEX); break;
    case IDM_TROUBLESHOOTING: ShowDialerHelp(kTroubleShootingHelp, HELP_CONTEXT); break;
    case IDM_HELPSEARCH: ShowDialerHelp(0, HELP_PARTIALKEY); break;
    case IDM_HELPONHELP: ShowDialerHelp(0, HELP_HELPONHELP); break;
    case IDM_PRODUCTS: ShowDialerHelp(kProductsHelp, HELP_CONTEXT); break;
    case IDM_HELP:
      // Help for the main window itself: its automatic context, which opens the contents.
      ShowDialerHelp(kAutomaticHelpBase + kMainMenu, HELP_CONTEXT);
      break;
    case IDM_ACTIVATE: BringToFront(); break;
    default: break;  // 100, 101 and every command without an action yet
  }
}

void ADialerFrame::OnWindowMessage(unsigned message, uint32_t, int32_t) {
  if (message == wakeMessage_) {
    PostCommand(IDM_ACTIVATE);
  } else if (message == killAppsMessage_ || message == killTaskmanAppsMessage_) {
    EndProgram();
  } else if (message == kDialClipboardMessage) {
    DialStep();
  } else if (message == dialSelectionMessage_) {
    // "zelpdde dial-selection", bound to a key in the desktop's settings: the hot key's work.
    PostCommand(IDM_HOTKEY);
  }
}

void ADialerFrame::OnTimer(unsigned id) {
  if (id == kCopyStepTimer) {
    CoreKillTimer(this, kCopyStepTimer);
    CopyStep();
  } else if (id == kDialStepTimer) {
    CoreKillTimer(this, kDialStepTimer);
    DialStep();
  }
}

// On X11 "copy" means the text selected in the focused program: the PRIMARY selection goes to
// the CLIPBOARD, whose previous contents are lost, as they are on the original platform. A
// selection another program made earlier is not copied: PRIMARY outlives the focus.
// Where only the focused window may read a selection, the Dial dialog opens first and reads the
// primary selection (the clipboard where the compositor has none) once it has the focus.
void ADialerFrame::CopyStep() {
  if (SelectionNeedsFocus()) {
    const bool primary = QGuiApplication::clipboard()->supportsSelection();
    return DialFromFocusedDialog(primary ? QClipboard::Selection : QClipboard::Clipboard);
  }
  if (!zelp::FocusWindowExists()) return;
  WaitCursor wait;
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear(QClipboard::Clipboard);
  if (clipboard->supportsSelection() && zelp::SelectionBelongsToFocusedProgram()) {
    QString selected = clipboard->text(QClipboard::Selection);
    if (!selected.isEmpty()) clipboard->setText(selected, QClipboard::Clipboard);
  }
  CoreSetTimer(this, kDialStepTimer, kCopyToDialDelayMs, 0);
}

void ADialerFrame::DialStep() {
  if (SelectionNeedsFocus()) return DialFromFocusedDialog(QClipboard::Clipboard);
  DialText(DialableClipboardText());
}

// The dialog opens with no number, as for an empty selection; what it reads once focused is
// dialled there. Nothing there, nothing dialled. An open dialog keeps its call until the text is
// read: then it takes it as a dial from outside (text it refuses leaves the call alone; no text
// resets it, as an empty selection does), and a read that never comes changes nothing.
void ADialerFrame::DialFromFocusedDialog(QClipboard::Mode mode) {
  if (AModemSettingsDialog* open = OpenModemSettings()) {  // as DialText waits for them
    connect(
        open, &QDialog::finished, this, [this, mode] { DialFromFocusedDialog(mode); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    return;
  }
  if (dialText_.Tracked() && runningDialog_) {
    new FocusedSelectionRead(runningDialog_, mode, [this](const QString& text) {
      if (dialText_.Tracked()) DialText(DialableText(text));
    });
    runningDialog_->activateWindow();
    return;
  }
  readWhenOpened_ = [this, mode](QWidget* dialog) {
    new FocusedSelectionRead(dialog, mode, [this](const QString& text) {
      const MString number = DialableText(text);
      if (!number.IsEmpty() && dialText_.Tracked()) DialText(number);
    });
  };
  DialText(MString());
  readWhenOpened_ = nullptr;
}

void ADialerFrame::StartDdeService() {
  dde_ = std::make_unique<DdeServer>("ZELPDIAL", "DIAL",
                                     [this](const std::string& command, DdeAcknowledgement ack) {
                                       OnDdeExecute(command, std::move(ack));
                                     });
  std::string error;
  if (!dde_->Start(&error)) {
    qWarning("ZELP Dialer: other programs cannot dial through it: %s", error.c_str());
    dde_.reset();
  }
}

// The call watch follows what was saved: the other line, or the SIP account anew (its line made
// again from the new settings). Unchanged settings leave a call going on alone.
void ADialerFrame::RunLineSettings() {
  const auto lineAndAccount = [] {
    MIniString line = DialerSettings(DialerSettingsFile()).Line();
    const SipAccount account = ReadSipAccount(DialerSettingsFile());
    return std::string(line.Get().View()) + '\n' + account.address + '\n' + account.registrar +
           '\n' + account.user + '\n' + account.audioDevice + '\n' + LookUpSipPassword(account);
  };
  const std::string before = lineAndAccount();
  if (!RunLineDialog(this, DialerSettingsFile()) || !callNotifier_) return;
  if (lineAndAccount() == before) return;
  callNotifier_->SetWatching(false);
  callNotifier_->SetWatching(DialerSettings(DialerSettingsFile()).WatchCalls().Get());
}

// From the event loop: the line asks from inside the SIP stack's work. One question at a time.
void ADialerFrame::AskSipPassword(const SipAccount& account, bool refused) {
  if (std::exchange(sipPasswordAsked_, true)) return;
  QMetaObject::invokeMethod(
      this,
      [this, account, refused] {
        if (!destroyed_) zelp::AskSipPassword(this, account, refused);
        sipPasswordAsked_ = false;
      },
      Qt::QueuedConnection);
}

void ADialerFrame::StartCallWatch() {
  SetSipPasswordPrompt(this);
  // A call back opens a Dial dialog of its own: the user asked for it, whatever has the focus.
  callNotifier_ = std::make_unique<IncomingCallNotifier>(
      DialerSettingsFile(), this,
      [this](const MString& number, const MString& name) { DialNumber(nullptr, number, name); },
      ports_, sipLine_);
  callNotifier_->SetAddressBook(addressBook_.get());
  callNotifier_->SetWatching(DialerSettings(DialerSettingsFile()).WatchCalls().Get());
}

void ADialerFrame::OpenCallLog() {
  ACallLogDialog::Hooks hooks;
  QPointer<ACallLogDialog> log;
  hooks.dial = [this, &log](const MString& number, const MString& name) {
    DialNumber(log, number, name);
  };
  hooks.phoneListChanged = [this] {
    if (form_) form_->ReloadList();
  };
  hooks.watchChanged = [this](bool on) {
    if (callNotifier_) callNotifier_->SetWatching(on);
  };
  log = new ACallLogDialog(this, DialerSettingsFile(), std::move(hooks));
  log->exec();
  delete log.data();
}

// A dial needs a modem: one that was never set up gets Modem Settings first (once), as at the
// first start. While Modem Settings are open already (they hold every port, and may be searching
// them), the dial waits for them to close.
void ADialerFrame::OnDdeExecute(const std::string& command, DdeAcknowledgement ack) {
  const std::optional<DdeCommand> parsed = ParseDdeCommand(command);
  if (!parsed) return ack.Acknowledge(kDdeAckNegative);
  RunDdeCommand(*parsed, std::move(ack), false);
}

void ADialerFrame::RunDdeCommand(const DdeCommand& command, DdeAcknowledgement ack,
                                 bool settingsShown) {
  const bool dial = command.action == DdeAction::kDial;
  if (dial) {
    if (AModemSettingsDialog* open = OpenModemSettings()) {
      connect(
          open, &QDialog::finished, this,
          [this, command, ack] { RunDdeCommand(command, ack, true); },
          static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
      return;
    }
    if (!settingsShown && !IsModemConfigured(DialerSettingsFile()))
      RunModemSettingsDialog(this, DialerSettingsFile(), &ports_);
    // Text that is no number is refused at once: the client is not kept waiting while the box
    // that says why waits for the user.
    if (DialRefused(MString(command.dialText))) {
      ack.Acknowledge(kDdeAckNegative);
      ExecuteDdeCommand(command, dialText_);
      return;
    }
  }
  ack.Acknowledge(ExecuteDdeCommand(command, dialText_));
}

bool ADialerFrame::DialRefused(const MString& text) {
  ModemSettings settings = ReadModemSettings(DialerSettingsFile());
  settings.dialing.ownCountryCode = DialerSettings(DialerSettingsFile()).OwnCountryCode();
  return ComposeForLine(settings.dialing, !DialLine(DialerSettingsFile()), text).refused;
}

void ADialerFrame::DialText(const MString& text) {
  if (AModemSettingsDialog* open = OpenModemSettings()) {
    connect(
        open, &QDialog::finished, this, [this, text] { DialText(text); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    return;
  }
  dialText_.DialText(text);
}

// Whichever window is active: a message box of theirs may be in front.
AModemSettingsDialog* ADialerFrame::OpenModemSettings() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* settings = qobject_cast<AModemSettingsDialog*>(window);
    if (settings && settings->isVisible()) return settings;
  }
  return nullptr;
}

bool ADialerFrame::FocusWindowExists() { return zelp::FocusWindowExists(); }
bool ADialerFrame::FrameEnabled() { return isEnabled(); }
void ADialerFrame::EnableFrame(bool enable) { setEnabled(enable); }

// The dialog belongs to no window of ours: the focus may be in any program, and a disabled
// frame must not disable the dialog with it.
DialRunEnd ADialerFrame::RunDialDialog(const MString& number,
                                       const std::function<void(DialDialogEntryPoints*)>& opened) {
  return RunDialDialog(nullptr, number, nullptr, opened);
}

void ADialerFrame::DialNumber(QWidget* parent, const MString& number, const MString& name) {
  QPointer<QWidget> owner = parent;
  dialText_.DialNumber(number, name,
                       [&](const std::function<void(DialDialogEntryPoints*)>& opened) {
                         return RunDialDialog(owner, number, &name, opened);
                       });
}

// On the heap: should the parent go during the modal run (a form freed while minimized), it
// takes the dialog with it and the run ends, instead of destroying an object on our stack.
DialRunEnd ADialerFrame::RunDialDialog(QWidget* parent, const MString& number, const MString* name,
                                       const std::function<void(DialDialogEntryPoints*)>& opened) {
  if (killPending_ || destroyed_) return DialRunEnd::kNotOpened;  // the program is ending
  QPointer<ADialDialog> dialog =
      new ADialDialog(parent, DialerSettingsFile(), number, name, &attemptLog_, &ports_,
                      DialerSettings(DialerSettingsFile()).OwnCountryCode(),
                      DialLine(DialerSettingsFile(), &sipLine_));
  dialog->SetHelp(kDialHelp, HELP_CONTEXT);
  // A caller is named as the notification names them.
  if (callNotifier_)
    dialog->SetCallerNames(
        [notifier = QPointer<IncomingCallNotifier>(callNotifier_.get())](const IncomingCall& call) {
          return notifier ? notifier->CallerName(call) : call.name;
        });
  DialDialogEntry entry(*dialog);
  opened(&entry);
  if (readWhenOpened_) std::exchange(readWhenOpened_, nullptr)(dialog);
  runningDialog_ = dialog;
  dialog->exec();
  const bool portUnavailable = dialog && dialog->Session().PortUnavailable();
  delete dialog.data();
  return portUnavailable ? DialRunEnd::kPortUnavailable : DialRunEnd::kEnded;
}

void ADialerFrame::KeepNumber(const MString& number) {
  if (form_) {
    form_->KeepNumber(number);
    return;
  }
  // Minimized without its form: the form made on restore shows the remembered number, so a number
  // that could not be remembered is said, as the form says it.
  const DialerSettings settings(DialerSettingsFile());
  if (!settings.LastNumber().Set(number) || !settings.LastName().Set(MString()))
    ShowSaveFailed(this, MStringId{IDS_SETTINGSSAVEFAILED}, DialerSettingsFile());
}

void ADialerFrame::BindPortalShortcut(uint32_t hotKey) {
  portal_ = std::make_unique<PortalShortcut>([this] { PostCommand(IDM_HOTKEY); });
  connect(portal_.get(), &PortalShortcut::Answered, this, [this] { LetGoOfThePortalsKey(); });
  portal_->Bind(hotKey);
}

void ADialerFrame::LetGoOfThePortalsKey() {
  const uint32_t hotKey = portal_->HotKey();
  if (portal_->GetState() == PortalShortcut::State::kBound && hotKey != 0)
    CoreUnregisterHotKey(this, hotKey);
}

// OK grabs the key it saved: a new one is asked of the desktop too (the old shortcut would go on
// dialing until the next start), and the grab of one the desktop holds already is let go again.
void ADialerFrame::OpenPreferences() {
  APreferencesDialog preferences(this, DialerSettingsFile(), this, portal_.get());
  const uint32_t before = preferences.Value();
  preferences.exec();
  if (!portal_ || portal_->GetState() == PortalShortcut::State::kNotAsked) return;
  if (preferences.Value() != before) portal_->Bind(preferences.Value());
  else LetGoOfThePortalsKey();
}

void ADialerFrame::OnCoreMessage(unsigned message, unsigned wParam, int32_t) {
  if (message == WM_COMMAND) PostCommand(wParam);
}

void ADialerFrame::PostCommand(unsigned command) {
  QMetaObject::invokeMethod(
      this, [this, command] { OnCommand(command); }, Qt::QueuedConnection);
}

void ADialerFrame::BringToFront() {
  Restored();
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  showNormal();
  raise();
  activateWindow();
  setFocus();
}

void ADialerFrame::closeEvent(QCloseEvent* event) {
  // A dialog's own loop runs on the stack: closing now would free it under that loop.
  if (ModalRun::Active() > 0) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
  if (event->isAccepted()) OnDestroy();
}

void ADialerFrame::EndProgram() {
  if (destroyed_) return;
  killPending_ = true;
  dialText_.Close();  // the Dial dialog of a DDE request, message 5121 or the hot key hangs up
  EndModalDialogs();
  OnIdleCheck();
  if (!destroyed_) idleCheck_.start();
}

// Each modal dialog ends as its Cancel ends it (a Dial dialog hangs up as it ends); their
// loops return as the stack unwinds.
void ADialerFrame::EndModalDialogs() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog && dialog->isVisible() && dialog->isModal()) dialog->reject();
  }
}

void ADialerFrame::OnIdleCheck() {
  if (ModalRun::Active() > 0) {
    if (killPending_) EndModalDialogs();  // one that showed since, or a message box of one
    return;
  }
  idleCheck_.stop();
  if (killPending_) {
    close();
    QCoreApplication::quit();  // whatever else is open, the program ends
    return;
  }
  if (freePending_) {
    freePending_ = false;
    if (IsIconic() && freeResources_.Get()) DestroyForm();
  }
}

void ADialerFrame::FreeFormWhenIdle() {
  if (!form_) return;
  if (ModalRun::Active() > 0) {
    freePending_ = true;
    idleCheck_.start();
    return;
  }
  DestroyForm();
}

void ADialerFrame::OnDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  idleCheck_.stop();
  if (uint16_t atom = GlobalFindAtom(kSingleInstanceName)) GlobalDeleteAtom(atom);
  WindowMessageService::Stop();
  if (dde_) dde_->Stop();
  importService_.reset();
  callNotifier_.reset();  // lets the port go
  if (CurrentSipPasswordPrompt() == this) SetSipPasswordPrompt(nullptr);
  CoreReleaseWindow(this);
  DestroyForm();
}

bool ADialerFrame::CreateForm() {
  if (form_) return true;
  auto* form = new ADialForm(client_, DialerSettingsFile(), nullptr,
                             [this](QWidget* parent, const MString& number, const MString& name) {
                               DialNumber(parent, number, name);
                             });
  // During a call on the SIP line the keypad sends tones (the modem has no line for them).
  form->SetKeypadTones([this](char digit) { return sipLine_.SendTones(std::string(1, digit)); });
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

// Deleted from the event loop: the event that frees it may come while code of the form is
// still on the stack below.
void ADialerFrame::DestroyForm() {
  if (!form_) return;
  form_->hide();
  form_->deleteLater();
  form_ = nullptr;
}

void ADialerFrame::OpenNamesEditor() {
  if (!form_) return;
  QPointer<ADialForm> form = form_;
  // The form and the editor stay while the editor runs (see FreeFormWhenIdle); the guards are
  // for a form freed between the editor's end and this line.
  QPointer<ANameListDialog> editor = new ANameListDialog(form_);
  int result = editor->exec();
  delete editor.data();
  if (result == IDOK && form) form->ReloadList();
}

void ADialerFrame::OpenFindName() {
  if (!form_) return;
  QPointer<ADialForm> form = form_;
  QPointer<AFindNameDialog> find = new AFindNameDialog(form_, form_->ShownEntries());
  const int result = find->exec();
  const int picked = find ? find->Picked() : -1;
  delete find.data();
  if (result == IDOK && form) {
    form->SelectName(picked);
    form->TakeFocus();
  }
}

void ADialerFrame::ImportNames() {
  const QString file = QFileDialog::getOpenFileName(
      this, QStringLiteral("Import Names"), QString(),
      QStringLiteral("Contacts (*.vcf *.vcard *.csv);;vCard files (*.vcf *.vcard);;CSV files "
                     "(*.csv);;All files (*)"));
  if (!file.isEmpty()) ImportNamesFrom(file.toStdString());
}

void ADialerFrame::ImportNamesFrom(const std::string& hostPath) {
  QPointer<ADialForm> form = form_;
  if (ImportNamesWithPreview(this, hostPath) && form) form->ReloadList();
}

std::string ADialerFrame::TakeHandedImport(const std::string& hostPath) {
  auto contacts = std::make_shared<std::vector<Contact>>();
  std::string problem;
  if (Ending()) return "ZELP Dialer is ending";
  // The path came from a program with a working directory of its own.
  if (hostPath.empty() || hostPath.front() != '/')
    problem = FormatMessageText(MString(MStringId{IDS_IMPORTFAILED}).View(),
                                {hostPath, "it is not an absolute path"});
  else problem = ReadContactsToImport(hostPath, *contacts);
  QMetaObject::invokeMethod(
      this,
      [this, hostPath, problem, contacts] {
        if (Ending()) return;
        BringToFront();
        if (problem.empty()) PreviewHandedImport(hostPath, contacts);
        else ShowContactsProblem(this, problem);
      },
      Qt::QueuedConnection);
  return problem;
}

// The names editor writes the list it holds on Save: a preview that added meanwhile would lose
// its entries, so it waits for the editor to close.
void ADialerFrame::PreviewHandedImport(const std::string& source,
                                       std::shared_ptr<const std::vector<Contact>> contacts) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* editor = qobject_cast<ANameListDialog*>(window);
    if (!editor || !editor->isVisible()) continue;
    connect(
        editor, &QDialog::finished, this,
        [this, source, contacts] { PreviewHandedImport(source, contacts); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    return;
  }
  if (Ending()) return;
  BringToFront();
  QPointer<ADialForm> form = form_;
  if (PreviewImport(this, source, *contacts) && form) form->ReloadList();
}

void ADialerFrame::ImportAddressBook() {
  QPointer<ADialForm> form = form_;
  if (ImportFromAddressBook(this, *addressBook_) && form) form->ReloadList();
}

void ADialerFrame::ExportNames() {
  QFileDialog dialog(this, QStringLiteral("Export Names"), QStringLiteral("contacts.vcf"),
                     QStringLiteral("vCard 3.0 (*.vcf);;CSV with a header (*.csv)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The type is chosen by the file's ending: a name typed without one gets the chosen type's
  // (before the dialog asks whether to replace a file of that name).
  dialog.setDefaultSuffix(QStringLiteral("vcf"));
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(filter.contains(QStringLiteral("*.csv")) ? QStringLiteral("csv")
                                                                     : QStringLiteral("vcf"));
  });
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    zelp::ExportNames(this, dialog.selectedFiles().constFirst().toStdString());
}

void ADialerFrame::OpenAboutBox() {
  AAboutDialog about(this, IDS_APPNAME, IDS_VERSION, IDS_LEGAL, IDB_LOGO);
  about.exec();
}

MRect ADialerFrame::GetWindowRect() const {
  QRect frame = frameGeometry();
  return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

bool ADialerFrame::IsIconic() const { return isMinimized() || iconic_; }
bool ADialerFrame::IsZoomed() const { return isMaximized(); }

void ADialerFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange) {
    // The system colours changed: the 3D look and every cached colour follow.
    ColorChange3dLook();
    ClearSysColorCache();
    return;
  }
  if (destroyed_) return;
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !MinimizeIsReported()) {
    Restored();
  } else if (event->type() == QEvent::WindowStateChange) {
    if (isMinimized()) {
      iconic_ = true;
      if (freeResources_.Get()) FreeFormWhenIdle();
    } else if (MinimizeIsReported() || !iconic_) {
      Restored();
    }
    // Else the compositor has taken the window away and the toolkit, which hears nothing more
    // of it, has called it normal again at once: the window is still minimized.
  }
}

void ADialerFrame::Restored() {
  iconic_ = false;
  freePending_ = false;
  CreateForm();
}

void ADialerFrame::enterEvent(QEnterEvent* event) {
  QMainWindow::enterEvent(event);
  if (iconic_ && !MinimizeIsReported() && !destroyed_) Restored();
}

// A compositor that places the window reports no true position: the stored one stays.
void ADialerFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (destroyed_ || !ProgramPlacesWindows()) return;
  position_.SaveLeft();
  position_.SaveTop();
}

void ADialerFrame::focusInEvent(QFocusEvent* event) {
  QMainWindow::focusInEvent(event);
  if (form_) form_->TakeFocus();
}

}  // namespace zelp
