// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/qt/intlchangenotifier.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "../../tests/freshroot.h"
#include "caltime/format.h"
#include "platform/bus/windowmessages.h"
#include "platform/testing/waitfor.h"

namespace zelp {
namespace {

// Runs a live notifier against profile changes and bus messages, and checks when intlChanged is
// emitted and what the formatter prints afterwards. Each test creates the notifier and its spy
// before causing a change, since the spy records only later emissions. The socket notifier acts
// only while the event loop runs, so a change made just before spy.wait() is not missed.
class IntlChangeNotifierTest : public FreshRootTest {
 protected:
  std::string Now(const char* pattern) {
    char out[64];
    Format(AbsTime(), out, sizeof out, pattern);
    return out;
  }
  static bool Pending(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  }
};

TEST_F(IntlChangeNotifierTest, WinIniChangeOnDiskEmitsIntlChanged) {
  IntlChangeNotifier notifier;
  QSignalSpy spy(&notifier, &IntlChangeNotifier::intlChanged);
  SetIntl("sShortDate", "dd'.'MM'.'yyyy");
  ASSERT_TRUE(spy.wait(5000));
  EXPECT_EQ(CurrentIntlSettings().shortDate, "%ld.%lm.%ly");
  EXPECT_EQ(Now("%D"), "03.01.1994");
}

TEST_F(IntlChangeNotifierTest, ChangeOutsideIntlEmitsNothing) {
  IntlChangeNotifier notifier;
  QSignalSpy spy(&notifier, &IntlChangeNotifier::intlChanged);
  ASSERT_TRUE(WriteProfileString("windows", "Beep", "yes"));
  int fd = IntlChangeFd();
  ASSERT_GE(fd, 0);
  // A quiet descriptor shows that the event was consumed; without this wait a count of zero could
  // just mean that the notifier had not run yet.
  EXPECT_TRUE(testing::WaitFor([fd] { return !Pending(fd); }))
      << "the notifier never read the event";
  EXPECT_EQ(spy.count(), 0);
}

TEST_F(IntlChangeNotifierTest, SettingsChangeBroadcastEmitsIntlChanged) {
  IntlChangeNotifier notifier;
  if (!notifier.ListeningToBus()) GTEST_SKIP() << "no session bus";
  QSignalSpy spy(&notifier, &IntlChangeNotifier::intlChanged);
  // OnWindowMessage ignores this number, so only the second broadcast accounts for the signal.
  ASSERT_TRUE(PostMessage(HWND_BROADCAST, 5121, 0, 0));
  ASSERT_TRUE(PostMessage(HWND_BROADCAST, WM_WININICHANGE, 0, 0));
  ASSERT_TRUE(spy.wait(5000));
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(IntlChangeNotifierTest, RemovedWindowsDirectoryStopsTheNotifierSafely) {
  IntlChangeNotifier notifier;
  QSignalSpy spy(&notifier, &IntlChangeNotifier::intlChanged);
  SetIntl("sTime", ".");
  ASSERT_TRUE(spy.wait(5000));
  // The first wait has used up the signal for sTime, so the next one must come from the removal.
  std::filesystem::remove_all(DosToHostPath("C:\\WINDOWS"));
  ASSERT_TRUE(spy.wait(5000));  // back to the defaults
  EXPECT_EQ(IntlChangeFd(), -1);
  EXPECT_EQ(Now("%T"), "3:07");
}

}  // namespace
}  // namespace zelp
