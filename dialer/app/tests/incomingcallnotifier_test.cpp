// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer's watch for incoming calls on the simulated modem under the virtual clock: off, it
// never touches the port; on, it switches caller ID on and keeps the command, names the caller
// from the phone list, tells the user (the window flashes where no notification service runs),
// logs the call, hands the port to a dial and takes it back, and retries a missing device. The
// Call Log window: its menu item, the calls newest first, Clear Log's question, the watch switch,
// Add to List and Call Back with the dial it logs, the list following the log while it is open,
// its columns.
#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "dialer/app/calllog.h"
#include "dialer/app/callwatcher.h"
#include "dialer/app/calllogdialog.h"
#include "dialer/app/dialerapp.h"
#include "dialer/app/dialerframe.h"
#include "dialer/app/incomingcallnotifier.h"
#include "dialer/app/namenumberdialog.h"
#include "dialer/ui/tests/modalanswer.h"
#include "dialer/app/tests/programdirectory.h"
#include "dialer/modem/dialdialog.h"
#include "dialer/modem/dialsession.h"
#include "dialer/modem/tests/dialplaced.h"
#include "dialer/modem/tests/lineeventnames.h"
#include "dialer/modem/modemsettingsdialog.h"
#include "platform/comm/portlock.h"
#include "platform/dospath.h"
#include "notificationdaemon.h"
#include "peerprocess.h"
#include "platform/testing/ptymodem.h"
#include "privatesessionbus.h"
#include "platform/bus/globalatoms.h"
#include "platform/bus/programbus.h"
#include "platform/comm/simport.h"
#include "platform/desktop/listbox.h"
#include "platform/desktop/menutemplate.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/windowstyles.h"
#include "platform/profile.h"
#include "platform/testing/virtualclock.h"
#include "platform/testing/waitfor.h"
#include "platform/tickclock.h"
#include "resources/zelpdial/calllogdialog.h"
#include "resources/zelpdial/menus.h"

namespace zelp {
namespace {

// No desktop notification service on this bus, however the machine is set up.
[[maybe_unused]] ::testing::Environment* const kBus =
    ::testing::AddGlobalTestEnvironment(new PrivateSessionBus(false));

// The Dial dialog's controls, as far as a session needs them.
struct QuietView final : DialSessionView {
  MString field;
  MString DialStringText() const override { return field; }
  void ShowDialString(const MString& text) override { field = text; }
  void ShowName(const MString&) override {}
  bool RedialChecked() const override { return false; }
  void SetRedialChecked(bool) override {}
  void SetDialButtonText(const MString&) override {}
  void EnableDialButton(bool) override {}
  void SetStatusText(const MString&) override {}
  void ResetCallTimer() override {}
  void StopCallTimer() override {}
  void ResumeCallTimer() override {}
  void BringToTop() override {}
  void ShowMessage(unsigned, const std::string&) override {}
  void EndDialog(int) override {}
};

class IncomingCallNotifierTest : public ProgramDirectoryTest {
 protected:
  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    if (GlobalFindAtom("MSGZELPDIAL")) GTEST_SKIP() << "another dialer runs on this bus";
    SetClock(&clock_);
    modem_ = AttachSimModem(1);
    WriteProgramFile("ZELPDIAL.CSV", "Bob,555-1212\r\nAlice Smith,1 (555) 555-0000\r\n");
  }
  void TearDown() override {
    if (app_) {
      if (app_->MainWindow()) app_->MainWindow()->close();
      app_->ShutDown();
      app_.reset();
    }
    for (int port = 1; port <= 9; ++port) DetachSimModem(port);
    SetClock(nullptr);
    daemon_.Stop();
    ProgramDirectoryTest::TearDown();
  }

