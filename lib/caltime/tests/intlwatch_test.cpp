// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/intlwatch.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <cstdio>

#include "caltime/format.h"
#include "caltime/timestrings.h"
#include "freshroot.h"

namespace zelp {
namespace {

// Checks that a running program notices changes to the intl settings. A TimeStringsReference must
// be alive for IntlChangeFd to give a descriptor; a write to WIN.INI makes it readable, and
// CheckIntlChanged takes the change in and says whether intl values differ. Format picks changes
// up by itself, and OnIntlSettingsChange rereads after an announcement.
class IntlWatchTest : public FreshRootTest {
 protected:
  std::string Now(const char* pattern) {
    char out[64];
    Format(AbsTime(), out, sizeof out, pattern);
    return out;
  }
  static bool Readable(int fd) {
    // A timeout of 0 does not wait, so the event must be pending by the time the write returns.
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
  }
};

TEST_F(IntlWatchTest, NoDescriptorWhileTheLibraryIsNotAcquired) {
  EXPECT_EQ(IntlChangeFd(), -1);
  EXPECT_FALSE(CheckIntlChanged());
}

TEST_F(IntlWatchTest, DescriptorBecomesReadableWhenWinIniIsWritten) {
  TimeStringsReference program;
  int fd = IntlChangeFd();
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(Readable(fd));
  SetIntl("sShortDate", "dd'.'MM'.'yyyy");
  EXPECT_TRUE(Readable(fd));
  EXPECT_TRUE(CheckIntlChanged());
  EXPECT_FALSE(Readable(fd));
  EXPECT_EQ(CurrentIntlSettings().shortDate, "%ld.%lm.%ly");
}

TEST_F(IntlWatchTest, RunningProgramFormatsWithNewSettingsWithoutPolling) {
  TimeStringsReference program;
  EXPECT_EQ(Now("%D %T"), "1/3/94 3:07");
  SetIntl("sShortDate", "yyyy-MM-dd");
  SetIntl("iTime", "1");
  EXPECT_EQ(Now("%D %T"), "1994-01-03 15:07");
}

TEST_F(IntlWatchTest, ChangeOutsideIntlIsNoSettingsChange) {
  TimeStringsReference program;
  ASSERT_TRUE(WriteProfileString("windows", "Beep", "yes"));
  EXPECT_FALSE(CheckIntlChanged());
  SetIntl("sTime", ".");
  EXPECT_TRUE(CheckIntlChanged());
  // The previous call used up the change.
  EXPECT_FALSE(CheckIntlChanged());
}

TEST_F(IntlWatchTest, WinIniWrittenInPlaceByAnotherProgramIsSeen) {
  TimeStringsReference program;
  WriteWinIni("[intl]\nsShortDate=d.M.yyyy\n");
  EXPECT_TRUE(CheckIntlChanged());
  EXPECT_EQ(Now("%D"), "3.1.1994");
}

TEST_F(IntlWatchTest, RemovedWindowsDirectoryFallsBackToTimeStamps) {
  TimeStringsReference program;
  SetIntl("sTime", ".");
  // Takes in the sTime change first, so that the next true result comes from the removal alone.
  CheckIntlChanged();
  std::string windows = DosToHostPath("C:\\WINDOWS");
  std::filesystem::remove_all(windows);
  EXPECT_TRUE(CheckIntlChanged());  // settings back to the defaults
  EXPECT_EQ(CurrentIntlSettings().shortTime, "%h:%ln");
  // The lost directory leaves no descriptor, yet CheckIntlChanged still notices the new file
  // below.
  EXPECT_EQ(IntlChangeFd(), -1);
  std::filesystem::create_directories(windows);
  WriteWinIni("[intl]\nsTime=-\n");
  EXPECT_TRUE(CheckIntlChanged());
  EXPECT_EQ(CurrentIntlSettings().shortTime, "%h-%ln");
}

TEST_F(IntlWatchTest, AnnouncedChangeRereadsOnlyForIntl) {
  TimeStringsReference program;
  CheckIntlChanged();
  // A null section counts as covering intl. Names match whole and without regard to case, so intl2
  // is ignored. The result is true even when no setting has changed.
  struct {
    const char* section;
    bool rereads;
  } cases[] = {{nullptr, true},    {"intl", true}, {"INTL", true},  {"Intl", true},
               {"windows", false}, {"", false},    {"intl2", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(OnIntlSettingsChange(c.section), c.rereads) << (c.section ? c.section : "(null)");
  }
}

TEST_F(IntlWatchTest, AnnouncementPicksUpTheNewPatterns) {
  TimeStringsReference program;
  SetIntl("iTLZero", "1");
  ASSERT_TRUE(OnIntlSettingsChange("intl"));
  EXPECT_EQ(CurrentIntlSettings().shortTime, "%lh:%ln");
}

}  // namespace
}  // namespace zelp
