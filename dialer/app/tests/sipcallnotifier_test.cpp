// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Incoming calls on the SIP line through the dialer's call notifier, with the real plugin, a real
// kamailio and baresip calling: no notification service runs on the test's bus, so the window is
// flashed; the call is answered or turned away as the notification's actions do it, and the call
// log says how each call ended. The whole dialer too: a call that comes in while its Dial dialog
// is open rings on the one registration of the account, in the dialog and the notifier both.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <poll.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "dialer/app/calllog.h"
#include "dialer/app/dialerapp.h"
#include "dialer/app/dialerframe.h"
#include "dialer/app/dialform.h"
#include "dialer/app/linedialog.h"
#include "resources/zelpdial/linedialog.h"
#include "resources/zelpdial/menus.h"
#include "controls/mtoolbar.h"
#include "dialer/app/sippassworddialog.h"
#include "dialer/modem/dialdialog.h"
#include "dialer/sip/sessionpassword.h"
#include "dialer/ui/tests/modalanswer.h"
#include "dialer/app/incomingcallnotifier.h"
#include "dialer/sip/linechoice.h"
#include "dialer/sip/sharedsipline.h"
#include "dialer/sip/tests/peer/sippeers.h"
#include "platform/profile.h"
#include "platform/tickclock.h"
#include "platform/timerqueue.h"
#include "programdirectory.h"

namespace zelp {
namespace {

using namespace std::chrono_literals;

// The passwords are the server's subscriber table's, where it asks for them.
const testing::SipUser kDesk{"5550001", "desk-secret"};
const testing::SipUser kCaller{"5550002", "caller-secret"};

class SipPeersTest : public ProgramDirectoryTest {
 protected:
  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    std::string why;
    if (!testing::KamailioPeer::Available(why) || !testing::BaresipPeer::Available(why))
      GTEST_SKIP() << why;
    const std::string dir = root_->path() + "/peers";
    kamailio_ = std::make_unique<testing::KamailioPeer>(
        dir + "/kamailio", digest_ ? std::vector{kDesk, kCaller} : std::vector<testing::SipUser>{});
    ASSERT_TRUE(kamailio_->Running()) << kamailio_->Problem();
    caller_ = std::make_unique<testing::BaresipPeer>(dir + "/baresip", kamailio_->Domain(), kCaller,
                                                     "Bob Baker");
    ASSERT_TRUE(caller_->Running()) << caller_->Problem();
    std::filesystem::copy_file(ZELPSIP_PLUGIN, programDir_ / "ZELPSIP.DLL");
    const char* file = settingsFile_.GetText();
    WritePrivateProfileString("ZELP Dialer", "Line", "SIP", file);
    WritePrivateProfileString("SIP", "Address",
                              ("sip:" + kDesk.name + "@" + kamailio_->Domain()).c_str(), file);
    WritePrivateProfileString("SIP", "Registrar", ("sip:" + kamailio_->Domain()).c_str(), file);
    WritePrivateProfileString("SIP", "AudioDevice", "none", file);
  }

  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      Timers().RunDue(CurrentClock().MonotonicMs());
      QCoreApplication::processEvents();
      pollfd fd{caller_->Descriptor(), POLLIN, 0};
      poll(&fd, 1, 20);
      caller_->ReadEvents();
    }
    return true;
  }

  // Calls the desk until ringing() (the first calls may come before it has registered).
  bool Ring(const std::function<bool()>& ringing) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
      const size_t seen = caller_->Events().size();
      caller_->Command("dial", "sip:" + kDesk.name + "@" + kamailio_->Domain());
      if (RunUntil(
              [&] {
                if (ringing()) return true;
                for (size_t i = seen; i < caller_->Events().size(); ++i)
                  if (caller_->Events()[i].type == "CALL_CLOSED") return true;
                return false;
              },
              5s) &&
          ringing())
        return true;
    }
    return false;
  }

  std::string LastLogged() {
    const std::vector<CallRecord> log = ReadCallLog(CallLogPath());
    if (log.empty()) return "(none)";
    const CallRecord& last = log.back();
    return std::string(last.incoming ? "in," : "out,") + last.number + "," + last.name + "," +
           last.outcome;
  }

  size_t Closed() const {
    size_t closed = 0;
    for (const auto& event : caller_->Events()) closed += event.type == "CALL_CLOSED";
    return closed;
  }

  bool digest_ = false;  // the server asks for passwords
  std::unique_ptr<testing::KamailioPeer> kamailio_;
  std::unique_ptr<testing::BaresipPeer> caller_;
};

