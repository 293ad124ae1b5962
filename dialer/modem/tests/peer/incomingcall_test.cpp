// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// An incoming call between two real software modems, heard by the whole dialer and shown by a real
// notification daemon. Modem B is the dialer's COM1, on a UDP port of its own that only modem A
// dials (a stray dial of any other test goes to the IAX port, never here); modem A, whose caller
// ID says Alice and 5550000, calls it. The dialer names the caller from the
// phone list, dunst (on the test's X server and a bus of the test's own) shows "Incoming call";
// the ringing stops, the notification goes and the call is logged; a second call is called back
// from the notification once it has stopped ringing, and the Dial dialog takes the port from the
// watch, which comes back after. Real time: every wait is bounded, and the test takes about half a
// minute.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "controls/dilpanel.h"
#include "dialer/app/calllog.h"
#include "dialer/app/dialerapp.h"
#include "dialer/app/dialerframe.h"
#include "dialer/app/incomingcallnotifier.h"
#include "dialer/app/tests/programdirectory.h"
#include "dialer/modem/dialdialog.h"
#include "dialer/modem/tests/peer/iaxmodempeer.h"
#include "dialer/modem/tests/peer/keptprocess.h"
#include "notificationdaemon.h"
#include "platform/bus/globalatoms.h"
#include "platform/bus/programbus.h"
#include "platform/comm/portlock.h"
#include "platform/testing/waitfor.h"
#include "privatesessionbus.h"
#include "resources/zelpdial/dialdialog.h"

namespace zelp {
namespace {

[[maybe_unused]] ::testing::Environment* const kBus =
    ::testing::AddGlobalTestEnvironment(new PrivateSessionBus(false));

using testing::NotificationDaemon;

std::string RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(1000);
    return "";
  }
  return process.readAllStandardOutput().toStdString();
}

std::string Dunstctl(const QStringList& arguments) {
  return NotificationDaemon::Control(arguments);
}
int Displayed() { return NotificationDaemon::Count("displayed"); }

// A modem's pty as a test drives it by hand.
class Line {
 public:
  explicit Line(const std::string& device)
      : fd_(open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
    if (fd_ < 0) return;
    termios raw{};
    tcgetattr(fd_, &raw);
    cfmakeraw(&raw);
    tcsetattr(fd_, TCSANOW, &raw);
  }
  ~Line() {
    if (fd_ >= 0) close(fd_);
  }
  bool Ok() const { return fd_ >= 0; }
  bool Send(const std::string& text) {
    return write(fd_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }

 private:
  int fd_;
};

class IncomingCallPeerTest : public ProgramDirectoryTest {
 protected:
  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    std::string why;
    if (!testing::IaxModemPeer::Available(why)) GTEST_SKIP() << why;
    if (std::string missing = NotificationDaemon::Missing(); !missing.empty())
      GTEST_SKIP() << missing;
    if (GlobalFindAtom("MSGZELPDIAL")) GTEST_SKIP() << "another dialer runs on this bus";
    const std::string dir = root_->path() + "/peers";
    std::filesystem::create_directories(dir + "/a");
    std::filesystem::create_directories(dir + "/b");
    std::filesystem::create_directories(dir + "/lock");
    SetCommLockDirectory(dir + "/lock");
    StartDunst(dir);
    // B dials A back (the Dial dialog's call back), A dials B: both on ports of their own.
    const int portA = testing::IaxModemPeer::FreePort();
    ASSERT_GT(portA, 0);
    testing::IaxModemOptions b;
    b.peerName = "B";
    b.serverPort = portA;
    modemB_ = std::make_unique<testing::IaxModemPeer>(dir + "/b", b);
    ASSERT_TRUE(modemB_->Running()) << modemB_->Problem();
    testing::IaxModemOptions a;
    a.peerName = "A";
    a.port = portA;
    a.cidName = "Alice";
    a.cidNumber = "5550000";
    a.serverPort = modemB_->Port();
    modemA_ = std::make_unique<testing::IaxModemPeer>(dir + "/a", a);
    ASSERT_TRUE(modemA_->Running()) << modemA_->Problem();
    std::filesystem::create_symlink(modemB_->Device(), ZelpRootPath() + "/dosdevices/com1");
    WriteProgramFile("ZELPDIAL.CSV", "Bob,555-1212\r\nAlice Liddell,+1 (555) 555-0000\r\n");
    WritePrivateProfileString("ZELP Dialer", "WatchCalls", "Yes", settingsFile_.GetText());
    WritePrivateProfileString("Modem Settings", "Baud", "9600", settingsFile_.GetText());
  }
  void TearDown() override {
    if (app_) {
      if (app_->MainWindow()) app_->MainWindow()->close();
      app_->ShutDown();
      app_.reset();
    }
    modemA_.reset();
    modemB_.reset();
    dunst_.reset();
    SetCommLockDirectory("");
    ProgramDirectoryTest::TearDown();
  }

