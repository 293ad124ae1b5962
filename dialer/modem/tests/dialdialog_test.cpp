// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Dial dialog on the offscreen platform, run modally on the simulated modem and the virtual
// clock: its controls, the keys and buttons of the user, the call timer across attempts, the
// entry points of the main window and the DDE service, and the dialog that cannot start.
#include "dialer/modem/dialdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "controls/controlclasses.h"
#include "controls/dildate.h"
#include "controls/diltime.h"
#include "controls/diltimer.h"
#include "dialer/modem/tests/dialsessionfixture.h"
#include "dialer/ui/dialerhelp.h"
#include "dialer/ui/helpcontexts.h"
#include "platform/desktop/messagebox.h"
#include "platform/dospath.h"
#include "platform/help/winhelp.h"
#include "platform/testing/ptymodem.h"
#include "platform/testing/waitfor.h"

namespace zelp {
namespace {

// Runs the real dialog modally on the simulated modem and the virtual clock. Because exec()
// blocks, a test passes its actions to Run as a step that works from inside the dialog's loop;
// what outlives the dialog, such as the commands the modem received, can also be checked after Run
// returns.
class DialDialogTest : public DialSessionFixture {
 protected:
  // The ASSERT_ macros return from the function they stand in and so cannot be used in a
  // constructor; a failed registration is recorded here and the test goes on.
  DialDialogTest() { EXPECT_TRUE(RegisterControlClasses()); }

  // Runs the dialog modally; step runs inside its loop once the posted Dial has been handled
  // and the dial it asked for placed, and must end the dialog.
  int Run(ADialDialog& dialog, std::function<void()> step) {
    // Queued before exec(), so it fires in the dialog's own loop. With the dialog as its context
    // object, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [this, &dialog, step] {
      // The Dial that the dialog posts at its start has to be delivered first; until then the
      // session is not placing anything and PlaceDial would have nothing to wait for.
      QApplication::processEvents();
      EXPECT_TRUE(PlaceDial(dialog.Session()));
      step();
      // A failed ASSERT_ inside a step returns from the step alone, which can skip its closing
      // call. Ending the dialog here turns that into a test failure instead of a hang, and -5
      // cannot be mistaken for the 0 of an ordinary close.
      if (dialog.isVisible()) {
        ADD_FAILURE() << "the step left the dialog open";
        dialog.done(-5);
      }
    });
    return dialog.exec();
  }

  // Push buttons and check boxes both come in through QAbstractButton. Another kind of control, or
  // a null one, gives an empty string, since qobject_cast passes null through.
  static QString Label(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    return {};
  }
  // The cast is unchecked, so the id must name a control derived from MDilPanel; the tests use it
  // for the status panel and for the call timer.
  static std::string PanelText(ADialDialog& dialog, unsigned id) {
    return std::string(static_cast<MDilPanel*>(dialog.Control(id))->GetText().View());
  }
  static QLineEdit* Field(ADialDialog& dialog) {
    return qobject_cast<QLineEdit*>(dialog.Control(IDC_DIALSTRING));
  }
  static QPushButton* Button(ADialDialog& dialog, unsigned id) {
    return qobject_cast<QPushButton*>(dialog.Control(id));
  }
};

// Collects what the dialog asks the help hook for while it lives.
class HelpAsked {
 public:
  // The handler keeps a pointer to this object, so the destructor has to take it out again before
  // the object goes away.
  HelpAsked() {
    SetDialerHelpHandler([this](uint32_t data, unsigned command) {
      asked.push_back({data, command});
    });
  }
  ~HelpAsked() { SetDialerHelpHandler({}); }
  std::vector<HelpRequest> asked;
};

// One row of the expected template. An empty text means that the text is not compared, not that
// the control must be empty.
struct ControlCase {
  unsigned id;
  const char* className;
  const char* text;
};