class SipCallNotifierTest : public SipPeersTest {
 protected:
  void SetUp() override {
    SipPeersTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    notifier_ = std::make_unique<IncomingCallNotifier>(
        settingsFile_, &window_, [](const MString&, const MString&) {}, ports_, sipLine_);
    notifier_->SetWatching(true);
    ASSERT_NE(notifier_->SipWatch(), nullptr);
    ASSERT_TRUE(notifier_->SipWatch()->Usable()) << notifier_->SipWatch()->Problem();
    EXPECT_FALSE(notifier_->Watcher().Enabled());  // the modem is left alone
  }

  bool Ring() {
    return SipPeersTest::Ring([&] { return notifier_->SipWatch()->CallRinging(); });
  }

  QWidget window_;
  PortHandover ports_;
  // The account as SetUp writes it.
  SharedSipLine sipLine_{[this](LineEvents& events, std::string& problem) {
    return SipLineMaker(settingsFile_)(events, problem);
  }};
  std::unique_ptr<IncomingCallNotifier> notifier_;
};

TEST_F(SipCallNotifierTest, EachCallIsToldAndLoggedAsItEnded) {
  ASSERT_TRUE(Ring()) << caller_->Log();
  // No notification service on this bus: the window flashes.
  EXPECT_TRUE(RunUntil([&] { return notifier_->Flashed(); }, 5s));
  caller_->Command("hangup");
  ASSERT_TRUE(RunUntil([&] { return !notifier_->SipWatch()->CallRinging(); }, 5s));
  EXPECT_EQ(LastLogged(), "in," + kCaller.name + ",Bob Baker,missed");

  ASSERT_TRUE(Ring());
  ASSERT_TRUE(notifier_->AnswerSipCall());
  ASSERT_TRUE(RunUntil([&] { return caller_->Saw("CALL_ESTABLISHED"); }, 5s)) << caller_->Log();
  caller_->Command("hangup");
  ASSERT_TRUE(RunUntil([&] { return !notifier_->SipWatch()->InCall(); }, 5s));
  EXPECT_EQ(LastLogged(), "in," + kCaller.name + ",Bob Baker,answered");

  ASSERT_TRUE(Ring());
  const size_t closed = Closed();
  ASSERT_TRUE(notifier_->RejectSipCall());
  EXPECT_EQ(LastLogged(), "in," + kCaller.name + ",Bob Baker,rejected");
  ASSERT_TRUE(RunUntil([&] { return Closed() > closed; }, 5s));

  notifier_->SetWatching(false);  // the account is let go
  EXPECT_EQ(notifier_->SipWatch(), nullptr);
}

// The dialer as a user runs it: watching calls on the SIP account, with its Dial dialog open.
class SipDialerTest : public SipPeersTest {
 protected:
  void TearDown() override {
    if (app_) {
      if (app_->MainWindow()) app_->MainWindow()->close();
      app_->ShutDown();
      app_.reset();
    }
    // What the dialer kept behind goes into this test's files, not into the next test's run.
    FlushProfileWrites();
    SipPeersTest::TearDown();
  }

  // The dialer, started with the call watch on.
  ADialerFrame* Start() {
    MarkModemConfigured();
    WritePrivateProfileString("ZELP Dialer", "WatchCalls", "Yes", settingsFile_.GetText());
    app_ = std::make_unique<ADialerApp>();
    EXPECT_TRUE(app_->StartUp());
    ADialerFrame* frame = app_->MainWindow();
    if (!frame) return nullptr;
    IncomingCallNotifier* notifier = frame->CallNotifier();
    EXPECT_NE(notifier->SipWatch(), nullptr);
    if (!notifier->SipWatch()) return nullptr;
    EXPECT_TRUE(notifier->SipWatch()->Usable()) << notifier->SipWatch()->Problem();
    return frame;
  }

  std::unique_ptr<ADialerApp> app_;
};