  void StartDunst(const std::string& dir) {
    const std::string config = dir + "/dunstrc";
    // A click runs the notification's default action: the user's "Call back". Its window has a
    // class and a corner of the screen of its own: another daemon on the X server (one that
    // another test started, with the built-in top right corner) never takes this test's click.
    std::ofstream(config) << "[global]\n    font = Monospace 8\n"
                          << "    mouse_left_click = do_action, close_current\n"
                          << "    class = " << kDunstClass << "\n"
                          << "    origin = bottom-left\n    offset = 40x40\n";
    dunst_ = std::make_unique<testing::KeptProcess>(
        std::vector<std::string>{NotificationDaemon::kDunst, "-config", config},
        dir + "/dunst.log");
    ASSERT_TRUE(dunst_->Started()) << dunst_->Problem();
    ASSERT_TRUE(testing::WaitFor(NotificationDaemon::ServiceOnBus, 5000))
        << "dunst did not take the notification service";
  }
  // The class of this test's notification window.
  static constexpr const char* kDunstClass = "ZelpIncomingCallPeer";
  // Clicks the notification this test's dunst shows, as the user does.
  static bool ClickNotification() {
    const std::string window =
        RunTool("xdotool", {"search", "--classname", QString::fromLatin1(kDunstClass)});
    if (window.empty()) return false;
    const QString id = QString::fromStdString(window.substr(0, window.find('\n')));
    const QString geometry =
        QString::fromStdString(RunTool("xdotool", {"getwindowgeometry", "--shell", id}));
    int x = -1, y = -1;
    for (const QString& line : geometry.split('\n')) {
      if (line.startsWith("X=")) x = line.mid(2).toInt();
      if (line.startsWith("Y=")) y = line.mid(2).toInt();
    }
    if (x < 0 || y < 0) return false;
    RunTool("xdotool",
            {"mousemove", QString::number(x + 20), QString::number(y + 10), "click", "1"});
    return true;
  }
  CallWatcher& Watcher() { return app_->MainWindow()->CallNotifier()->Watcher(); }
  std::string LogText() {
    std::string text;
    for (const CallRecord& r : ReadCallLog(CallLogPath())) text += FormatCallRecord(r) + "\n";
    return text;
  }

  std::unique_ptr<testing::KeptProcess> dunst_;
  std::unique_ptr<testing::IaxModemPeer> modemA_, modemB_;
  std::unique_ptr<ADialerApp> app_;
};