  void Setting(const char* section, const char* key, const char* value) {
    WritePrivateProfileString(section, key, value, settingsFile_.GetText());
  }
  std::string Setting(const char* key) {
    char buffer[256];
    GetPrivateProfileString("ZELP Dialer", key, "<none>", buffer, sizeof buffer,
                            settingsFile_.GetText());
    return buffer;
  }
  ADialerFrame* Start() {
    MarkModemConfigured();
    app_ = std::make_unique<ADialerApp>();
    EXPECT_TRUE(app_->StartUp());
    QCoreApplication::processEvents();
    if (app_->MainWindow()) {
      EXPECT_TRUE(WatchStarted());
    }
    return app_->MainWindow();
  }
  // The watch switches caller ID on as the modem answers, on the program's events: the clock
  // moves until it is done.
  bool WatchStarted() {
    for (int step = 0; Watcher().Starting() && step < 100; ++step) {
      clock_.Advance(100);
      QCoreApplication::processEvents();
    }
    return !Watcher().Starting();
  }
  CallWatcher& Watcher() { return app_->MainWindow()->CallNotifier()->Watcher(); }
  // A real notification daemon on this test's bus (skips the test where there is none), ended
  // with the test.
  void StartNotificationDaemon() {
    if (std::string why = testing::NotificationDaemon::Missing(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(daemon_.Start(), "");
  }
  static QString Dunstctl(const QStringList& arguments) {
    return QString::fromStdString(testing::NotificationDaemon::Control(arguments));
  }
  void Advance(int64_t ms) {
    for (int64_t step = 0; step < ms; step += 100) {
      clock_.Advance(100);
      QCoreApplication::processEvents();
    }
  }

  VirtualClock clock_;
  std::shared_ptr<SimModem> modem_;
  std::unique_ptr<ADialerApp> app_;
  testing::NotificationDaemon daemon_;
};

TEST_F(IncomingCallNotifierTest, WithWatchingOffThePortIsNeverTouched) {
  ASSERT_NE(Start(), nullptr);
  modem_->QueueIncomingCall(SimIncomingCall{}, 1000);
  Advance(20000);
  EXPECT_EQ(modem_->Received(), "");
  EXPECT_FALSE(modem_->Dtr());
  EXPECT_FALSE(Watcher().Watching());
  EXPECT_TRUE(ReadCallLog(CallLogPath()).empty());
  EXPECT_EQ(Setting("WatchCalls"), "<none>");
}

TEST_F(IncomingCallNotifierTest, ACallIsNamedFromTheListToldAndLogged) {
  Setting("ZELP Dialer", "WatchCalls", "Yes");
  ASSERT_NE(Start(), nullptr);
  ASSERT_TRUE(Watcher().Watching());
  EXPECT_EQ(modem_->CommandLines(), (std::vector<std::string>{"ATE0V1", "AT+VCID=1"}));
  EXPECT_EQ(Setting("CallerIdCommand"), "+VCID=1");
  modem_->QueueIncomingCall(SimIncomingCall{}, 1000);
  Advance(1500);
  // The private test bus has no notification service: the window flashes.
  EXPECT_TRUE(testing::WaitFor([&] { return app_->MainWindow()->CallNotifier()->Flashed(); }));
  EXPECT_TRUE(ReadCallLog(CallLogPath()).empty()) << "logged once the ringing stops";
  Advance(20000);
  std::vector<CallRecord> log = ReadCallLog(CallLogPath());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].incoming);
  EXPECT_EQ(log[0].number, "5550000");
  EXPECT_EQ(log[0].name, "Alice Smith");
  EXPECT_EQ(log[0].seconds, 10);
  EXPECT_EQ(log[0].outcome, "rang");
  EXPECT_TRUE(Watcher().Watching());
}

// The modem's watch tells its calls as any line tells them, as the SIP account's watch does: each
// ring, and the caller ID as it comes, as LineIncomingCall; the end once, as LineEnded; never an
// answer, which the modem cannot hear.
TEST_F(IncomingCallNotifierTest, TheModemsWatchTellsItsCallsAsALineDoes) {
  MarkModemConfigured();
  struct Heard final : testing::LineEventNames {
    std::vector<IncomingCall> calls;
    void LineIncomingCall(const IncomingCall& call) override {
      told.push_back("incoming");
      calls.push_back(call);
    }
  } heard;
  PortHandover ports;
  CallWatcher watcher(settingsFile_, ports, heard);
  watcher.SetEnabled(true);
  ASSERT_TRUE(testing::WaitFor([&] {
    Advance(100);
    return watcher.Watching();
  })) << ::testing::PrintToString(modem_->CommandLines());
  SimIncomingCall call;
  call.rings = 2;
  modem_->QueueIncomingCall(call, 1000);
  Advance(1000 + 2 * call.ringIntervalMs + CallerIdReader::kCallEndsAfterMs + 1000);
  ASSERT_FALSE(heard.calls.empty());
  EXPECT_EQ(heard.told.back(), "ended");
  EXPECT_EQ(std::count(heard.told.begin(), heard.told.end(), "ended"), 1);
  EXPECT_EQ(std::count(heard.told.begin(), heard.told.end(), "incoming") + 1,
            static_cast<std::ptrdiff_t>(heard.told.size()))
      << ::testing::PrintToString(heard.told);
  const IncomingCall& last = heard.calls.back();
  EXPECT_EQ(last.number, "5550000");
  EXPECT_EQ(last.name, "Alice");
  EXPECT_EQ(last.rings, 2);
  EXPECT_EQ(heard.calls.front().startMs, last.startMs) << "one call, told again";
}

TEST_F(IncomingCallNotifierTest, AnUnknownCallerKeepsTheModemsName) {
  Setting("ZELP Dialer", "WatchCalls", "Yes");
  ASSERT_NE(Start(), nullptr);
  SimIncomingCall call;
  call.number = "5557777";
  call.name = "CAROL";
  modem_->QueueIncomingCall(call);
  Advance(25000);
  std::vector<CallRecord> log = ReadCallLog(CallLogPath());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].name, "CAROL");
}