TEST_F(DialDialogTest, TemplateHasEveryControlWithItsClassAndText) {
  const ControlCase controls[] = {
      {IDC_DIALDATE, "zelp::MDilDate", ""},   {IDC_DIALTIME, "zelp::MDilTime", ""},
      {IDC_DIALTIMER, "zelp::MDilTimer", ""}, {IDC_DIALNAME, "QLabel", ""},
      {IDC_DIALSTRING, "QLineEdit", ""},      {IDC_DIALREDIAL, "QCheckBox", "Redial if busy"},
      {IDOK, "QPushButton", "Dial"},          {IDC_DIALCLOSE, "QPushButton", "Close"},
      {ID_HELP, "QPushButton", "&Help"},      {IDC_DIALSTATUS, "zelp::MDilPanel", ""},
  };
  MString name("Jane Smith");
  Set("Port", "2");  // the dialog is only looked at, never started
  ADialDialog dialog(nullptr, ini_, "5551234", &name);
  ASSERT_TRUE(dialog.Built());
  EXPECT_EQ(dialog.windowTitle(), "Dial");
  for (const ControlCase& control : controls) {
    QWidget* widget = dialog.Control(control.id);
    // Fatal, because the next line dereferences the widget.
    ASSERT_NE(widget, nullptr) << control.id;
    // The meta-object reports the widget's own class with its namespace, so a plain base class
    // standing in for a registered control would fail here.
    EXPECT_STREQ(widget->metaObject()->className(), control.className) << control.id;
    // The name label, for example, holds the name passed in above while its row has an empty text,
    // so it is left out of the comparison.
    if (*control.text) {
      EXPECT_EQ(Label(widget), control.text) << control.id;
    }
  }
  EXPECT_FALSE(dialog.Control(ID_HELP)->isEnabled());  // no help setting yet
}

// Bytes arriving on a real port start a poll at once: the result line shows although the
// virtual clock stands still, so the 200 ms poll's tick never comes.
TEST_F(DialDialogTest, ResultLineOnARealPortShowsWithoutWaitingForThePollTick) {
  testing::PtyModem pty;
  ASSERT_TRUE(pty.Ok());
  const int master = pty.Master();
  pty.LinkAs(2);
  Set("Port", "2");
  // Both flags cross between the device thread and the test thread, hence atomic.
  std::atomic<bool> stop{false}, dialed{false};
  std::thread device([&] {  // OK to every command line but the dial, which waits for the test
    std::string line;
    while (!stop) {
      pollfd ready{master, POLLIN, 0};
      // The 10 ms limit lets the thread look at stop again even when the dialer sends nothing.
      if (poll(&ready, 1, 10) <= 0) continue;
      char buffer[256];
      const ssize_t n = read(master, buffer, sizeof buffer);
      // A read may bring part of a line or several lines, so bytes are gathered up to a carriage
      // return. From "\rATDT5551234\r" the first return ends an empty line, which gets OK; the
      // second ends a line containing "DT", which sets dialed and gets no answer. A failed read
      // gives -1 and the loop does not run.
      for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] != '\r') {
          line += buffer[i];
        } else if (line.find("DT") != std::string::npos) {
          dialed = true;
        } else if (write(master, "\r\nOK\r\n", 6) != 6) {
          return;
        }
        // Cleared after the dial as well as after an answered line; otherwise the old "DT" would
        // make each later command look like a dial.
        if (buffer[i] == '\r') line.clear();
      }
    }
  });
  ADialDialog dialog(nullptr, ini_, "5551234");
  Run(dialog, [&] {
    // Waits in real time, since the device thread does not follow the virtual clock. BUSY may be
    // written only once the device has read the whole dial command, so that it comes as the answer
    // to the dial.
    ASSERT_TRUE(testing::WaitFor([&] { return dialed.load(); }, 5000));
    ASSERT_TRUE(dialog.Session().IsDialing());
    ASSERT_EQ(write(master, "\r\nBUSY\r\n", 8), 8);
    EXPECT_TRUE(testing::WaitFor(
        [&] { return PanelText(dialog, IDC_DIALSTATUS) == Text(IDS_LINEBUSY); }, 5000))
        << PanelText(dialog, IDC_DIALSTATUS);
    QTest::mouseClick(Button(dialog, IDC_DIALCLOSE), Qt::LeftButton);
  });
  // Reached even when an ASSERT_ in the step fails, as that leaves only the lambda. The flag must
  // be set before join(), which would otherwise wait forever, and a thread still joinable at its
  // destruction ends the program.
  stop = true;
  device.join();
}

TEST_F(DialDialogTest, ExampleInitStringReachesModemAsOneDialCommand) {
  Set("PhoModemInit", "Q0E&D3S11=55S7=50");
  Set("Speaker", "On");
  Set("Volume", "High");
  // Silence gives no result line, so the attempt stays up until the test itself ends it.
  modem_->QueueDialOutcome(DialOutcome::Silence);
  ADialDialog dialog(nullptr, ini_, "555-1234");
  int result = Run(dialog, [&] {
    EXPECT_TRUE(dialog.Session().IsDialing());
    EXPECT_EQ(Button(dialog, IDOK)->text(), "Hangup");
    EXPECT_EQ(PanelText(dialog, IDC_DIALSTATUS), "Dialing, pickup your phone, click Hangup.");
    QTest::mouseClick(Button(dialog, IDC_DIALCLOSE), Qt::LeftButton);
  });
  EXPECT_EQ(result, 0);
  // The init string comes first, then M1 for Speaker=On, L3 for Volume=High, DT and the number
  // without its hyphen. The carriage returns at both ends of the searched text prove that it all
  // went out as one command line.
  EXPECT_NE(modem_->Received().find("\rATQ0E&D3S11=55S7=50M1L3DT5551234\r"), std::string::npos)
      << modem_->Received();
  EXPECT_FALSE(modem_->Dtr());
}

