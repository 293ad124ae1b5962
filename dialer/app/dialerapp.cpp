// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/dialerapp.h"

#include <cstdio>

#include "caltime/intlseed.h"
#include "caltime/qt/intlchangenotifier.h"
#include "controls/controlclasses.h"
#include "controls/threedlook.h"
#include "dialer/app/dialerframe.h"
#include "dialer/app/dialersettings.h"
#include "dialer/app/dialselectioncommand.h"
#include "dialer/app/hotkeyvalue.h"
#include "dialer/app/phonelistfile.h"
#include "dialer/core/core.h"
#include "dialer/core/hotkeyregistry.h"
#include "dialer/modem/modemsettingsdialog.h"
#include "dialer/ui/dialerhelp.h"
#include "dialer/ui/helprouting.h"
#include "foundation/inirecords.h"
#include "foundation/mstring.h"
#include "platform/bus/globalatoms.h"
#include "platform/bus/programbus.h"
#include "platform/bus/registeredmessages.h"
#include "platform/bus/windowmessages.h"
#include "platform/desktop/classiclook.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/windowstyles.h"
#include "platform/help/winhelp.h"
#include "platform/messagenumbers.h"
#include "platform/messagetext.h"
#include "platform/module.h"
#include "resources/zelpdial/dialerresources.h"
#include "resources/zelpdial/menus.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

ADialerApp* theApp = nullptr;

// The program's instance handle, as the 3D-look library is told it; one program, one instance.
constexpr uint16_t kProgramInstance = 1;

// The program's path with the extension .HLP.
std::string HelpFilePath() {
  std::string path = GetModuleFileName();
  size_t name = path.find_last_of("\\/");
  size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && (name == std::string::npos || dot > name)) path.resize(dot);
  return path + ".HLP";
}

}  // namespace

ADialerApp* TheDialerApp() { return theApp; }

ADialerApp::ADialerApp(int showState) : showState_(showState) {
  theApp = this;
  SetDialerHelpHandler([this](uint32_t data, unsigned command) { ShowHelp(data, command); });
  RegisterDialerResources();
}

ADialerApp::~ADialerApp() {
  mainWindow_.reset();
  if (theApp == this) {
    theApp = nullptr;
    SetDialerHelpHandler({});
  }
}

bool ADialerApp::StartUp() {
  mainWindow_.reset();
  coreStarted_ = false;

  if (!ProgramBusConnected())
    std::fprintf(stderr, "zelpdial: %s; other programs cannot reach the dialer.\n",
                 ProgramBusError().c_str());
  if (GlobalFindAtom(kSingleInstanceName)) {
    PostMessage(HWND_BROADCAST, RegisterWindowMessage(kSingleInstanceName), 0, 0);
    return false;
  }

  SetDialogColors(QColor(192, 192, 192), Qt::black);

  // Dates and times follow the user's locale from the first start on, and later [intl] changes
  // reach the running program.
  SeedIntlSettingsFromLocale();
  if (!intlNotifier_) intlNotifier_ = std::make_unique<IntlChangeNotifier>();

  ResolveDialerFiles();

  if (!CoreStartup()) return false;
  coreStarted_ = true;
  // A save that was killed left its temporary copy of the phone list beside it.
  CoreFileRemoveStaleTemporaries(PhoneListPath().GetText());

  if (!RegisterControlClasses()) return false;
  // The 3D look is optional: without its library the program keeps the plain look.
  if (Register3dLook(kProgramInstance)) AutoSubclass3dLook(kProgramInstance);

  auto frame = std::make_unique<ADialerFrame>();
  if (!frame->Create()) return false;
  mainWindow_ = std::move(frame);
  if (showState_ == SW_SHOWMINIMIZED) mainWindow_->showMinimized();
  else mainWindow_->show();

  RunStartUpChecks();
  // A kill message may have come while the first Modem Settings ran.
  if (mainWindow_->Ending()) return false;

  GlobalAddAtom(kSingleInstanceName);
  return true;
}

void ADialerApp::RunStartUpChecks() {
  // Never configured: the user sets the modem up before the first dial (help context 2020).
  if (!IsModemConfigured(DialerSettingsFile()))
    RunModemSettingsDialog(mainWindow_.get(), DialerSettingsFile(), &mainWindow_->Ports());
  uint32_t hotkey = static_cast<uint32_t>(DialerSettings(DialerSettingsFile()).DialHotkey().Get());
  // A key without Ctrl or Alt, written by hand, would take a key from the user's typing in every
  // program: Preferences never stores one, and it is not taken here either.
  if (TakesTypingKey(hotkey)) {
    qWarning(
        "ZELP Dialer: %s",
        FormatMessageText(TableText(IDS_HOTKEYNOTUSED), {DialerSettingsFile().View()}).c_str());
    hotkey = 0;
  }
  if (hotkey != 0) CoreRegisterHotKey(mainWindow_.get(), WM_COMMAND, IDM_HOTKEY, 0, hotkey);
  mainWindow_->BindPortalShortcut(hotkey);
  // Where no key can be taken at all the user would otherwise press it in vain.
  if (hotkey != 0 && !HotKeys().HasBackend()) {
    qWarning("ZELP Dialer: this desktop lets no program take the dial hot key; bind a key to "
             "\"%s\" in its keyboard shortcut settings (Preferences says where).",
             DialSelectionCommand().c_str());
  }
}

int ADialerApp::ShutDown() {
  Unregister3dLook(kProgramInstance);
  if (coreStarted_) CoreShutdown();
  coreStarted_ = false;
  mainWindow_.reset();
  intlNotifier_.reset();
  return 0;
}

void ADialerApp::ShowHelp(uint32_t data, unsigned command) {
  HelpRequest request = RedirectHelp({data, command});
  std::string helpFile = HelpFilePath();
  const char* key = request.command == HELP_PARTIALKEY ? "" : nullptr;
  if (WinHelp(helpFile.c_str(), request.command, request.data, key) || request.command == HELP_QUIT)
    return;
  // A request that reached no viewer says why instead of doing nothing.
  std::string viewer = FindHelpViewer();
  std::string text =
      MString(viewer.empty() ? MStringId{IDS_NOHELPVIEWER} : MStringId{IDS_HELPNOTSTARTED})
          .GetText();
  if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, viewer);
  MessageBox(mainWindow_.get(), text.c_str(), MString(MStringId{IDS_APPNAME}).GetText(),
             MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace zelp