// The modem's NAME= is outside text: a Windows-1252 name shows with its letters (it showed
// U+FFFD), and an ESC or a BEL in it never reaches the notification raw. Shown by a real
// notification daemon on this test's bus.
TEST_F(IncomingCallNotifierTest, TheCallersNameReachesTheNotificationAsTextNeverAsControls) {
  StartNotificationDaemon();
  if (IsSkipped() || HasFatalFailure()) return;
  auto history = [] { return Dunstctl({QStringLiteral("history")}); };

  Setting("ZELP Dialer", "WatchCalls", "Yes");
  ASSERT_NE(Start(), nullptr);
  SimIncomingCall call;
  call.number = "5557777";
  call.name = "\x1B[2JEVE\x07 O\x92"
              "BRIEN";
  modem_->QueueIncomingCall(call);
  Advance(25000);  // rings, is shown, ends: the notification goes into the daemon's history
  QString shown;
  EXPECT_TRUE(testing::WaitFor([&] { return (shown = history()).contains("5557777"); }))
      << "not shown";
  EXPECT_TRUE(shown.contains(QString::fromUtf8("?[2JEVE? O’BRIEN"))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QChar(0xFFFD))) << shown.toStdString();
  EXPECT_FALSE(app_->MainWindow()->CallNotifier()->Flashed());
}

// The caller's number is outside text too: Call back in the notification on a number made to
// carry modem commands tells the user why it is not dialled, and the modem gets no dial.
TEST_F(IncomingCallNotifierTest, CallBackOnANumberThatIsNotOneIsRefusedAndNeverDialled) {
  StartNotificationDaemon();
  if (IsSkipped() || HasFatalFailure()) return;
  Setting("ZELP Dialer", "WatchCalls", "Yes");
  ASSERT_NE(Start(), nullptr);
  const std::size_t commandsBefore = modem_->CommandLines().size();
  SimIncomingCall call;
  call.number = "555;Z";
  call.name = "MALLORY";
  modem_->QueueIncomingCall(call);
  Advance(1500);
  ASSERT_TRUE(testing::WaitFor([] {
    return Dunstctl({"count", "displayed"}).trimmed() == "1";
  })) << "not shown";
  MessageBoxReplies replies([](const std::string&) {});
  replies.Push("", MB_OK | MB_ICONEXCLAMATION, IDOK);
  bool dialDialogShown = false;  // and closed at once, so that a failing dial ends the test
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<ADialDialog*>(QApplication::activeModalWidget())) {
      dialDialogShown = true;
      dialog->CloseDialog();
    }
  });
  closer.start(10);
  Dunstctl({"action", "0"});  // the user clicks Call back
  ASSERT_TRUE(testing::WaitFor([&] { return app_->MainWindow()->CallNotifier()->CallBackAsked(); }))
      << "the click did not reach the dialer";
  Advance(25000);  // the call back waits for the ringing to end
  ASSERT_TRUE(testing::WaitFor([&] { return replies.Pending() == 0; })) << "nothing was said";
  const std::string& said = replies.AskedSoFar()[0].text;
  EXPECT_NE(said.find("555;Z\n\nIt holds \";\""), std::string::npos) << said;
  EXPECT_FALSE(dialDialogShown);
  for (std::size_t i = commandsBefore; i < modem_->CommandLines().size(); ++i)
    EXPECT_NE(modem_->CommandLines()[i].rfind("ATD", 0), 0u) << modem_->CommandLines()[i];
}