TEST_F(DialDialogTest, EscapeWhileDialingHangsUpAndSecondEscapeCloses) {
  modem_->QueueDialOutcome(DialOutcome::Silence);
  ADialDialog dialog(nullptr, ini_, "5551234");
  int result = Run(dialog, [&] {
    ASSERT_TRUE(dialog.Session().IsDialing());
    // A plain QDialog closes on Escape, so the dialog has to spend the first one on the call and
    // let only an idle Escape through to close it with 0.
    QTest::keyClick(Field(dialog), Qt::Key_Escape);
    EXPECT_FALSE(dialog.Session().IsDialing());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(PanelText(dialog, IDC_DIALSTATUS), "");
    EXPECT_EQ(Button(dialog, IDOK)->text(), "Dial");
    QTest::keyClick(Field(dialog), Qt::Key_Escape);
  });
  EXPECT_EQ(result, 0);
}

TEST_F(DialDialogTest, EnterTogglesBetweenHangupAndDial) {
  modem_->QueueDialOutcome(DialOutcome::Silence);
  ADialDialog dialog(nullptr, ini_, "5551234");
  Run(dialog, [&] {
    QTest::keyClick(Field(dialog), Qt::Key_Return);
    EXPECT_FALSE(dialog.Session().IsDialing());
    QTest::keyClick(Field(dialog), Qt::Key_Return);
    // The key only asks for the dial. The session is starting until the modem line has got past
    // its first carriage return, so the dial must be placed before IsDialing holds. The count of
    // two below is Run's dial and this one.
    EXPECT_TRUE(PlaceDial(dialog.Session()));
    EXPECT_TRUE(dialog.Session().IsDialing());
    EXPECT_EQ(DialCommands().size(), 2u);
    dialog.CloseDialog();
  });
}

TEST_F(DialDialogTest, TypingInDialStringWhileDialingHangsUpAtFirstKey) {
  modem_->QueueDialOutcome(DialOutcome::Silence);
  ADialDialog dialog(nullptr, ini_, "5551234");
  Run(dialog, [&] {
    ASSERT_TRUE(dialog.Session().IsDialing());
    QTest::keyClick(Field(dialog), Qt::Key_9);
    EXPECT_FALSE(dialog.Session().IsDialing());
    EXPECT_EQ(Button(dialog, IDOK)->text(), "Dial");
    EXPECT_FALSE(modem_->Dtr());
    Field(dialog)->clear();
    EXPECT_FALSE(Button(dialog, IDOK)->isEnabled());
    dialog.CloseDialog();
  });
}

