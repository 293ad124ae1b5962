// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The install script: numbered lists, byte counts, a missing script.
#include "installer/engine/installscript.h"

#include "installer/engine/tests/installer_fixture.h"

namespace zelp::installer::testing {
namespace {

// Checks how the install script is read: numbered lists, single values cut to a size, and byte
// counts. Script() puts the text in place and the reads go through ctx_.script, so a test can
// replace the script and read again, as the damaged-script test does. ParseByteCount takes plain
// text and is checked without the fixture.
class InstallScriptTest : public InstallerTest {};

TEST_F(InstallScriptTest, NumberedListStopsAtTheFirstGap) {
  // Key 3 is absent, so reading ends after b.dll and key 4 is not reached. The section is asked
  // for in capitals to show that its case does not matter.
  Script("[required]\n1=a.dll\n2=b.dll\n4=d.dll\n");
  EXPECT_EQ(ctx_.script.ReadNumberedList("REQUIRED"), (std::vector<std::string>{"a.dll", "b.dll"}));
}

TEST_F(InstallScriptTest, EmptyFirstValueGivesAnEmptyList) {
  Script("[1I]\n1=\n2=zelpdial.exe\n");
  EXPECT_TRUE(ctx_.script.ReadNumberedList("1I").empty());
}

TEST_F(InstallScriptTest, MissingOrDamagedScriptReadsAsEmpty) {
  EXPECT_FALSE(ctx_.script.Exists());
  EXPECT_TRUE(ctx_.script.ReadNumberedList("required").empty());
  // The length is given because the text starts with a NUL byte, where a plain C string would end.
  Script(std::string("\x00\xff[required\n1=\n=x\n\x1a", 18));
  EXPECT_TRUE(ctx_.script.Exists());
  EXPECT_TRUE(ctx_.script.ReadNumberedList("required").empty());
  EXPECT_EQ(ctx_.script.Int("network", "enduser"), 0);
}

TEST_F(InstallScriptTest, ValuesAreCutToTheirBuffers) {
  Script("[share]\ninstall=yes\n[install]\npath=" + std::string(300, 'X') + "\n");
  // A size of 2 leaves room for one character and the closing NUL, so "yes" reads as "y"; without
  // a size, 300 characters come back as 259.
  EXPECT_EQ(ctx_.script.String("share", "install", "N", 2), "y");
  EXPECT_EQ(ctx_.script.String("install", "path").size(), 259u);
}

TEST(ByteCount, ParsesLikeTheScriptReader) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Blanks and one sign may lead, and parsing stops at the first character that is no digit.
  // Values out of range stop at the int32_t limits instead of wrapping.
  constexpr Case kCases[] = {{"1024", 1024},
                             {" \t+12kB", 12},
                             {"-5", -5},
                             {"abc", 0},
                             {"", 0},
                             {"+", 0},
                             {"99999999999", INT32_MAX},
                             {"-99999999999", INT32_MIN},
                             {" 7 8", 7}};
  for (const Case& c : kCases) EXPECT_EQ(ParseByteCount(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace zelp::installer::testing
