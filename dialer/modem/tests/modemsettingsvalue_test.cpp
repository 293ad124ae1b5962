// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Section "Modem Settings" read and written as one value by the modem layer alone (this test
// registers none of the dialer's string tables): the keys it reads, the defaults of a fresh
// file, and a write that is one rewrite of the file, all or nothing.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "dialer/modem/modemsettings.h"
#include "foundation/tests/temp_settings_file.h"
#include "platform/dospath.h"

namespace zelp {
namespace {

// Drives the settings code against a temporary file: text goes in through file_, comes back as a
// ModemSettings value, and after a write is compared both field by field and as raw bytes. The
// fixture is built anew for each test, so no stored key carries over. RootWrites() is read before
// and after a write, and the difference gives the number of profile writes it cost. The last test
// needs no file and checks the text rule for time-outs alone.
class ModemSettingsValueTest : public ::testing::Test {
 protected:
  // Profile writes counted under the ZELP root, by every writer.
  static uint64_t RootWrites() {
    std::ifstream in(ZelpRootPath() + "/.profile-writes", std::ios::binary);
    uint64_t count = 0;
    // A missing or short counter file makes the read fail, so a root with no counter yet gives 0
    // instead of an error. The bytes are taken as they lie, in the host's own byte order.
    in.read(reinterpret_cast<char*>(&count), sizeof count);
    return count;
  }