TEST_F(IncomingCallNotifierTest, ADialTakesThePortAndTheWatchComesBackWithTheRememberedCommand) {
  Setting("ZELP Dialer", "WatchCalls", "Yes");
  ASSERT_NE(Start(), nullptr);
  ASSERT_TRUE(Watcher().Watching());
  const size_t before = modem_->CommandLines().size();
  int64_t dialMs = 0;
  {
    QuietView view;
    DialSession session(ReadModemSettings(settingsFile_), MString("555-1234"), MString("Bob"),
                        &app_->MainWindow()->AttemptLog(), &app_->MainWindow()->Ports());
    ASSERT_TRUE(session.Start(&view)) << "the watch let the port go";
    EXPECT_FALSE(Watcher().Watching());
    session.DialButton();
    EXPECT_TRUE(DialPlaced(session, [&] { Advance(100); }));
    EXPECT_TRUE(session.IsDialing());
    const int64_t dialed = clock_.MonotonicMs();
    Advance(3000);
    EXPECT_FALSE(Watcher().Watching()) << "the dialog holds the port while it is open";
    dialMs = clock_.MonotonicMs() - dialed;  // the session's polls move the clock as well
    session.CloseButton();
  }
  Advance(900);
  EXPECT_FALSE(Watcher().Watching());
  Advance(300);
  ASSERT_TRUE(WatchStarted());
  ASSERT_TRUE(Watcher().Watching());
  const std::vector<std::string>& lines = modem_->CommandLines();
  ASSERT_GE(lines.size(), before + 2);
  EXPECT_EQ(lines[lines.size() - 2], "ATE0V1");
  EXPECT_EQ(lines.back(), "AT+VCID=1");
  std::vector<CallRecord> log = ReadCallLog(CallLogPath());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_FALSE(log[0].incoming);
  EXPECT_EQ(log[0].name, "Bob");
  EXPECT_EQ(log[0].outcome, "dialing");
  EXPECT_NEAR(log[0].seconds, dialMs / 1000, 1);
}

TEST_F(IncomingCallNotifierTest, ModemSettingsPausesTheWatchUntilItCloses) {
  Setting("ZELP Dialer", "WatchCalls", "Yes");
  ADialerFrame* frame = Start();
  ASSERT_TRUE(Watcher().Watching());
  bool paused = false;
  AnswerNextModal<AModemSettingsDialog>([&](AModemSettingsDialog& settings) {
    paused = !Watcher().Watching();
    Advance(6000);
    paused = paused && !Watcher().Watching();  // no retry takes the port behind the dialog
    settings.EndDialog(IDCANCEL);
  });
  frame->OnCommand(IDM_MODEMSETTINGS);
  EXPECT_TRUE(paused);
  Advance(1200);
  EXPECT_TRUE(WatchStarted());
  EXPECT_TRUE(Watcher().Watching());
}

TEST_F(IncomingCallNotifierTest, APtyIsWaitedOnInTheEventLoopAndLetGoWhenItVanishes) {
  testing::PtyModem pty;
  ASSERT_TRUE(pty.Ok());
  const int master = pty.Master();
  pty.CloseSlave();
  const std::string lockDir = root_->path() + "/lock";
  std::filesystem::create_directories(lockDir);
  SetCommLockDirectory(lockDir);
  pty.LinkAs(3);
  Setting("ZELP Dialer", "WatchCalls", "Yes");
  Start();
  Setting("Modem Settings", "Port", "3");
  {
    testing::AnsweringModem far(master);  // answers OK while the watch switches caller ID on
    Watcher().SetEnabled(false);
    Watcher().SetEnabled(true);
    // The answers come in real time; the next command goes at the program's next turn, on the
    // clock that stands still here.
    ASSERT_TRUE(testing::WaitFor([&] {
      clock_.Advance(0);
      return !Watcher().Starting();
    }));
  }
  ASSERT_TRUE(Watcher().Watching());
  ASSERT_GE(Watcher().Port()->InputDescriptor(), 0);
  const IncomingCall& heard = app_->MainWindow()->CallNotifier()->CurrentCall();
  const std::string ring = "\r\nNMBR=5550000\r\n\r\nRING\r\n";
  ASSERT_EQ(write(master, ring.data(), ring.size()), static_cast<ssize_t>(ring.size()));
  EXPECT_TRUE(testing::WaitFor([&] { return heard.rings == 1; }));
  EXPECT_EQ(heard.number, "5550000");
  pty.CloseMaster();
  EXPECT_TRUE(testing::WaitFor([&] { return !Watcher().Watching(); })) << "a hung-up pty is let go";
  ASSERT_EQ(ReadCallLog(CallLogPath()).size(), 1u) << "the call it was ringing is logged";
  SetCommLockDirectory("");
}

