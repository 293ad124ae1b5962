// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/inirecords.h"

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "temp_settings_file.h"

namespace zelp {
namespace {

// Exercises the typed settings records, which tie one key of an INI file to a value that is read
// at the first Get and written by Set. The fixture goes around the records with the profile
// functions: SetValue plants raw text in the file and Stored reads it back, so reading and writing
// are each checked on their own. A record that has read its value no longer sees changes in the
// file, which is why the table tests build a new record for each case.
class MIniRecordTest : public ::testing::Test {
 protected:
  void SetValue(const char* key, const char* value) {
    WritePrivateProfileString("Test", key, value, file.path().GetText());
  }
  std::string Stored(const char* key) {
    char buffer[300] = {};
    // The default text tells a key that is absent from one stored with an empty value.
    GetPrivateProfileString("Test", key, "<missing>", buffer, sizeof buffer, file.path().GetText());
    return buffer;
  }

  testing::TempSettingsFile file;
};

TEST_F(MIniRecordTest, MissingFileGivesTheDefault) {
  MIniInt number(file.path(), "Test", "Count", 42);
  // Constructing a record does not touch the file; the first Get loads it, even when only the
  // default comes of it.
  EXPECT_FALSE(number.IsLoaded());
  EXPECT_EQ(number.Get(), 42);
  EXPECT_TRUE(number.IsLoaded());
  MIniString text(file.path(), "Test", "Name", "none");
  EXPECT_EQ(text.Get(), "none");
  EXPECT_EQ(text.GetLength(), 4);
}

TEST_F(MIniRecordTest, ReadsOnceAndKeepsTheValue) {
  SetValue("Count", "7");
  MIniInt number(file.path(), "Test", "Count", 0);
  EXPECT_EQ(number.Get(), 7);
  SetValue("Count", "8");
  EXPECT_EQ(number.Get(), 7);
  EXPECT_EQ(MIniInt(file.path(), "Test", "Count", 0).Get(), 8);  // a new record reads again
}

TEST_F(MIniRecordTest, SetWritesTheKeyAtOnce) {
  MIniInt number(file.path(), "Test", "Count", 0);
  EXPECT_TRUE(number.Set(-12));
  EXPECT_EQ(Stored("Count"), "-12");
  EXPECT_TRUE(number.IsLoaded());
  MIniLong big(file.path(), "Test", "Big", 0);
  EXPECT_TRUE(big.Set(2000000000));
  EXPECT_EQ(Stored("Big"), "2000000000");
  MIniString text(file.path(), "Test", "Name", "");
  EXPECT_TRUE(text.Set("Smith, John"));
  EXPECT_EQ(Stored("Name"), "Smith, John");
  // The record is looked up as "test" and "NAME" although it was written as "Test" and "Name".
  EXPECT_EQ(MIniString(file.path(), "test", "NAME").Get(), "Smith, John");
}

TEST_F(MIniRecordTest, SectionAndKeyMatchWithoutRegardToCase) {
  file.Write("[test]\ncount=5\n");
  EXPECT_EQ(MIniInt(file.path(), "TEST", "Count", 0).Get(), 5);
}

TEST_F(MIniRecordTest, IntIsHeldToSixteenBits) {
  SetValue("Count", "40000");
  // Values outside the range stop at its end and do not wrap: 40000 gives 32767, where wrapping
  // would give -25536.
  EXPECT_EQ(MIniInt(file.path(), "Test", "Count", 0).Get(), 32767);
  SetValue("Count", "-40000");
  EXPECT_EQ(MIniInt(file.path(), "Test", "Count", 0).Get(), -32768);
}

TEST_F(MIniRecordTest, BoolReadsTheFirstLetters) {
  // A leading Y, T or 1 means true in either case, and so does O when N follows: "ONE" is true,
  // "O" and "off" are not. Only the start counts, so "Nyes" is false.
  const struct {
    const char* stored;
    bool expected;
  } cases[] = {{"yes", true}, {"True", true}, {"on", true},   {"1", true},  {"ONE", true},
               {"Y", true},   {"No", false},  {"off", false}, {"0", false}, {"2", false},
               {"", false},   {"O", false},   {"Nyes", false}};
  for (const auto& c : cases) {
    SetValue("Flag", c.stored);
    // The default is the opposite of the expected value, so a record that fell back to it would
    // fail, also for the empty value.
    EXPECT_EQ(MIniBool(file.path(), "Test", "Flag", !c.expected).Get(), c.expected) << c.stored;
  }
}

TEST_F(MIniRecordTest, BoolMissingKeyGivesTheDefault) {
  EXPECT_TRUE(MIniBool(file.path(), "Test", "Flag", true).Get());
  EXPECT_FALSE(MIniBool(file.path(), "Test", "Flag", false).Get());
}

TEST_F(MIniRecordTest, BoolIsWrittenAsYesOrNo) {
  MIniBool flag(file.path(), "Test", "Flag", false);
  EXPECT_TRUE(flag.Set(true));
  EXPECT_EQ(Stored("Flag"), "Yes");
  EXPECT_TRUE(flag.Set(false));
  EXPECT_EQ(Stored("Flag"), "No");
  EXPECT_FALSE(flag.Get());
}

TEST_F(MIniRecordTest, LongReadsTheLeadingNumber) {
  const struct {
    const char* stored;
    int32_t expected;
  } cases[] = {{"123abc", 123},
               {"abc", 0},
               {"-45", -45},
               {"  7", 7},
               {"", 0},
               {"2147483647", 2147483647},
               {"99999999999", INT32_MAX},
               {"-99999999999", INT32_MIN}};
  for (const auto& c : cases) {
    SetValue("Big", c.stored);
    // The default 5 appears in no expectation: a key that is present but holds no number reads as
    // 0, and only a missing key gives the default.
    EXPECT_EQ(MIniLong(file.path(), "Test", "Big", 5).Get(), c.expected) << c.stored;
  }
  EXPECT_EQ(MIniLong(file.path(), "Test", "Missing", -70000).Get(), -70000);
}

TEST_F(MIniRecordTest, StringValuesAreCutTo254Characters) {
  SetValue("Name", std::string(300, 'n').c_str());
  MIniString text(file.path(), "Test", "Name");
  EXPECT_EQ(text.GetLength(), 254);
}

TEST_F(MIniRecordTest, UnwritableFileSaysSoAndTheRecordKeepsTheValue) {
  const MString path("Q:\\NO\\SUCH\\DRIVE.INI");
  MIniInt number(path, "Test", "Count", 3);
  EXPECT_FALSE(number.Set(4));
  // Set keeps the new value in the record even when the write fails, so its result is the only
  // sign that nothing was stored; a new record gets the default 3 again.
  EXPECT_EQ(number.Get(), 4);
  EXPECT_EQ(MIniInt(path, "Test", "Count", 3).Get(), 3);
}

}  // namespace
}  // namespace zelp