TEST_F(IncomingCallPeerTest, ACallFromModemAIsShownNamedLoggedAndCalledBack) {
  MarkModemConfigured();
  WritePrivateProfileString("Modem Settings", "Baud", "9600", settingsFile_.GetText());
  app_ = std::make_unique<ADialerApp>();
  ASSERT_TRUE(app_->StartUp());
  ASSERT_TRUE(testing::WaitFor([&] { return Watcher().Watching(); }, 5000));
  EXPECT_EQ(Watcher().Port()->CallerIdCommand(), "+VCID=1");
  Line a(modemA_->Device());
  ASSERT_TRUE(a.Ok());

  // The first call rings until A hangs up: shown while it rings, gone once it stopped, logged.
  ASSERT_TRUE(a.Send("ATDT5551234\r"));
  ASSERT_TRUE(testing::WaitFor([] { return Displayed() == 1; }, 10000)) << modemB_->Log();
  ASSERT_TRUE(a.Send("ATH\r"));
  ASSERT_TRUE(testing::WaitFor([] { return Displayed() == 0; }, 15000))
      << "withdrawn when the ringing stops";
  std::vector<CallRecord> log = ReadCallLog(CallLogPath());
  ASSERT_EQ(log.size(), 1u) << LogText() << modemB_->Log();
  EXPECT_TRUE(log[0].incoming);
  EXPECT_EQ(log[0].number, "5550000");
  EXPECT_EQ(log[0].name, "Alice Liddell");
  const std::string history = Dunstctl({"history"});
  EXPECT_NE(history.find("\"Incoming call\""), std::string::npos) << history;
  EXPECT_NE(history.find("Alice Liddell\\n5550000"), std::string::npos) << history;
  EXPECT_NE(history.find("zelpdial.png"), std::string::npos) << "the program's icon: " << history;
  EXPECT_NE(history.find("\"ZELP Dialer\""), std::string::npos) << history;

  // The second call is called back from its notification while it still rings: the dial waits
  // for the ringing to stop (a dial between two rings would answer the call on a real line), and
  // the notification says so meanwhile. Then the Dial dialog takes the port from the watch.
  ASSERT_TRUE(a.Send("ATDT5551234\r"));
  ASSERT_TRUE(testing::WaitFor([] { return Displayed() == 1; }, 10000));
  // The call as the notifier was told of it: its rings, and whether it ended.
  IncomingCallNotifier& notifier = *app_->MainWindow()->CallNotifier();
  const auto rings = [&] { return notifier.CurrentCall().rings; };
  bool dialogWhileRinging = false;
  // Looks at the Dial dialog from its own loop, without holding that loop up, until it has
  // dialed: dialing still, or with the attempt's result on its status line already (bytes on the
  // port are read at once, so a quick BUSY can end the attempt before the first look).
  bool dialed = false, endedBeforeTheDialog = false, seen = false;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* dial = qobject_cast<ADialDialog*>(QApplication::activeModalWidget());
    if (dial && rings() > 0) dialogWhileRinging = true;
    if (dial && !seen) {
      seen = true;
      endedBeforeTheDialog = rings() == 0;
    }
    auto* status = dial ? static_cast<MDilPanel*>(dial->Control(IDC_DIALSTATUS)) : nullptr;
    if (!dial || dial->Session().IsStarting()) return;
    if (!dial->Session().IsDialing() && (!status || status->GetText().IsEmpty())) return;
    look.stop();
    dialed = true;
    EXPECT_FALSE(Watcher().Watching()) << "the watch let the port go";
    auto* name = qobject_cast<QLabel*>(dial->Control(IDC_DIALNAME));
    EXPECT_EQ(name ? name->text().toStdString() : "", "Alice Liddell");
    EXPECT_NE(std::string(dial->Session().DialString().View()).find("5550000"), std::string::npos);
    dial->CloseDialog();
  });
  look.start(50);
  ASSERT_TRUE(testing::WaitFor([&] { return rings() > 0; }, 10000));
  ASSERT_TRUE(ClickNotification());
  const int ringsAtClick = rings();
  ASSERT_TRUE(testing::WaitFor([&] { return rings() > ringsAtClick; }, 15000)) << modemB_->Log();
  EXPECT_FALSE(seen) << "dialled while the caller was still ringing";
  EXPECT_TRUE(testing::WaitFor([] { return Displayed() == 1; }, 5000))
      << "the notification stays while the call back waits";
  ASSERT_TRUE(a.Send("ATH\r"));  // the caller gives up: the ringing stops
  ASSERT_TRUE(testing::WaitFor([&] { return dialed; }, 20000));
  EXPECT_TRUE(endedBeforeTheDialog);
  EXPECT_FALSE(dialogWhileRinging);
  EXPECT_NE(Dunstctl({"history"}).find("Calling back once the ringing stops."), std::string::npos)
      << Dunstctl({"history"});
  EXPECT_TRUE(testing::WaitFor([&] { return Watcher().Watching(); }, 5000))
      << "the watch came back";
  EXPECT_TRUE(testing::WaitFor([] { return Displayed() == 0; }, 5000));
  log = ReadCallLog(CallLogPath());
  ASSERT_EQ(log.size(), 3u) << LogText();
  EXPECT_TRUE(log[1].incoming);
  EXPECT_EQ(log[1].name, "Alice Liddell");
  EXPECT_FALSE(log[2].incoming);
  EXPECT_EQ(log[2].name, "Alice Liddell");
  EXPECT_NE(log[2].number.find("5550000"), std::string::npos);
}

}  // namespace
}  // namespace zelp
