// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/intlseed.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "caltime/format.h"
#include "freshroot.h"
#include "platform/profile.h"
#include "platform/testing/rewritecounter.h"

namespace zelp {
namespace {

using Seed = std::vector<IntlSeedValue>;

struct LocaleCase {
  const char* name;
  // Filled by position: date format, time format, 12-hour time format, then the morning and
  // afternoon designators.
  LocaleTimeFormats formats;
  // The vectors are compared whole, so the order of the keys counts, and a key left out here must
  // be missing from the result too.
  Seed seed;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class IntlSeedFromLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(IntlSeedFromLocaleTest, GivesTheIntlKeysOfTheLocale) {
  EXPECT_EQ(IntlSeedFromLocale(GetParam().formats), GetParam().seed);
}

// iDate is 0 for month first, 1 for day first and 2 for year first. Designators are seeded just
// for a 12-hour clock, so en_GB has am and pm but no s1159; one that is too long gives way to PM.
// Date and time are judged apart: UnknownConversion loses its date keys and keeps its time.
// TooLongForTheLibrary would need a pattern of 16 characters where 15 fit. Later tests take en_US
// as entry 0 and de_DE as entry 1, so new rows belong after those.
const LocaleCase kLocales[] = {
    {"en_US",
     {"%m/%d/%Y", "%r", "%I:%M:%S %p", "AM", "PM"},
     {{"iDate", "0"},
      {"sDate", "/"},
      {"sShortDate", "MM/dd/yyyy"},
      {"sLongDate", "dddd, MMMM d, yyyy"},
      {"iTime", "0"},
      {"iTLZero", "1"},
      {"sTime", ":"},
      {"s1159", "AM"},
      {"s2359", "PM"}}},
    {"de_DE",
     {"%d.%m.%Y", "%T", "", "", ""},
     {{"iDate", "1"},
      {"sDate", "."},
      {"sShortDate", "dd.MM.yyyy"},
      {"sLongDate", "dddd, d. MMMM yyyy"},
      {"iTime", "1"},
      {"iTLZero", "1"},
      {"sTime", ":"}}},
    {"en_GB",
     {"%d/%m/%y", "%T", "%l:%M:%S %P %Z", "am", "pm"},
     {{"iDate", "1"},
      {"sDate", "/"},
      {"sShortDate", "dd/MM/yy"},
      {"sLongDate", "dddd, d MMMM yyyy"},
      {"iTime", "1"},
      {"iTLZero", "1"},
      {"sTime", ":"}}},
    {"sv_SE",
     {"%Y-%m-%d", "%H:%M:%S", "", "", ""},
     {{"iDate", "2"},
      {"sDate", "-"},
      {"sShortDate", "yyyy-MM-dd"},
      {"sLongDate", "dddd, yyyy MMMM d"},
      {"iTime", "1"},
      {"iTLZero", "1"},
      {"sTime", ":"}}},
    {"fi_FI",
     {"%d.%m.%Y", "%H.%M.%S", "", "", ""},
     {{"iDate", "1"},
      {"sDate", "."},
      {"sShortDate", "dd.MM.yyyy"},
      {"sLongDate", "dddd, d. MMMM yyyy"},
      {"iTime", "1"},
      {"iTLZero", "1"},
      {"sTime", "."}}},
    {"ja_JP",  // text outside ASCII: the date keeps its defaults, as does the separator
     {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", "%H\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92",
      "%p%I\xE6\x99\x82", "\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C"},
     {{"iTime", "1"}, {"iTLZero", "1"}}},
    {"UnpaddedTwelveHour",
     {"%-m/%-d/%y", "%l:%M %p", "", "a.m.", "a_very_long_designator"},
     {{"iDate", "0"},
      {"sDate", "/"},
      {"sShortDate", "M/d/yy"},
      {"sLongDate", "dddd, MMMM d, yyyy"},
      {"iTime", "0"},
      {"iTLZero", "0"},
      {"sTime", ":"},
      {"s1159", "a.m."},
      {"s2359", "PM"}}},
    {"CompositeDate",
     {"%D", "%R", "", "", ""},
     {{"iDate", "0"},
      {"sDate", "/"},
      {"sShortDate", "MM/dd/yy"},
      {"sLongDate", "dddd, MMMM d, yyyy"},
      {"iTime", "1"},
      {"iTLZero", "1"},
      {"sTime", ":"}}},
    {"LettersAreQuoted",
     {"%e-%b-%Y g", "%k:%M", "", "", ""},
     {{"iDate", "1"},
      {"sDate", "-"},
      {"sShortDate", "d-MMM-yyyy' g'"},
      {"sLongDate", "dddd, d MMMM yyyy"},
      {"iTime", "1"},
      {"iTLZero", "0"},
      {"sTime", ":"}}},
    {"UnknownConversion",
     {"%C%y/%m/%d", "%OH:%M", "", "", ""},
     {{"iTime", "1"}, {"iTLZero", "1"}, {"sTime", ":"}}},
    {"TooLongForTheLibrary", {"%A, %d %B %Y", "", "", "", ""}, {}},
    {"NoFieldsAtAll", {"", "", "", "", ""}, {}},
};

// GoogleTest accepts letters, digits and underscores in these names and needs them unique, which
// binds the name field of a new row.
INSTANTIATE_TEST_SUITE_P(Locales, IntlSeedFromLocaleTest, ::testing::ValuesIn(kLocales),
                         [](const auto& info) { return std::string(info.param.name); });

class SeedIntlSettingsTest : public FreshRootTest {
 protected:
  std::string Intl(const char* key) {
    char value[64];
    // The default text tells a missing key from one stored with an empty value.
    GetProfileString("intl", key, "<none>", value, sizeof value);
    return value;
  }
};

TEST_F(SeedIntlSettingsTest, NewRootGetsTheLocalesSettings) {
  ASSERT_TRUE(SeedIntlSettings(kLocales[1].formats));
  EXPECT_EQ(Intl("sShortDate"), "dd.MM.yyyy");
  EXPECT_EQ(Intl("iTime"), "1");
  char out[64];
  Format(AbsTime(), out, sizeof out, "%D %T");
  EXPECT_STREQ(out, "03.01.1994 15:07");
  Format(AbsTime(), out, sizeof out, "%lD");
  // The seed changes order and punctuation; weekday and month names stay English.
  EXPECT_STREQ(out, "Monday, 3. January 1994");
}

TEST_F(SeedIntlSettingsTest, SeedingWritesWinIniOnce) {
  // Gives the counter an existing WIN.INI to watch, and comes before it so that this write is not
  // counted.
  ASSERT_TRUE(WriteProfileString("windows", "Beep", "yes"));
  zelp::testing::RewriteCounter rewrites(ResolveProfilePath("WIN.INI"));
  ASSERT_TRUE(rewrites.Ok());
  ASSERT_TRUE(SeedIntlSettings(kLocales[1].formats));
  // Seven keys go in with a single rewrite of the file, not one per key.
  EXPECT_EQ(rewrites.Take(), 1);
  EXPECT_EQ(Intl("iTime"), "1");
}

TEST_F(SeedIntlSettingsTest, PresentIntlSectionIsNeverOverwritten) {
  SetIntl("sShortDate", "yy/MM/dd");
  // The section as a whole decides: one stored key is enough to block the seeding, and iTime is
  // not filled in beside it.
  EXPECT_FALSE(SeedIntlSettings(kLocales[1].formats));
  EXPECT_EQ(Intl("sShortDate"), "yy/MM/dd");
  EXPECT_EQ(Intl("iTime"), "<none>");
}

TEST_F(SeedIntlSettingsTest, EmptyIntlSectionInAnyCaseCountsAsPresent) {
  // Written raw because the section has no key. Its header alone, in another case, must stop the
  // seeding.
  WriteWinIni("[windows]\r\nBeep=yes\r\n[INTL]\r\n[fonts]\r\n");
  EXPECT_TRUE(IntlSectionPresent());
  EXPECT_FALSE(SeedIntlSettings(kLocales[0].formats));
  EXPECT_EQ(Intl("sShortDate"), "<none>");
}

TEST_F(SeedIntlSettingsTest, OtherSectionsAreKeptWhenSeeding) {
  ASSERT_TRUE(WriteProfileString("windows", "Beep", "yes"));
  EXPECT_FALSE(IntlSectionPresent());
  ASSERT_TRUE(SeedIntlSettings(kLocales[0].formats));
  char beep[8];
  GetProfileString("windows", "Beep", "", beep, sizeof beep);
  EXPECT_STREQ(beep, "yes");
  EXPECT_EQ(Intl("sShortDate"), "MM/dd/yyyy");
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
 public:
  LocaleEnvironment(const char* all, const char* time, const char* lang) {
    // The values are copied before the first Set, since setenv may invalidate what getenv
    // returned. The \x01 text marks a variable that was unset, which differs from one set to an
    // empty string.
    for (const char* name : kNames) saved_.emplace_back(getenv(name) ? getenv(name) : "\x01");
    Set("LC_ALL", all);
    Set("LC_TIME", time);
    Set("LANG", lang);
  }
  ~LocaleEnvironment() {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      Set(kNames[i], saved_[i] == "\x01" ? nullptr : saved_[i].c_str());
    }
  }

