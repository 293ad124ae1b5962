// Desktop notifications against a real notification daemon (dunst, on the test's X server and a
// bus of the test's own without service activation): what a notification carries, a second Show
// before the daemon answered the first replacing it rather than adding one, a Close before that
// answer withdrawing it all the same, and a bus without any service saying so.
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

#include "peerprocess.h"
#include "platform/bus/desktopnotification.h"
#include "platform/bus/programbus.h"
#include "platform/testing/waitfor.h"
#include "privatesessionbus.h"

namespace zelp {
namespace {

constexpr const char* kDunst = "/usr/bin/dunst";
constexpr const char* kDunstctl = "/usr/bin/dunstctl";

std::string Dunstctl(const QStringList& arguments) {
  QProcess process;
  process.start(QString::fromLatin1(kDunstctl), arguments);
  if (!process.waitForFinished(5000)) return "";
  return process.readAllStandardOutput().toStdString();
}
int Count(const char* which) { return std::atoi(Dunstctl({"count", which}).c_str()); }

bool ServiceOnBus() {
  return ProgramBus().interface()->isServiceRegistered(
      QStringLiteral("org.freedesktop.Notifications"));
}

class DesktopNotificationTest : public ::testing::Test {
 protected:
  void StartDaemon() {
    if (access(kDunst, X_OK) != 0 || access(kDunstctl, X_OK) != 0)
      GTEST_SKIP() << "dunst is not installed (scripts/setup installs it)";
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no X server for the notification daemon";
    EndWithThisProcess(daemon_);
    daemon_.start(QString::fromLatin1(kDunst),
                  {QStringLiteral("-config"), QStringLiteral("/dev/null")});
    ASSERT_TRUE(daemon_.waitForStarted(5000));
    ASSERT_TRUE(testing::WaitFor(ServiceOnBus)) << "dunst did not take the service";
  }
  void TearDown() override {
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(3000)) daemon_.kill();
    daemon_.waitForFinished(3000);
    testing::WaitFor([] { return !ServiceOnBus(); });
  }
  QProcess daemon_;
};

TEST_F(DesktopNotificationTest, CarriesItsAppIconSummaryBodyAndDefaultAction) {
  StartDaemon();
  DesktopNotification note("ZELP Dialer", "/tmp/zelpdial-test-icon.png");
  note.Show("Incoming call", "Alice\n5550000", {"default", "Call back"});
  ASSERT_TRUE(testing::WaitFor([] { return Count("displayed") == 1; }));
  note.Close();
  ASSERT_TRUE(testing::WaitFor([] { return Count("displayed") == 0 && Count("history") == 1; }));
  const std::string history = Dunstctl({"history"});
  for (const char* expected : {"\"ZELP Dialer\"", "\"Incoming call\"", "\"Alice\\n5550000\"",
                               "/tmp/zelpdial-test-icon.png", "\"default\""})
    EXPECT_NE(history.find(expected), std::string::npos) << expected << " in " << history;
}

TEST_F(DesktopNotificationTest, ASecondShowBeforeTheAnswerReplacesTheFirst) {
  StartDaemon();
  DesktopNotification note("ZELP Dialer", "");
  note.Show("Incoming call", "first", {});
  note.Show("Incoming call", "second", {});
  ASSERT_TRUE(testing::WaitFor([] { return Count("displayed") >= 1; }));
  testing::WaitFor([] { return Count("displayed") > 1; }, 500);  // a second one, were it made
  EXPECT_EQ(Count("displayed"), 1);
  note.Close();
  ASSERT_TRUE(testing::WaitFor([] { return Count("displayed") == 0; }));
  const std::string history = Dunstctl({"history"});
  EXPECT_NE(history.find("\"second\""), std::string::npos) << history;
  EXPECT_EQ(Count("history"), 1);
}

TEST_F(DesktopNotificationTest, ACloseBeforeTheAnswerWithdrawsIt) {
  StartDaemon();
  DesktopNotification note("ZELP Dialer", "");
  note.Show("Incoming call", "gone", {});
  note.Close();
  EXPECT_TRUE(testing::WaitFor([&] { return Count("history") == 1; }));
  EXPECT_EQ(Count("displayed"), 0);
}

TEST_F(DesktopNotificationTest, WithoutAServiceItSaysSo) {
  ASSERT_FALSE(ServiceOnBus());
  DesktopNotification note("ZELP Dialer", "");
  QString why;
  QObject::connect(&note, &DesktopNotification::Failed, [&](const QString& text) { why = text; });
  note.Show("Incoming call", "nobody", {});
  EXPECT_TRUE(testing::WaitFor([&] { return !why.isEmpty(); })) << "no Failed signal";
  EXPECT_FALSE(note.Shown());
}

}  // namespace
}  // namespace zelp

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  ::testing::AddGlobalTestEnvironment(new PrivateSessionBus(false));
  return RUN_ALL_TESTS();
}