TEST_F(IncomingCallNotifierTest, AMissingDeviceIsTriedAgainEveryFewSeconds) {
  Setting("ZELP Dialer", "WatchCalls", "Yes");
  Setting("Modem Settings", "Port", "2");
  Start();
  Setting("Modem Settings", "Port", "2");  // start-up wrote port 1
  Watcher().SetEnabled(false);
  Watcher().SetEnabled(true);
  EXPECT_FALSE(Watcher().Watching());
  Advance(3000);
  std::shared_ptr<SimModem> late = AttachSimModem(2);
  Advance(1900);
  EXPECT_FALSE(Watcher().Watching());
  EXPECT_EQ(late->Received(), "");
  Advance(200);
  EXPECT_TRUE(WatchStarted());
  EXPECT_TRUE(Watcher().Watching());
  EXPECT_EQ(late->CommandLines(), (std::vector<std::string>{"ATE0V1", "AT+VCID=1"}));
}

TEST_F(IncomingCallNotifierTest, CallLogIsTheLastItemOfTheDialMenuAfterASeparator) {
  ADialerFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  QAction* item = FindMenuCommand(frame->Menu(), IDM_CALLLOG);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Call &Log...");
  QList<QAction*> dial = frame->Menu()->actions()[1]->menu()->actions();
  ASSERT_EQ(dial.size(), 7);
  EXPECT_TRUE(dial[5]->isSeparator());
  EXPECT_EQ(dial[6], item);
  EXPECT_EQ(dial[4], FindMenuCommand(frame->Menu(), IDM_COUNTRYCODES));
}

TEST_F(IncomingCallNotifierTest, CallLogWindowListsNewestFirstAndClearsOnlyWhenTheUserAgrees) {
  WriteProgramFile("ZELPCALL.CSV", "2026-12-20T09:00:00,out,555-1212,Bob,65,hung up\r\n"
                                   "2026-12-21T14:39:05,in,5550000,Alice Smith,10,rang\r\n"
                                   "2026-12-21T15:00:00,in,P,Private,5,rang\r\n");
  ADialerFrame* frame = Start();
  bool shown = false;
  AnswerNextModal<ACallLogDialog>([&](ACallLogDialog& log) {
    shown = true;
    ASSERT_EQ(log.Records().size(), 3u);
    EXPECT_EQ(log.Calls()->item(0)->text(), "2026-12-21 15:00\tin\tPrivate\t0:05\trang");
    EXPECT_EQ(log.Calls()->item(1)->text(), "2026-12-21 14:39\tin\tAlice Smith\t0:10\trang");
    EXPECT_EQ(log.Calls()->item(2)->text(), "2026-12-20 09:00\tout\tBob\t1:05\thung up");
    // A private caller cannot be called back nor added; a known number can.
    EXPECT_FALSE(log.Control(IDC_CALLBACK)->isEnabled());
    EXPECT_FALSE(log.Control(IDC_CALLADD)->isEnabled());
    log.Calls()->SetCurrentSelection(1);
    EXPECT_TRUE(log.Control(IDC_CALLBACK)->isEnabled());
    EXPECT_TRUE(log.Control(IDC_CALLADD)->isEnabled());
    EXPECT_FALSE(log.WatchBox()->isChecked());
    log.WatchBox()->click();
    EXPECT_EQ(Setting("WatchCalls"), "Yes");
    EXPECT_TRUE(WatchStarted());
    EXPECT_TRUE(Watcher().Watching());
    MessageBoxReplies replies;
    const char* question = "Clear the call log? Every call in it will be lost.";
    replies.Push(question, MB_YESNO | MB_ICONQUESTION, IDNO);
    log.ClearLog();
    EXPECT_EQ(log.Records().size(), 3u);
    replies.Push(question, MB_YESNO | MB_ICONQUESTION, IDYES);
    log.ClearLog();
    EXPECT_TRUE(log.Records().empty());
    EXPECT_TRUE(ReadCallLog(CallLogPath()).empty());
    log.WatchBox()->click();
    EXPECT_EQ(Setting("WatchCalls"), "No");
    EXPECT_FALSE(Watcher().Watching());
    log.EndDialog(IDCANCEL);
  });
  frame->OnCommand(IDM_CALLLOG);
  EXPECT_TRUE(shown);
}