TEST_F(SipDialerTest, TheKeypadSendsTonesDuringASipCallAndTypesIntoTheNumberOtherwise) {
  ADialerFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  IncomingCallNotifier* notifier = frame->CallNotifier();
  ADialForm* form = frame->Form();
  ASSERT_NE(form, nullptr);
  MToolbar* keypad = form->Keypad();
  ASSERT_NE(keypad, nullptr);
  form->Number()->setText("555");
  // The middle key of the second row is 5, the last of the bottom row #.
  const QPoint five(keypad->width() / 2, keypad->height() * 3 / 8);
  const QPoint hash(keypad->width() * 5 / 6, keypad->height() * 7 / 8);

  ASSERT_TRUE(Ring([&] { return notifier->SipWatch()->CallRinging(); })) << kamailio_->Log();
  ASSERT_TRUE(notifier->AnswerSipCall());
  ASSERT_TRUE(RunUntil([&] { return caller_->Saw("CALL_ESTABLISHED"); }, 5s)) << caller_->Log();
  QTest::mouseClick(keypad, Qt::LeftButton, {}, five);
  QTest::mouseClick(keypad, Qt::LeftButton, {}, hash);
  EXPECT_TRUE(RunUntil([&] { return caller_->TonesHeard().size() >= 2; }, 5s)) << caller_->Log();
  EXPECT_EQ(caller_->TonesHeard(), "5#");
  EXPECT_EQ(form->Number()->text(), "555") << "a tone is not typed";

  caller_->Command("hangup");
  ASSERT_TRUE(RunUntil([&] { return !notifier->SipWatch()->InCall(); }, 5s));
  QTest::mouseClick(keypad, Qt::LeftButton, {}, five);
  EXPECT_EQ(form->Number()->text(), "5555") << "no call: the key types";
}

// The user who picks the SIP account in the Line dialog has the call watch watch it at once, not
// after the next start.
TEST_F(SipDialerTest, TheWatchTakesTheLineTheLineDialogSaves) {
  WritePrivateProfileString("ZELP Dialer", "Line", "Modem", settingsFile_.GetText());
  MarkModemConfigured();
  WritePrivateProfileString("ZELP Dialer", "WatchCalls", "Yes", settingsFile_.GetText());
  app_ = std::make_unique<ADialerApp>();
  ASSERT_TRUE(app_->StartUp());
  ADialerFrame* frame = app_->MainWindow();
  ASSERT_NE(frame, nullptr);
  IncomingCallNotifier* notifier = frame->CallNotifier();
  EXPECT_EQ(notifier->SipWatch(), nullptr);
  EXPECT_TRUE(notifier->Watcher().Enabled());  // the modem's caller ID

  AnswerNextModal<ALineDialog>([&](ALineDialog& dialog) {
    qobject_cast<QRadioButton*>(dialog.Control(IDC_LINESIP))->setChecked(true);
    qobject_cast<QAbstractButton*>(dialog.Control(IDOK))->click();
  });
  frame->OnCommand(IDM_LINE);
  ASSERT_NE(notifier->SipWatch(), nullptr) << "still on the modem";
  EXPECT_FALSE(notifier->Watcher().Enabled());
  ASSERT_TRUE(notifier->SipWatch()->Usable()) << notifier->SipWatch()->Problem();
  ASSERT_TRUE(Ring([&] { return notifier->SipWatch()->CallRinging(); })) << kamailio_->Log();
  ASSERT_TRUE(notifier->RejectSipCall());

  // Back to the modem: the account is let go.
  AnswerNextModal<ALineDialog>([&](ALineDialog& dialog) {
    qobject_cast<QRadioButton*>(dialog.Control(IDC_LINEMODEM))->setChecked(true);
    qobject_cast<QAbstractButton*>(dialog.Control(IDOK))->click();
  });
  frame->OnCommand(IDM_LINE);
  EXPECT_EQ(notifier->SipWatch(), nullptr);
  EXPECT_TRUE(notifier->Watcher().Enabled());
}

