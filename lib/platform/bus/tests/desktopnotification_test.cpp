// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop notifications against a real notification daemon (dunst, on the test's X server and a
// bus of the test's own without service activation): what a notification carries, a second Show
// before the daemon answered the first replacing it rather than adding one, a Close before that
// answer withdrawing it all the same, and a bus without any service saying so.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "notificationdaemon.h"
#include "platform/bus/desktopnotification.h"
#include "platform/testing/waitfor.h"
#include "privatesessionbus.h"

namespace zelp {
namespace {

using Daemon = testing::NotificationDaemon;

class DesktopNotificationTest : public ::testing::Test {
 protected:
  void StartDaemon() {
    if (std::string why = Daemon::Missing(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(daemon_.Start(), "");
  }
  void TearDown() override { daemon_.Stop(); }
  Daemon daemon_;
};

TEST_F(DesktopNotificationTest, CarriesItsAppIconSummaryBodyAndDefaultAction) {
  StartDaemon();
  DesktopNotification note("ZELP Dialer", "/tmp/zelpdial-test-icon.png");
  note.Show("Incoming call", "Alice\n5550000", {"default", "Call back"});
  ASSERT_TRUE(testing::WaitFor([] { return Daemon::Count("displayed") == 1; }));
  note.Close();
  ASSERT_TRUE(testing::WaitFor(
      [] { return Daemon::Count("displayed") == 0 && Daemon::Count("history") == 1; }));
  const std::string history = Daemon::Control({"history"});
  for (const char* expected : {"\"ZELP Dialer\"", "\"Incoming call\"", "\"Alice\\n5550000\"",
                               "/tmp/zelpdial-test-icon.png", "\"default\""})
    EXPECT_NE(history.find(expected), std::string::npos) << expected << " in " << history;
}

TEST_F(DesktopNotificationTest, ASecondShowBeforeTheAnswerReplacesTheFirst) {
  StartDaemon();
  DesktopNotification note("ZELP Dialer", "");
  note.Show("Incoming call", "first", {});
  note.Show("Incoming call", "second", {});
  ASSERT_TRUE(testing::WaitFor([] { return Daemon::Count("displayed") >= 1; }));
  testing::WaitFor([] { return Daemon::Count("displayed") > 1; },
                   500);  // a second one, were it made
  EXPECT_EQ(Daemon::Count("displayed"), 1);
  note.Close();
  ASSERT_TRUE(testing::WaitFor([] { return Daemon::Count("displayed") == 0; }));
  const std::string history = Daemon::Control({"history"});
  EXPECT_NE(history.find("\"second\""), std::string::npos) << history;
  EXPECT_EQ(Daemon::Count("history"), 1);
}

TEST_F(DesktopNotificationTest, ACloseBeforeTheAnswerWithdrawsIt) {
  StartDaemon();
  DesktopNotification note("ZELP Dialer", "");
  note.Show("Incoming call", "gone", {});
  note.Close();
  EXPECT_TRUE(testing::WaitFor([&] { return Daemon::Count("history") == 1; }));
  EXPECT_EQ(Daemon::Count("displayed"), 0);
}

// dunstctl prints nothing when no daemon answers it (or when it does not answer in time): that
// is no count, so "none displayed" never holds on a daemon that says nothing.
TEST_F(DesktopNotificationTest, ADaemonThatDoesNotAnswerGivesNoCount) {
  if (std::string why = Daemon::Missing(); !why.empty()) GTEST_SKIP() << why;
  ASSERT_FALSE(Daemon::ServiceOnBus());
  EXPECT_EQ(Daemon::Count("displayed"), -1);
  EXPECT_EQ(Daemon::Count("history"), -1);
  StartDaemon();
  EXPECT_EQ(Daemon::Count("displayed"), 0);
}

TEST_F(DesktopNotificationTest, WithoutAServiceItSaysSo) {
  ASSERT_FALSE(Daemon::ServiceOnBus());
  DesktopNotification note("ZELP Dialer", "");
  QString why;
  QObject::connect(&note, &DesktopNotification::Failed, [&](const QString& text) { why = text; });
  note.Show("Incoming call", "nobody", {});
  EXPECT_TRUE(testing::WaitFor([&] { return !why.isEmpty(); })) << "no Failed signal";
  EXPECT_FALSE(note.Shown());
}

}  // namespace
}  // namespace zelp

// GoogleTest takes its own flags out of argv before Qt reads it. The application object lives
// until RUN_ALL_TESTS returns, as the tests depend on its event processing.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  ::testing::AddGlobalTestEnvironment(new PrivateSessionBus(false));
  return RUN_ALL_TESTS();
}