// A settings file that cannot be written: the box is put back to what the file holds, the
// watch stays as it was, and the user is told.
TEST_F(IncomingCallNotifierTest, WatchBoxOnAReadOnlySettingsFileSaysSoAndKeepsTheRealState) {
  for (const bool watching : {false, true}) {
    SCOPED_TRACE(watching ? "watching" : "not watching");
    Setting("ZELP Dialer", "WatchCalls", watching ? "Yes" : "No");
    ADialerFrame* frame = Start();
    ASSERT_EQ(Watcher().Watching(), watching);
    const std::filesystem::path ini = programDir_ / "ZELPDIAL.INI";
    std::filesystem::permissions(ini, std::filesystem::perms(0444));
    bool shown = false;
    AnswerNextModal<ACallLogDialog>([&](ACallLogDialog& log) {
      shown = true;
      EXPECT_EQ(log.WatchBox()->isChecked(), watching);
      MessageBoxReplies replies;
      replies.Push("The settings could not be saved to C:\\ZELP\\ZELPDIAL.INI.",
                   MB_OK | MB_ICONEXCLAMATION, IDOK);
      log.WatchBox()->click();
      EXPECT_EQ(log.WatchBox()->isChecked(), watching);
      log.EndDialog(IDCANCEL);
    });
    frame->OnCommand(IDM_CALLLOG);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Setting("WatchCalls"), watching ? "Yes" : "No");
    EXPECT_EQ(Watcher().Watching(), watching);
    std::filesystem::permissions(ini, std::filesystem::perms(0644));
    app_->MainWindow()->close();
    app_->ShutDown();
    app_.reset();
  }
}

// The caller ID command a start finds cannot be kept: the user is told once, not at every start,
// and the watch goes on.
TEST_F(IncomingCallNotifierTest, ACallerIdCommandThatCannotBeKeptIsSaidOnceAndTheWatchGoesOn) {
  Setting("ZELP Dialer", "WatchCalls", "Yes");
  ASSERT_NE(Start(), nullptr);
  ASSERT_TRUE(Watcher().Watching());
  Setting("ZELP Dialer", "CallerIdCommand", "#CID=1");
  const std::filesystem::path ini = programDir_ / "ZELPDIAL.INI";
  std::filesystem::permissions(ini, std::filesystem::perms(0444));
  {
    MessageBoxReplies replies;
    replies.Push("The settings could not be saved to C:\\ZELP\\ZELPDIAL.INI.",
                 MB_OK | MB_ICONEXCLAMATION, IDOK);
    for (int start = 0; start < 3; ++start) {
      Watcher().SetEnabled(false);
      Watcher().SetEnabled(true);
      QCoreApplication::processEvents();
      EXPECT_TRUE(WatchStarted());
      EXPECT_TRUE(Watcher().Watching()) << start;
      EXPECT_EQ(Watcher().Port()->CallerIdCommand(), "+VCID=1");
    }
  }
  EXPECT_EQ(Setting("CallerIdCommand"), "#CID=1");
  std::filesystem::permissions(ini, std::filesystem::perms(0644));
}

