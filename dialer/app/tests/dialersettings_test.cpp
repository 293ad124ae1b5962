// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Section "ZELP Dialer" through its one home, with none of the dialer's string tables registered:
// each key is read under its own name in that section, a fresh file gives each default, and a
// write lands where the next reader looks.
#include "dialer/app/dialersettings.h"

#include <gtest/gtest.h>

#include "dialer/app/hotkeyvalue.h"
#include "foundation/tests/temp_settings_file.h"

namespace zelp {
namespace {

class DialerSettingsTest : public ::testing::Test {
 protected:
  testing::TempSettingsFile file_;
  DialerSettings settings_{file_.path()};
};

TEST_F(DialerSettingsTest, FreshFileGivesTheDefaults) {
  EXPECT_EQ(settings_.LastNumber().Get(), "");
  EXPECT_EQ(settings_.LastName().Get(), "");
  EXPECT_EQ(settings_.DialHotkey().Get(), static_cast<int32_t>(kDefaultDialHotkeyValue));
  EXPECT_TRUE(settings_.FreeResources().Get());
  EXPECT_FALSE(settings_.WatchCalls().Get());
  EXPECT_EQ(settings_.CallerIdCommand().Get(), "");
  EXPECT_EQ(settings_.CountryCode().Get(), LocaleCountryCode());
}

TEST_F(DialerSettingsTest, EveryKeyIsReadByItsOwnNameInItsSection) {
  file_.Write("[Modem Settings]\r\nWatchCalls=No\r\n[ZELP Dialer]\r\nLastNumber=555-1234\r\n"
              "LastName=Bob\r\nDialHotkey=268566644\r\nFreeResources=No\r\nWatchCalls=Yes\r\n"
              "CallerIdCommand=#CID=1\r\nCountryCode=+44\r\n");
  EXPECT_EQ(settings_.LastNumber().Get(), "555-1234");
  EXPECT_EQ(settings_.LastName().Get(), "Bob");
  EXPECT_EQ(settings_.DialHotkey().Get(), 268566644);
  EXPECT_FALSE(settings_.FreeResources().Get());
  EXPECT_TRUE(settings_.WatchCalls().Get());
  EXPECT_EQ(settings_.CallerIdCommand().Get(), "#CID=1");
  EXPECT_EQ(settings_.CountryCode().Get(), "+44");
}

TEST_F(DialerSettingsTest, AWriteIsWhatTheNextReaderSees) {
  MIniBool watch = settings_.WatchCalls();
  ASSERT_TRUE(watch.Set(true));
  EXPECT_TRUE(DialerSettings(file_.path()).WatchCalls().Get());
  EXPECT_NE(file_.Read().find("[ZELP Dialer]\r\nWatchCalls=Yes\r\n"), std::string::npos)
      << file_.Read();
}

}  // namespace
}  // namespace zelp