  testing::TempSettingsFile file_;
};

TEST_F(ModemSettingsValueTest, FreshFileGivesTheDefaults) {
  const ModemSettings read = ReadModemSettings(file_.path());
  EXPECT_EQ(read.port, 1);
  EXPECT_EQ(read.baud, "2400");
  EXPECT_EQ(read.BaudRate(), 2400);
  EXPECT_EQ(read.type, "Tone");
  EXPECT_EQ(read.speaker, "None");
  EXPECT_EQ(read.volume, "High");
  // The field keeps the stored text and the accessor converts it, so the two are checked apart:
  // "50" here, 50 on the next line.
  EXPECT_EQ(read.dialTimeout, "50");
  EXPECT_EQ(read.DialTimeoutSeconds(), 50);
  EXPECT_EQ(read.RedialPauseSeconds(), 1);
  EXPECT_EQ(read.RedialMaximumCount(), 0);
  EXPECT_FALSE(read.redial);
  EXPECT_EQ(read.dialing.international, "0");
  EXPECT_TRUE(read.dialing.enableDialAlpha);
  EXPECT_FALSE(read.buildDcb);
  EXPECT_FALSE(read.debug);
}

TEST_F(ModemSettingsValueTest, EveryKeyIsReadByItsOwnName) {
  // Where the fresh-file test pins a default, the value here differs from it (Port 3 against 1,
  // DialTimeout 20 against 50), so a key that was not looked up would show its default and fail.
  file_.Write(
      "[Modem Settings]\r\nPort=3\r\nBaud=9600\r\nType=Pulse\r\nUserModemInit=&F\r\n"
      "Prefix=9,\r\nSuffix=#\r\nDialTimeout=20\r\nSpeaker=On\r\nVolume=Low\r\nRedial=Yes\r\n"
      "RedialPause=4\r\nRedialMaximum=6\r\nLongDistance=1\r\nInternational=011\r\n"
      "AreaCode=312\r\nEnableDialAlpha=No\r\nPhoModemInit=Q0E\r\nBuildDCB=Yes\r\nDebug=Yes\r\n");
  const ModemSettings read = ReadModemSettings(file_.path());
  EXPECT_EQ(read.port, 3);
  EXPECT_EQ(read.BaudRate(), 9600);
  EXPECT_EQ(read.type, "Pulse");
  EXPECT_EQ(read.userModemInit, "&F");
  EXPECT_EQ(read.dialing.prefix, "9,");
  EXPECT_EQ(read.dialing.suffix, "#");
  EXPECT_EQ(read.DialTimeoutSeconds(), 20);
  EXPECT_EQ(read.speaker, "On");
  EXPECT_EQ(read.volume, "Low");
  EXPECT_TRUE(read.redial);
  EXPECT_EQ(read.RedialPauseSeconds(), 4);
  EXPECT_EQ(read.RedialMaximumCount(), 6);
  EXPECT_EQ(read.dialing.longDistance, "1");
  EXPECT_EQ(read.dialing.international, "011");
  EXPECT_EQ(read.dialing.areaCode, "312");
  EXPECT_FALSE(read.dialing.enableDialAlpha);
  EXPECT_EQ(read.phoModemInit, "Q0E");
  EXPECT_TRUE(read.buildDcb);
  EXPECT_TRUE(read.debug);
}

TEST_F(ModemSettingsValueTest, WriteIsOneRewriteThatKeepsWhatTheDialogDoesNotEdit) {
  // CallerIdCommand has no field in the assertions and a second "=" in its value; it must come
  // through the rewrite byte for byte.
  file_.Write("[Modem Settings]\r\nDebug=Yes\r\nCallerIdCommand=+VCID=1\r\n[Other]\r\nk=v\r\n");
  ModemSettings settings = ReadModemSettings(file_.path());
  settings.port = 2;
  settings.dialTimeout = "30";
  settings.dialing.prefix = "9,";
  settings.dialing.enableDialAlpha = false;
  settings.buildDcb = true;  // never written: it is set by hand
  // Taken after the setup and the first read, so that WriteModemSettings is the one call between
  // the two counts.
  const uint64_t before = RootWrites();
  ASSERT_TRUE(WriteModemSettings(file_.path(), settings));
  // Four written fields changed, yet the count rises by one: the keys go out together, not one
  // profile write per key.
  EXPECT_EQ(RootWrites(), before + 1);
  const ModemSettings read = ReadModemSettings(file_.path());
  EXPECT_EQ(read.port, 2);
  EXPECT_EQ(read.dialTimeout, "30");
  EXPECT_EQ(read.dialing.prefix, "9,");
  EXPECT_FALSE(read.dialing.enableDialAlpha);
  EXPECT_TRUE(read.debug);
  // The true set above stayed in memory; the file has no BuildDCB key, so the reread gives the
  // default.
  EXPECT_FALSE(read.buildDcb);
  const std::string text = file_.Read();
  EXPECT_NE(text.find("CallerIdCommand=+VCID=1\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Other]\r\nk=v\r\n"), std::string::npos) << text;
}

TEST_F(ModemSettingsValueTest, FailedWriteSaysSoAndChangesNothing) {
  const std::string stored = "[Modem Settings]\r\nPort=1\r\nDialTimeout=50\r\n";
  file_.Write(stored);
  // Read permission stays, so the settings can still be loaded and the failure comes from the
  // write alone.
  ASSERT_EQ(chmod(file_.HostPath().c_str(), 0444), 0);
  ModemSettings settings = ReadModemSettings(file_.path());
  settings.port = 4;
  settings.dialTimeout = "10";
  EXPECT_FALSE(WriteModemSettings(file_.path(), settings));
  // Two fields were changed, so a write that stored one key before failing would show up in this
  // comparison of the whole text.
  EXPECT_EQ(file_.Read(), stored);
  EXPECT_EQ(ReadModemSettings(file_.path()).port, 1);
}

TEST_F(ModemSettingsValueTest, TimeoutTextsTheDialogStores) {
  const struct {
    const char* text;
    bool stored;
  } cases[] = {{"", true},     {"0", true},    {"50", true},         {" 20 ", true},
               {"abc", false}, {"-3", false},  {"10s", false},       {"1 0", false},
               {"+5", false},  {"5.5", false}, {"99999999999", true}};
  // The rule concerns form, not range: blanks around the digits pass but not between them, a sign
  // fails even in "+5", and 99999999999 passes although it exceeds 32 bits. Empty text passes too.
  for (const auto& c : cases) EXPECT_EQ(IsSecondsText(c.text), c.stored) << '"' << c.text << '"';
}

}  // namespace
}  // namespace zelp