 private:
  static void Set(const char* name, const char* value) {
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_TIME", "LANG"};
  std::vector<std::string> saved_;
};

// LC_ALL outranks LC_TIME, which outranks LANG, and an empty variable is passed over: POSIX in
// LC_TIME wins over de_DE in LANG, and the empty LC_ALL leaves the choice to C.UTF-8. A locale
// that is not installed seeds nothing either.
TEST_F(SeedIntlSettingsTest, PlainCLocaleSeedsNothing) {
  struct {
    const char *all, *time, *lang;
  } cases[] = {{"C", nullptr, nullptr},
               {nullptr, "POSIX", "de_DE.UTF-8"},
               {"", "C.UTF-8", nullptr},
               {nullptr, nullptr, nullptr},
               {"xx_NOWHERE.UTF-8", nullptr, nullptr}};
  for (const auto& c : cases) {
    LocaleEnvironment env(c.all, c.time, c.lang);
    EXPECT_FALSE(UserLocaleTimeFormats().has_value());
    EXPECT_FALSE(SeedIntlSettingsFromLocale());
  }
  EXPECT_FALSE(IntlSectionPresent());
}

// A locale compiled for this test (only its LC_TIME, copied from en_US), found through LOCPATH.
TEST_F(SeedIntlSettingsTest, InstalledLocaleSeedsWinIniAtStartUp) {
  std::filesystem::path dir = std::filesystem::path(root_->path()) / "locales";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the source is on disk before
  // localedef runs.
  std::ofstream(dir / "source") << "LC_TIME\ncopy \"en_US\"\nEND LC_TIME\n";
  // The source defines a single category, which draws warnings; -c makes localedef write its
  // output despite them.
  std::string command = "localedef -c -i '" + (dir / "source").string() + "' -f UTF-8 '" +
                        (dir / "zz_ZZ.UTF-8").string() + "' >/dev/null 2>&1";
  // The exit status is not used; the check for the compiled file decides between going on and
  // skipping.
  std::system(command.c_str());
  if (!std::filesystem::exists(dir / "zz_ZZ.UTF-8" / "LC_TIME")) {
    GTEST_SKIP() << "localedef or the en_US locale source is not installed";
  }
  setenv("LOCPATH", dir.c_str(), 1);
  LocaleEnvironment env(nullptr, "zz_ZZ.UTF-8", "C");
  std::optional<LocaleTimeFormats> formats = UserLocaleTimeFormats();
  // Unset before the assertion, whose failure would return and leave LOCPATH set for later tests.
  unsetenv("LOCPATH");
  ASSERT_TRUE(formats.has_value());
  EXPECT_EQ(formats->dateFormat, "%m/%d/%Y");
  EXPECT_EQ(formats->timeFormat, "%r");
  // The seeding looks the locale up afresh, so it needs the path again.
  setenv("LOCPATH", dir.c_str(), 1);
  EXPECT_TRUE(SeedIntlSettingsFromLocale());
  unsetenv("LOCPATH");
  EXPECT_EQ(Intl("sShortDate"), "MM/dd/yyyy");
  EXPECT_EQ(Intl("s1159"), "AM");
}

}  // namespace
}  // namespace zelp
