// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer's main window: a small fixed-size frame with menu 256, its accelerators, icon and
// title, whose client area is the dial form. It routes the menu commands, answers the window
// messages other programs send it (the wake-up of a second copy, the requests to close),
// remembers its position, frees the form while minimized when "FreeResources" is on, and on
// destruction removes the single-instance atom and releases its core-services resources.
// Nothing it frees or closes takes a dialog whose own loop still runs with it: the form goes
// once the last modal run has ended, and the installer's kill messages first end every open
// dialog (a Dial dialog hangs up), then close the window, which ends the program.
#pragma once

#include <QClipboard>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

#include "dialer/app/contact.h"
#include "dialer/app/dialattemptlog.h"
#include "dialer/app/ddecommands.h"
#include "dialer/app/dialtext.h"
#include "dialer/modem/porthandover.h"
#include "dialer/sip/sessionpassword.h"
#include "dialer/sip/sharedsipline.h"
#include "platform/bus/ddeserver.h"
#include "dialer/core/core.h"
#include "foundation/inirecords.h"
#include "foundation/iniwindowpos.h"
#include "foundation/placedwindow.h"

class QMenuBar;

namespace zelp {

class ADialDialog;
class ADialForm;
class AModemSettingsDialog;
class DesktopAddressBook;
class IncomingCallNotifier;
class ImportNamesService;
class PortalShortcut;

// The name of the single-instance atom and of the message that wakes a running copy.
constexpr const char* kSingleInstanceName = "MSGZELPDIAL";

class ADialerFrame : public QMainWindow,
                     public CoreWindow,
                     public MPlacedWindow,
                     private DialTextHost,
                     private SipPasswordPrompt {
  Q_OBJECT

 public:
  ADialerFrame();
  ~ADialerFrame() override;

  // Builds the window from resource 256; false when it cannot be created.
  bool Create();

  // Menu commands, accelerators and WM_COMMAND messages all arrive here.
  void OnCommand(unsigned command);
  // A window message from another program (registered or private number).
  void OnWindowMessage(unsigned message, uint32_t wParam, int32_t lParam);
  // Ends the program whatever is open, as the kill messages do: every dialog ends (a Dial
  // dialog hangs up first), then the window closes once no dialog's loop runs. A plain close
  // request is ignored while one runs.
  void EndProgram();
  // EndProgram has been asked for, or the window has closed for good.
  bool Ending() const { return killPending_ || destroyed_; }

  void OnTimer(unsigned id) override;
  void OnCoreMessage(unsigned message, unsigned wParam, int32_t lParam) override;

  // Hands a number to the Dial dialog that runs, or opens one (modally, returning when it has
  // closed) for message 5121, the hot key and links; while Modem Settings are open (they hold
  // every port) it waits for them to close. DDE requests wait the same way on their own path.
  void DialText(const MString& text);
  // The same for a dial asked for inside the program (the form, the call log, Call back): the
  // new dialog's parent is parent (may be null), and it shows name.
  void DialNumber(QWidget* parent, const MString& number, const MString& name);
  // The DDE service "ZELPDIAL" / "DIAL"; nullptr when it could not start.
  DdeServer* DdeService() const { return dde_.get(); }
  // Where every Dial dialog this window opens records its attempts.
  DialAttemptObserver& AttemptLog() { return attemptLog_; }
  // The watch for incoming calls ("WatchCalls"); nullptr before Create.
  IncomingCallNotifier* CallNotifier() const { return callNotifier_.get(); }
  // The desktop's address book: read for File > Import from Address Book... and, while calls are
  // watched, for naming callers.
  DesktopAddressBook& AddressBook() { return *addressBook_; }
  // Who holds which COM port: the call watch lets its port go to every dialog that claims one.
  PortHandover& Ports() { return ports_; }

  QMenuBar* Menu() const { return menu_; }
  // The preview of an import from the file (host path); the form shows what was added.
  void ImportNamesFrom(const std::string& hostPath);
  // A file another program handed over ("zelpdial --import FILE"): read now, with the checks of
  // ImportNamesFrom; its preview opens from the event queue over the raised window. "" once
  // read, else the message it shows, which the other program prints too.
  std::string TakeHandedImport(const std::string& hostPath);
  // Binds the dial key through the desktop portal's global shortcuts too, where there is one
  // (hotKey: the "DialHotkey" value, the preferred trigger).
  void BindPortalShortcut(uint32_t hotKey);
  // What the portal answered; nullptr before BindPortalShortcut.
  const PortalShortcut* Portal() const { return portal_.get(); }

  // The dial form; nullptr while minimized with free resources on.
  ADialForm* Form() const { return form_; }

  // MPlacedWindow
  MRect GetWindowRect() const override;
  bool IsIconic() const override;
  bool IsZoomed() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  void PostCommand(unsigned command);
  void BringToFront();
  void OnDestroy();
  // Back from minimized: the form returns.
  void Restored();
  bool CreateForm();
  void DestroyForm();
  // Frees the form now, or once no modal run is left (a dialog of the form may be up).
  void FreeFormWhenIdle();
  void EndModalDialogs();
  void OnIdleCheck();
  void OpenNamesEditor();
  void OpenFindName();
  void ImportNames();
  void ImportAddressBook();
  void ExportNames();
  void OpenAboutBox();
  void OpenPreferences();
  // The key the desktop bound through the portal fires there: the grab of the same key would make
  // every press dial twice.
  void LetGoOfThePortalsKey();
  void StartDdeService();
  void PreviewHandedImport(const std::string& source,
                           std::shared_ptr<const std::vector<Contact>> contacts);
  void StartCallWatch();
  // The Line dialog; the call watch then watches the line saved.
  void RunLineSettings();
  // SipPasswordPrompt: the SIP server asks for a password the desktop does not keep.
  void AskSipPassword(const SipAccount& account, bool refused) override;
  void OpenCallLog();
  void OnDdeExecute(const std::string& command, DdeAcknowledgement ack);
  void RunDdeCommand(const DdeCommand& command, DdeAcknowledgement ack, bool settingsShown);
  // Whether the Dial dialog would refuse text as no number it can dial, on this dialer's line.
  bool DialRefused(const MString& text);
  // The dial hot key's two steps (timers 1 and 2); the dial step also serves message 5121.
  void CopyStep();
  void DialStep();
  // Opens the Dial dialog, which dials what it reads from mode once it has the focus.
  void DialFromFocusedDialog(QClipboard::Mode mode);

  // The Modem Settings dialog that is open, if any.
  static AModemSettingsDialog* OpenModemSettings();

  // DialTextHost
  bool FocusWindowExists() override;
  bool FrameEnabled() override;
  void EnableFrame(bool enable) override;
  DialRunEnd RunDialDialog(const MString& number,
                           const std::function<void(DialDialogEntryPoints*)>& opened) override;
  void KeepNumber(const MString& number) override;
  DialRunEnd RunDialDialog(QWidget* parent, const MString& number, const MString* name,
                           const std::function<void(DialDialogEntryPoints*)>& opened);

  QMenuBar* menu_ = nullptr;
  QWidget* client_ = nullptr;
  ADialForm* form_ = nullptr;
  MIniWindowPos position_;
  MIniBool freeResources_;
  bool destroyed_ = false;
  // Minimized as far as the program knows. Where the compositor never says that the window has
  // been restored, it stays set until the window is used again (focused, pointed at, brought up).
  bool iconic_ = false;
  bool positionFailureShown_ = false;  // a position that could not be written was said
  bool freePending_ = false;           // minimized while a dialog ran: free the form after it
  bool killPending_ = false;           // a kill message came: close once every dialog has ended
  QTimer idleCheck_;  // looks for the end of the last modal run while one is pending
  unsigned wakeMessage_ = 0;
  unsigned killAppsMessage_ = 0;
  unsigned killTaskmanAppsMessage_ = 0;
  unsigned dialSelectionMessage_ = 0;
  DialTextRule dialText_{*this};
  std::unique_ptr<DdeServer> dde_;
  std::unique_ptr<ImportNamesService> importService_;
  DialAttemptLog attemptLog_;
  PortHandover ports_;  // before the watch, which keeps a reference to it
  // The SIP account's one line, shared by the Dial dialog and the call watch; before both.
  SharedSipLine sipLine_;
  bool sipPasswordAsked_ = false;                    // the password dialog is up, or about to be
  std::unique_ptr<DesktopAddressBook> addressBook_;  // before the watch, which names from it
  std::unique_ptr<IncomingCallNotifier> callNotifier_;
  std::unique_ptr<PortalShortcut> portal_;
  QPointer<ADialDialog> runningDialog_;           // the Dial dialog RunDialDialog runs
  std::function<void(QWidget*)> readWhenOpened_;  // for the next dialog RunDialDialog opens
};

}  // namespace zelp