TEST_F(DialDialogTest, CallTimerRunsOnAfterBusyAndRedialResetsIt) {
  Set("Redial", "Yes");
  Set("RedialPause", "5");
  Set("RedialMaximum", "2");
  // This single queued outcome serves both dials: the redial ends busy after two seconds too.
  modem_->QueueDialOutcome(DialOutcome::Busy, 2000);
  ADialDialog dialog(nullptr, ini_, "5551234");
  Run(dialog, [&] {
    auto* timer = static_cast<MDilTimer*>(dialog.Control(IDC_DIALTIMER));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.Control(IDC_DIALREDIAL))->isChecked());
    ASSERT_TRUE(AdvanceUntil([&] { return dialog.Session().RedialPending(); }, 5000));
    EXPECT_EQ(PanelText(dialog, IDC_DIALSTATUS), "Busy, will try again...");
    // Three of the five seconds of pause, so the redial is still to come.
    clock_.Advance(3000);
    EXPECT_EQ(timer->StoppedAt(), 0u);  // still counting after the hang-up
    // The clock has 18.2 ticks a second, so ticks * 10 / 182 gives whole seconds in integers. Two
    // seconds up to BUSY and three of pause make about 91 ticks, and 910 / 182 is 5.
    EXPECT_GE(TicksSince(timer->StartTicks()) * 10 / 182, 5u);
    EXPECT_NE(PanelText(dialog, IDC_DIALTIMER), "00:00:00");
    // About two seconds of the pause are left; the limit of 2500 ms allows some slack.
    ASSERT_TRUE(AdvanceUntil([&] { return dialog.Session().IsStarting(); }, 2500));
    ASSERT_TRUE(PlaceDial(dialog.Session()));
    ASSERT_TRUE(AdvanceUntil([&] { return dialog.Session().IsDialing(); }, 2500));
    EXPECT_EQ(PanelText(dialog, IDC_DIALTIMER), "00:00:00");
    // One tick is about 55 ms, so the timer was started afresh for this dial and does not carry on
    // from the first.
    EXPECT_LE(TicksSince(timer->StartTicks()), 1u);
    ASSERT_TRUE(AdvanceUntil([&] { return !dialog.Session().IsDialing(); }, 5000));
    // The second busy reaches RedialMaximum, so the final text shows instead of "Busy, will try
    // again..." and no further redial is set up.
    EXPECT_EQ(PanelText(dialog, IDC_DIALSTATUS), "Line is busy.");
    EXPECT_FALSE(dialog.Session().RedialPending());
    EXPECT_EQ(DialCommands().size(), 2u);
    dialog.CloseDialog();
  });
}

TEST_F(DialDialogTest, DdeDialWhileRedialPendsDialsNewNumberWithoutName) {
  Set("Redial", "Yes");
  // Long enough that the waiting redial cannot fire by itself during the test; a second dial can
  // then come only from StartDial below.
  Set("RedialPause", "30");
  modem_->QueueDialOutcome(DialOutcome::Busy, 1000);
  MString name("Jane Smith");
  ADialDialog dialog(nullptr, ini_, "5551234", &name);
  Run(dialog, [&] {
    EXPECT_EQ(Label(dialog.Control(IDC_DIALNAME)), "Jane Smith");
    ASSERT_TRUE(AdvanceUntil([&] { return dialog.Session().RedialPending(); }, 5000));
    // The order matters: hanging up first ends the waiting redial, then the name belonging to the
    // old number is emptied, and only then is the new number composed and dialled.
    dialog.HangUp(true);
    dialog.SetName("");
    dialog.Compose("555-9999");
    dialog.StartDial();
    EXPECT_TRUE(PlaceDial(dialog.Session()));
    EXPECT_FALSE(dialog.Session().RedialPending());
    EXPECT_TRUE(dialog.Session().IsDialing());
    EXPECT_EQ(Field(dialog)->text(), "555-9999");
    EXPECT_EQ(Label(dialog.Control(IDC_DIALNAME)), "");
    // StartDial keeps the count of busy attempts, whereas the Dial button sets it back to zero.
    EXPECT_EQ(dialog.Session().BusyCount(), 1);
    dialog.CloseDialog();
  });
  EXPECT_EQ(DialCommands().back(), "ATDT5559999");
}

TEST_F(DialDialogTest, HelpAsksForContext3000OnceSet) {
  modem_->QueueDialOutcome(DialOutcome::Silence);
  ADialDialog dialog(nullptr, ini_, "5551234");
  dialog.SetHelp(kDialHelp, HELP_CONTEXT);
  HelpAsked help;
  Run(dialog, [&] {
    EXPECT_TRUE(dialog.Control(ID_HELP)->isEnabled());
    QTest::mouseClick(Button(dialog, ID_HELP), Qt::LeftButton);
    QTest::keyClick(Field(dialog), Qt::Key_F1);
    EXPECT_TRUE(dialog.Session().IsDialing());  // help leaves the call alone
    dialog.CloseDialog();
  });
  // The Help button and F1 each ask once with the same context, so the same request is expected
  // twice.
  const HelpRequest context{3000, HELP_CONTEXT};
  EXPECT_EQ(help.asked, (std::vector<HelpRequest>{context, context}));
}

// Without a help setting F1 asks for the dialog's automatic context, as in every other dialog
// of the dialer: the template is known by name, so its resource number is 0.
TEST_F(DialDialogTest, F1WithoutHelpSettingAsksForTheAutomaticContext) {
  modem_->QueueDialOutcome(DialOutcome::Silence);
  ADialDialog dialog(nullptr, ini_, "5551234");
  ASSERT_TRUE(dialog.Template());
  HelpAsked help;
  Run(dialog, [&] {
    // The disabled button does not switch off the key: F1 still asks for help.
    EXPECT_FALSE(dialog.Control(ID_HELP)->isEnabled());
    QTest::keyClick(Field(dialog), Qt::Key_F1);
    dialog.CloseDialog();
  });
  const HelpRequest automatic{kAutomaticHelpBase + dialog.Template()->number, HELP_CONTEXT};
  EXPECT_EQ(help.asked, std::vector<HelpRequest>{automatic});
}