TEST_F(SipDialerTest, ACallWhileTheDialDialogIsOpenRingsThereOnceIsAnsweredThereAndLoggedOnce) {
  // The caller is in the phone list: the dialog names them as the notification does.
  WriteProgramFile("ZELPDIAL.CSV", "Robert Baker," + kCaller.name + "\r\n");
  ADialerFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  IncomingCallNotifier* notifier = frame->CallNotifier();

  bool answered = false;
  AnswerNextModal<ADialDialog>([&](ADialDialog& dial) {
    // The dialog dials at once: a number nobody has.
    DialSession& session = dial.Session();
    ASSERT_TRUE(
        RunUntil([&] { return session.Status().View().starts_with("Number refused"); }, 10s))
        << session.Status().View();
    // A call comes in: it rings in the dialog and in the watch, on one registration.
    ASSERT_TRUE(Ring([&] { return session.IncomingRinging(); })) << kamailio_->Log();
    EXPECT_TRUE(notifier->SipWatch()->CallRinging());
    EXPECT_EQ(std::string(session.Status().View()),
              "Call from Robert Baker (" + kCaller.name + "): click Answer to talk.");
    auto* button = qobject_cast<QAbstractButton*>(dial.Control(IDOK));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Answer");
    button->click();
    ASSERT_TRUE(RunUntil([&] { return caller_->Saw("CALL_ESTABLISHED"); }, 5s)) << caller_->Log();
    ASSERT_TRUE(RunUntil([&] { return session.IncomingTalking(); }, 5s));
    EXPECT_EQ(button->text(), "Hangup");
    EXPECT_TRUE(notifier->SipWatch()->InCall());
    const size_t closed = Closed();
    button->click();
    answered = RunUntil([&] { return Closed() > closed; }, 5s);
    dial.CloseDialog();
  });
  frame->DialNumber(nullptr, MString("5559999"), MString());
  EXPECT_TRUE(answered) << caller_->Log();

  size_t incoming = 0;
  for (const CallRecord& record : ReadCallLog(CallLogPath())) incoming += record.incoming;
  EXPECT_EQ(incoming, 1u);
  EXPECT_EQ(LastLogged(), "in," + kCaller.name + ",Robert Baker,answered");
}

// No Secret Service runs on the test's bus: the dialer asks for the password when the server asks,
// and keeps it for the run only.
class SipDigestDialerTest : public SipDialerTest {
 protected:
  void SetUp() override {
    digest_ = true;
    ForgetSessionPasswords();
    SipDialerTest::SetUp();
  }
  void TearDown() override {
    SipDialerTest::TearDown();
    ForgetSessionPasswords();
  }

  // Every file of the dialer's own (settings, the SIP stack's configuration and databases) that
  // holds text.
  std::vector<std::string> FilesHolding(const std::string& text) const {
    std::vector<std::string> holding;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(programDir_)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream file(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(file)), {});
      if (bytes.find(text) != std::string::npos) holding.push_back(entry.path().string());
    }
    return holding;
  }
};

TEST_F(SipDigestDialerTest, ThePasswordIsAskedForWhenTheServerAsksAndKeptInMemoryForTheRun) {
  int asked = 0;
  std::string question;
  const auto answer = [&](ASipPasswordDialog& dialog) {
    ++asked;
    question = dialog.Question();
    dialog.PasswordField()->setText(QString::fromStdString(kDesk.password));
    qobject_cast<QAbstractButton*>(dialog.Control(IDOK))->click();
  };
  AnswerNextModal<ASipPasswordDialog>(answer);
  ADialerFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  IncomingCallNotifier* notifier = frame->CallNotifier();
  ASSERT_TRUE(RunUntil([&] { return asked == 1; }, 10s)) << "never asked";
  EXPECT_NE(question.find("asks for the password of sip:" + kDesk.name), std::string::npos)
      << question;
  // Given, the account registers: a call reaches it.
  ASSERT_TRUE(Ring([&] { return notifier->SipWatch()->CallRinging(); })) << kamailio_->Log();
  ASSERT_TRUE(notifier->RejectSipCall());
  EXPECT_EQ(FilesHolding(kDesk.password), std::vector<std::string>{}) << "kept in memory only";

  // A new line of the same run (the watch off and on) registers with it: nobody is asked again.
  notifier->SetWatching(false);
  notifier->SetWatching(true);
  ASSERT_TRUE(notifier->SipWatch()->Usable());
  ASSERT_TRUE(Ring([&] { return notifier->SipWatch()->CallRinging(); })) << kamailio_->Log();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Nor does the SIP stack write it into its files as the dialer ends.
  app_->MainWindow()->close();
  app_->ShutDown();
  app_.reset();
  FlushProfileWrites();
  EXPECT_EQ(FilesHolding(kDesk.password), std::vector<std::string>{}) << "kept in memory only";
}

}  // namespace
}  // namespace zelp
