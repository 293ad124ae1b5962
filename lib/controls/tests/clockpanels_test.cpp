// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "classiclookfixture.h"
#include "caltime/qt/intlchangenotifier.h"
#include "controls/clockpaneltext.h"
#include "controls/dateapplication.h"
#include "controls/dildate.h"
#include "controls/diltime.h"
#include "controls/diltimer.h"
#include "controlsfixture.h"
#include "platform/desktop/messagebox.h"
#include "platform/profile.h"
#include "platform/testing/temproot.h"
#include "platform/winexec.h"

namespace zelp {
namespace {

// Checks the date, time and call timer panels, first the functions that make their texts and then
// the widgets in a dialog. The text tests measure by character count through AtMost, so their
// results do not depend on a font. The panel tests run on the fixture's virtual clock: Make builds
// a panel in a dialog, Advance moves the clock and delivers events, and Text reads what the panel
// then holds. The panel fixture records the programs a click would start instead of running them;
// the last test does without that recorder.
TextFits AtMost(size_t n) {
  return [n](const std::string& text) { return text.size() <= n; };
}

// Uses the fixture for its calendar, from which a default AbsTime takes 3 January 1994, 15:07.
class ClockTextTest : public ControlsTest {};

TEST_F(ClockTextTest, DateShortensWeekdayThenMonthThenYear) {
  AbsTime now;  // Monday 3 January 1994
  // Each room is one character short of a longer form: the full date has 23 characters, "Mon,
  // January 3, 1994" has 20 and "Mon, Jan 3, 1994" has 16, so 22, 19 and 15 each force one more
  // cut.
  const std::pair<size_t, const char*> cases[] = {
      {80, "Monday, January 3, 1994"}, {22, "Mon, January 3, 1994"}, {19, "Mon, Jan 3, 1994"},
      {15, "Mon, Jan 3, 94"},          {3, "Mon, Jan 3, 94"},  // used even though it is still too
                                                               // wide
  };
  for (auto [room, text] : cases) EXPECT_EQ(DatePanelText(now, AtMost(room)), text) << room;
  EXPECT_EQ(DatePanelText(now, nullptr), "Monday, January 3, 1994");  // cannot be measured
}

TEST_F(ClockTextTest, TimeDropsTheDesignatorWhenTooWide) {
  AbsTime now;
  EXPECT_EQ(TimePanelText(now, AtMost(20)), "3:07 PM");
  // "3:07 PM" has 7 characters and misses a room of 5.
  EXPECT_EQ(TimePanelText(now, AtMost(5)), "3:07");
}

TEST_F(ClockTextTest, TimerShowsHoursOrJustMinutesAndSeconds) {
  // 65520 ticks to the hour are 18.2 a second, so 1183 ticks are 1183 / 18.2 = 65 s. The form with
  // hours has 8 characters; in a room of 5 the hours go, and a full hour reads 00:00.
  const struct {
    uint32_t ticks;
    size_t room;
    const char* text;
  } cases[] = {
      {1183, 20, "00:01:05"},  {1183, 5, "01:05"},   // 65 s
      {65520, 20, "01:00:00"}, {65520, 5, "00:00"},  // exactly one hour
      {0, 20, "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimerPanelText(c.ticks, AtMost(c.room)), c.text) << c.ticks;
}

// ---- the panels in a dialog, on the virtual clock

class ClockPanelTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // 50 ms into the second: the tick count is then 0.91 into its tick, so whole seconds of
    // the call timer's truncated ticks fall on its one-second refreshes.
    StartClock(kStartMs + 50);
    UseClassicLook();
    // The recorder answers 33 because WinExec results above 31 mean that the program was started.
    SetDateApplicationLauncher([this](const char* command, int) {
      launched.push_back(command);
      return 33u;
    });
  }
  // The launcher captures this fixture and must not outlive it. The dialog goes before the base
  // class destroys the virtual clock, since the panels' timers run on that clock.
  void TearDown() override {
    SetDateApplicationLauncher({});
    dialog_.reset();
    ControlsTest::TearDown();
  }
  // The dialog owns the panel, so a second call deletes the panel of the first. OnCreate is called
  // by hand because no dialog template builds the panel here. The wait for exposure matters: a
  // panel that is not visible does not refresh its text.
  template <class Panel>
  Panel* Make(int width = 260) {
    dialog_ = std::make_unique<QDialog>();
    dialog_->resize(300, 60);
    auto* panel = new Panel(dialog_.get());
    panel->setGeometry(10, 10, width, 20);
    panel->OnCreate("");
    dialog_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    return panel;
  }
  static std::string Text(const MDilPanel* p) { return std::string(p->GetText().View()); }
  std::unique_ptr<QDialog> dialog_;
  std::vector<std::string> launched;
};

TEST_F(ClockPanelTest, DateShowsAtTheFirstTickAndTurnsWithinASecondOfMidnight) {
  // StartClock destroys the clock made in SetUp, so it has to run before Make. From 23:59:58, one
  // second leads to 23:59:59 and two more to 00:00:01.
  StartClock((23 * 3600 + 59 * 60 + 58) * 1000LL);
  auto* date = Make<MDilDate>();
  EXPECT_EQ(Text(date), "");
  Advance(1000);
  EXPECT_EQ(Text(date), "Monday, January 3, 1994");
  Advance(2000);  // 00:00:01
  EXPECT_EQ(Text(date), "Tuesday, January 4, 1994");
}

TEST_F(ClockPanelTest, CoveredDateCatchesUpAtTheFirstTickAfterExposure) {
  StartClock((23 * 3600 + 59 * 60 + 58) * 1000LL);
  auto* date = Make<MDilDate>();
  Advance(1000);
  dialog_->hide();
  // The clock now stands at 00:00:04 of the next day, but the hidden panel keeps its old text.
  Advance(5000);
  EXPECT_EQ(Text(date), "Monday, January 3, 1994");
  dialog_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
  Advance(1000);
  EXPECT_EQ(Text(date), "Tuesday, January 4, 1994");
}

TEST_F(ClockPanelTest, NarrowDateIsShortenedInTheDialogFont) {
  // At 60 pixels no longer form fits, so the last one is taken whether it fits or not.
  auto* date = Make<MDilDate>(60);
  Advance(1000);
  EXPECT_EQ(Text(date), "Mon, Jan 3, 94");
}

TEST_F(ClockPanelTest, TimeChangesOnlyWithTheMinute) {
  auto* time = Make<MDilTime>();
  Advance(1000);
  EXPECT_EQ(Text(time), "3:07 PM");
  int paints = time->PaintsShown();
  // From 15:07:01 to 15:07:31; the next 30 s reach 15:08:01 and so a new minute.
  Advance(30000);
  EXPECT_EQ(time->PaintsShown(), paints);  // same minute: no work
  Advance(30000);
  EXPECT_EQ(Text(time), "3:08 PM");
}

TEST_F(ClockPanelTest, TimeShowsAtTheFirstTickInTheMinuteAfterMidnight) {
  // Hour and minute are both 0 here, which must not be mistaken for a time already shown.
  StartClock(10 * 1000LL);  // 00:00:10
  auto* time = Make<MDilTime>();
  Advance(1000);
  EXPECT_EQ(Text(time), "12:00 AM");
}

TEST_F(ClockPanelTest, IntlChangeRepaintsDateAndTimeAtOnce) {
  IntlChangeNotifier notifier;
  // Gives the loop below something to wait on, for up to 5 s of real time per change. A wait that
  // runs out ends the loop, and the checks after it then fail.
  QSignalSpy changes(&notifier, &IntlChangeNotifier::intlChanged);
  auto* time = Make<MDilTime>();
  // Made by hand because Make would replace the dialog and delete the time panel. The dialog is
  // already on screen, so the new child needs its own show().
  auto* date = new MDilDate(dialog_.get());
  date->setGeometry(10, 30, 260, 20);
  date->OnCreate("");
  date->show();
  Advance(1000);
  ASSERT_EQ(Text(time), "3:07 PM");
  ASSERT_EQ(Text(date), "Monday, January 3, 1994");
  ASSERT_TRUE(WriteProfileString("intl", "iTime", "1"));
  ASSERT_TRUE(WriteProfileString("intl", "sLongDate", "d'.' MMMM yyyy"));
  // Each write is a change of its own; no clock time passes meanwhile.
  while (Text(date) != "3. January 1994" && changes.wait(5000)) {
  }
  EXPECT_EQ(Text(time), "15:07 ");  // "%T %p" with no designator for 24-hour times
  EXPECT_EQ(Text(date), "3. January 1994");
}

TEST_F(ClockPanelTest, CallTimerCountsInBlueAcrossMidnight) {
  StartClock((23 * 3600 + 59 * 60 + 30) * 1000LL + 50);
  auto* timer = Make<MDilTimer>();
  EXPECT_EQ(timer->GetTextColor(), Rgb(0, 0, 255));
  EXPECT_EQ(Text(timer), "00:00:00");
  // 23:59:30 plus 65 s is 00:00:35 on the next day, where the time of day has started again from
  // 0.
  Advance(65000);
  EXPECT_EQ(Text(timer), "00:01:05");
}

TEST_F(ClockPanelTest, StoppedTimerStandsStillAndResumeLeavesTheStoppedSpanOut) {
  auto* timer = Make<MDilTimer>();
  timer->Reset();
  timer->Stop();
  Advance(10000);
  EXPECT_EQ(Text(timer), "00:00:00");
  // Resume moves the start by the 10 s spent stopped, so only the 5 s that follow are counted.
  timer->Resume();
  Advance(5000);
  EXPECT_EQ(Text(timer), "00:00:05");
}

TEST_F(ClockPanelTest, SettingsChangeWhileStoppedShowsTheSpanWithTheStoppedTime) {
  auto* timer = Make<MDilTimer>();
  Advance(3500);  // half a second more: whole seconds come from truncated ticks
  timer->Stop();
  Advance(4000);
  // A change outside the Intl section leaves the text alone. The Intl change makes the panel work
  // out its text again from the running clock: 3.5 s run plus 4 s stopped is 7.5 s, shown as 7.
  timer->OnWinIniChange("windows");
  EXPECT_EQ(Text(timer), "00:00:03");
  timer->OnWinIniChange("Intl");
  EXPECT_EQ(Text(timer), "00:00:07");
}

TEST_F(ClockPanelTest, StopAndResumeAcrossMidnightIsNotCorrected) {
  StartClock((23 * 3600 + 59 * 60 + 50) * 1000LL + 50);
  auto* timer = Make<MDilTimer>();
  Advance(5000);
  // Stopped at 23:59:55 and resumed at 00:00:05. The time run is 5 s before the stop and 2.5 s
  // after it, 7.5 s in all, shown as 7.
  timer->Stop();
  Advance(10000);  // past midnight
  timer->Resume();
  // The start moves by a span that is negative in 32 bits; reading it with the one-day
  // correction still leaves the stopped ten seconds out.
  EXPECT_EQ(timer->StoppedAt(), 0u);
  Advance(2500);
  EXPECT_EQ(Text(timer), "00:00:07");
}

// A release soon after another one starts the application, and the pair does not start afresh:
// clicks 1 and 2 give one start, clicks 2 and 3 a second. After a pause of 2 s the fourth click
// counts as a first one again.
TEST_F(ClockPanelTest, DoubleReleaseStartsTheDateApplicationAndAThirdClickAgain) {
  ASSERT_TRUE(WritePrivateProfileString("ZELP", "DateApp", "C:\\CLOCK.EXE /set", "zelp.ini"));
  auto* date = Make<MDilDate>();
  Advance(2000);
  QPoint at = date->rect().center();
  QTest::mouseClick(date, Qt::LeftButton, {}, at);
  EXPECT_TRUE(launched.empty());
  QTest::mouseClick(date, Qt::LeftButton, {}, at);
  QTest::mouseClick(date, Qt::LeftButton, {}, at);
  EXPECT_EQ(launched, (std::vector<std::string>{"C:\\CLOCK.EXE /set", "C:\\CLOCK.EXE /set"}));
  Advance(2000);
  QTest::mouseClick(date, Qt::LeftButton, {}, at);
  EXPECT_EQ(launched.size(), 2u);
}

TEST_F(ClockPanelTest, DateApplicationDefaultsToControlPanelAndEmptyStartsNothing) {
  EXPECT_EQ(DateApplicationCommand(), "CONTROL.EXE");
  // An entry that is present but empty is not the same as a missing one, which gives the default.
  ASSERT_TRUE(WritePrivateProfileString("ZELP", "DateApp", "", "zelp.ini"));
  StartDateApplication();
  EXPECT_TRUE(launched.empty());
}

TEST_F(ClockPanelTest, DoubleReleaseOnTheCallTimerRestartsIt) {
  auto* timer = Make<MDilTimer>();
  Advance(9500);
  EXPECT_EQ(Text(timer), "00:00:09");
  // The virtual clock stands still between the two clicks, so they count as a double release.
  QTest::mouseClick(timer, Qt::LeftButton, {}, timer->rect().center());
  QTest::mouseClick(timer, Qt::LeftButton, {}, timer->rect().center());
  EXPECT_EQ(Text(timer), "00:00:00");
  EXPECT_TRUE(launched.empty());
}

TEST(DateApplicationRealTest, MissingProgramDoesNothingVisible) {
  zelp::testing::TempRoot root;
  ASSERT_TRUE(WritePrivateProfileString("ZELP", "DateApp", "C:\\NOWHERE\\NOPE.EXE", "zelp.ini"));
  ASSERT_EQ(DateApplicationCommand(), "C:\\NOWHERE\\NOPE.EXE");
  auto visibleWindows = [] {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) count += window->isVisible() ? 1 : 0;
    return count;
  };
  // Taken beforehand, so that windows already visible do not disturb the comparison.
  const int windowsBefore = visibleWindows();
  {
    MessageBoxReplies noBoxes;  // a message box about the failure would fail the test
    StartDateApplication();
    // Lets a window that was opened through the event queue appear before the count.
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(visibleWindows(), windowsBefore);
  // The real start was tried and failed: the same command does not run.
  EXPECT_LT(WinExec("C:\\NOWHERE\\NOPE.EXE", SW_SHOWNORMAL), 32u);
}

}  // namespace
}  // namespace zelp