TEST_F(IncomingCallNotifierTest, AddToListAndCallBackFromTheLog) {
  WriteProgramFile("ZELPCALL.CSV", "2026-12-21T14:39:05,in,5557777,CAROL,10,rang\r\n");
  ADialerFrame* frame = Start();
  int64_t dialMs = 0;
  AnswerNextModal<ACallLogDialog>([&](ACallLogDialog& log) {
    AnswerNextModal<ANameNumberDialog>([](ANameNumberDialog& entry) {
      EXPECT_EQ(entry.NameField()->text(), "CAROL");
      EXPECT_EQ(entry.NumberField()->text(), "5557777");
      entry.NameField()->setText("Carol Jones");
      QTest::mouseClick(qobject_cast<QAbstractButton*>(entry.Control(IDOK)), Qt::LeftButton);
    });
    log.AddToList();
    AnswerNextModal<ADialDialog>([&](ADialDialog& dial) {
      EXPECT_NE(std::string(dial.Session().DialString().View()).find("5557777"), std::string::npos);
      EXPECT_TRUE(testing::WaitFor(
          [&] { return dial.Session().IsStarting() || dial.Session().IsDialing(); }));
      EXPECT_TRUE(DialPlaced(dial.Session(), [&] { clock_.Advance(100); }));
      EXPECT_TRUE(testing::WaitFor([&] { return dial.Session().IsDialing(); }));
      const int64_t dialed = clock_.MonotonicMs();
      clock_.Advance(2000);
      dialMs = clock_.MonotonicMs() - dialed;
      dial.CloseDialog();
    });
    log.CallBack();
    ASSERT_EQ(log.Records().size(), 2u) << "the dial is listed at once";
    EXPECT_FALSE(log.Records()[0].incoming);
    log.EndDialog(IDCANCEL);
  });
  frame->OnCommand(IDM_CALLLOG);
  EXPECT_NE(ReadProgramFile("ZELPDIAL.CSV").find("Carol Jones,5557777\r\n"), std::string::npos)
      << ReadProgramFile("ZELPDIAL.CSV");
  std::vector<CallRecord> log = ReadCallLog(CallLogPath());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].outcome, "dialing");
  EXPECT_NEAR(log[1].seconds, dialMs / 1000, 1);
}

// The window follows the log while it is open: a call that comes in meanwhile shows at once,
// and the call the user had selected stays selected.
TEST_F(IncomingCallNotifierTest, CallLogWindowShowsACallThatComesInWhileItIsOpen) {
  WriteProgramFile("ZELPCALL.CSV", "2026-12-20T09:00:00,out,555-1212,Bob,65,hung up\r\n");
  Setting("ZELP Dialer", "WatchCalls", "Yes");
  ADialerFrame* frame = Start();
  ASSERT_TRUE(Watcher().Watching());
  bool shown = false;
  AnswerNextModal<ACallLogDialog>([&](ACallLogDialog& log) {
    shown = true;
    ASSERT_EQ(log.Records().size(), 1u);
    log.Calls()->SetCurrentSelection(0);
    modem_->QueueIncomingCall(SimIncomingCall{}, 1000);
    Advance(21500);
    EXPECT_TRUE(testing::WaitFor([&] { return log.Calls()->count() == 2; }));
    ASSERT_EQ(log.Records().size(), 2u);
    EXPECT_EQ(log.Records()[0].name, "Alice Smith");
    EXPECT_EQ(log.Calls()->CurrentSelection(), 1) << "Bob's call stays selected";
    log.EndDialog(IDCANCEL);
  });
  frame->OnCommand(IDM_CALLLOG);
  EXPECT_TRUE(shown);
}

// A long name keeps to its column: the duration and the outcome stay in theirs, whole.
TEST_F(IncomingCallNotifierTest, CallLogColumnsHoldTheirPartsWhateverTheNamesLength) {
  const std::string longName(200, 'W');
  WriteProgramFile("ZELPCALL.CSV", "2026-12-21T14:39:05,in,5550000," + longName +
                                       ",65,rang\r\n"
                                       "2026-12-21T15:00:00,in,5550001,Al,5,no answer\r\n");
  ACallLogDialog log(nullptr, settingsFile_, {});
  log.show();
  const std::vector<int> stops = log.Calls()->TabStopPixels();
  ASSERT_EQ(stops.size(), 4u);
  const QFontMetrics metrics(log.Calls()->font());
  for (int row : {0, 1}) {
    const std::vector<ListColumnCell> cells = log.Calls()->ColumnsOf(row);
    ASSERT_EQ(cells.size(), 5u) << row;
    for (size_t i = 1; i < cells.size(); ++i) EXPECT_EQ(cells[i].x, stops[i - 1]) << row;
    for (const ListColumnCell& cell : cells) {
      if (cell.width >= 0) {
        EXPECT_LE(metrics.horizontalAdvance(cell.text), cell.width) << row;
      }
    }
  }
  const std::vector<ListColumnCell> longRow = log.Calls()->ColumnsOf(1);
  EXPECT_TRUE(longRow[2].text.startsWith("WWW"));
  EXPECT_LT(longRow[2].text.size(), 200) << "the name is cut to its column";
  EXPECT_EQ(longRow[3].text, "1:05");
  EXPECT_EQ(longRow[4].text, "rang");
  EXPECT_EQ(log.Calls()->ColumnsOf(0)[2].text, "Al");
}

}  // namespace
}  // namespace zelp