TEST_F(DialDialogTest, PortThatCannotOpenShowsMessageAndEndsWithoutShowing) {
  Set("Port", "3");
  // The message says which device stands behind the port and what went wrong with it.
  const std::string dosdevices = ZelpRootPath() + "/dosdevices";
  std::filesystem::create_directories(dosdevices);
  // A symbolic link may point at something that does not exist. ttyUSB7 is never created, so
  // opening COM3 fails with the missing device named in the message.
  std::filesystem::create_symlink(dosdevices + "/ttyUSB7", dosdevices + "/com3");
  MessageBoxReplies replies;
  // The expected text and flags are queued with the answer to give, so the box does not wait for a
  // user; Pending() being 0 at the end shows that it did come up.
  replies.Push("Could not open the communications port, please check your modem settings.\n\n"
               "COM3 (" +
                   dosdevices + "/ttyUSB7): no such device (is the modem plugged in?)",
               MB_OK | MB_ICONEXCLAMATION, IDOK);
  ADialDialog dialog(nullptr, ini_, "5551234");
  // Called directly and not through Run: the dialog ends by itself at its start, so there is no
  // dial to place and no step to close it.
  EXPECT_EQ(dialog.exec(), 0);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(replies.Pending(), 0u);
}

TEST_F(DialDialogTest, PortGoneBeforeRedialShowsCannotDialAndStaysIdle) {
  Set("Redial", "Yes");
  modem_->QueueDialOutcome(DialOutcome::Busy, 1000);
  MessageBoxReplies replies;
  replies.Push("Cannot dial, check your modem settings.", MB_OK | MB_ICONEXCLAMATION, IDOK);
  ADialDialog dialog(nullptr, ini_, "5551234");
  Run(dialog, [&] {
    ASSERT_TRUE(AdvanceUntil([&] { return dialog.Session().RedialPending(); }, 5000));
    DetachSimModem(1);
    // RedialPause is not set, so the default of one second applies; 1500 ms takes the clock past
    // the redial, which then finds no port.
    clock_.Advance(1500);
    EXPECT_FALSE(dialog.Session().IsDialing());
    EXPECT_FALSE(dialog.Session().RedialPending());
    EXPECT_EQ(Button(dialog, IDOK)->text(), "Dial");
    EXPECT_EQ(replies.Pending(), 0u);
    dialog.CloseDialog();
  });
}

TEST_F(DialDialogTest, ClosingWindowEndsRedialToo) {
  Set("Redial", "Yes");
  modem_->QueueDialOutcome(DialOutcome::Busy, 1000);
  ADialDialog dialog(nullptr, ini_, "5551234");
  Run(dialog, [&] {
    ASSERT_TRUE(AdvanceUntil([&] { return dialog.Session().RedialPending(); }, 5000));
    dialog.close();  // the window's close box
  });
  // The dialog is a local of the test, so its session can still be asked after exec() has
  // returned.
  EXPECT_FALSE(dialog.Session().RedialPending());
  // Ten times the default pause of one second: a redial timer left running would have placed a
  // second dial by now.
  clock_.Advance(10000);
  EXPECT_EQ(DialCommands().size(), 1u);
}

// 40,000 characters pasted over the number: the field keeps its limit, the dialog goes on and
// a dial string that long is never sent in part.
TEST_F(DialDialogTest, PastedTextLongerThanTheFieldIsCutAtItsLimit) {
  modem_->QueueDialOutcome(DialOutcome::Silence);
  ADialDialog dialog(nullptr, ini_, "5551234");
  Run(dialog, [&] {
    // With everything selected, insert() replaces the number as a paste would, and the field's
    // length limit applies to it.
    Field(dialog)->selectAll();
    Field(dialog)->insert(QString(40000, QLatin1Char('7')));
    EXPECT_EQ(Field(dialog)->text().size(), ADialDialog::kDialStringLimit);
    dialog.CloseDialog();
  });
  // The modem takes at most 256 characters after its dial command, so 300 leaves room for a full
  // command line while catching the pasted text if it were sent.
  for (const std::string& line : modem_->CommandLines()) EXPECT_LT(line.size(), 300u);
}

}  // namespace
}  // namespace zelp
