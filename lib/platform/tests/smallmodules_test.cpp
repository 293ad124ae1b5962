// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dospath.h"
#include "platform/hostpath.h"
#include "platform/metrics.h"
#include "platform/module.h"
#include "platform/stringtable.h"
#include "platform/testing/temproot.h"

namespace zelp {
namespace {

// Checks string tables, the program's own file name, the directories in PATH and the system
// metrics. String tables, the module name override, the metrics provider and the environment
// belong to the whole process, so a test that sets an override, a provider or PATH puts it back at
// its end. Registered tables stay, which is why the string tests register what they need
// themselves.
constexpr StringResource kFirst[] = {{256, "ZELP Dialer"}, {257, "ZELPDIAL.INI"}};
constexpr StringResource kSecond[] = {{257, "OTHER.INI"}};

TEST(StringTableTest, LoadStringCopiesAndCutsLikeWindows) {
  RegisterStringTable(kFirst);
  char buffer[8];
  // Of "ZELP Dialer" seven characters fit beside the NUL, and the count is of what was copied, not
  // of the full text.
  EXPECT_EQ(LoadString(256, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "ZELP Di");
  EXPECT_EQ(LoadString(256, buffer, 1), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(LoadString(9999, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  // The number is not cut to 16 bits, or 65792 would find string 256.
  EXPECT_EQ(LoadString(256 + 65536, buffer, sizeof buffer), 0);
}

TEST(StringTableTest, LaterTableOverridesEarlier) {
  RegisterStringTable(kFirst);
  RegisterStringTable(kSecond);
  char buffer[32];
  EXPECT_EQ(LoadString(257, buffer, sizeof buffer), 9);
  EXPECT_STREQ(buffer, "OTHER.INI");
  // The later table has no 256, so the search goes on to the earlier one, whose text has 11
  // characters.
  EXPECT_EQ(LoadString(256, buffer, sizeof buffer), 11);
}

TEST(ModuleTest, ModuleFileIsTheRunningProgramInDosForm) {
  testing::TempRoot root;
  char host[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", host, sizeof host);
  ASSERT_GT(n, 0);
  std::string dos = GetModuleFileName();
  // readlink adds no NUL, so the length has to come from n.
  EXPECT_EQ(DosToHostPath(dos), std::string(host, size_t(n)));
  EXPECT_EQ(dos.substr(0, 3), "Z:\\");
}

// A program whose file was replaced while it runs (a package upgrade) keeps its name: the kernel
// then adds " (deleted)" to /proc/self/exe, and the help file and what lies beside the program
// are found by that name. The copy of this test that runs below removes its own file first.
TEST(ModuleTest, AProgramWhoseFileWasReplacedKeepsItsName) {
  // This branch runs in the copy started below. It removes its own file before asking for the
  // name, so the kernel's link already carries the addition.
  if (const char* own = std::getenv("ZELP_MODULE_TEST_OWN_FILE")) {
    ASSERT_EQ(unlink(own), 0);
    EXPECT_EQ(DosToHostPath(GetModuleFileName()), own);
    return;
  }
  testing::TempRoot root;
  char host[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", host, sizeof host);
  ASSERT_GT(n, 0);
  const std::string copy = root.path() + "/moduletest";
  std::filesystem::copy_file(std::string(host, size_t(n)), copy);
  const std::string command = "ZELP_MODULE_TEST_OWN_FILE='" + copy + "' '" + copy +
                              "' --gtest_filter=ModuleTest.AProgramWhoseFileWasReplacedKeepsItsName"
                              " >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << "the copy named itself otherwise";
}

TEST(ModuleTest, OverrideNamesAnotherFileUntilCleared) {
  OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
  EXPECT_EQ(GetModuleFileName(), "C:\\ZELP\\ZELPDIAL.EXE");
  OverrideModuleFileName("");
  EXPECT_NE(GetModuleFileName(), "C:\\ZELP\\ZELPDIAL.EXE");
}

TEST(ModuleTest, DirectoryIsTheProgramFilesDirectory) {
  OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
  EXPECT_EQ(GetModuleDirectory(), "C:\\ZELP");
  OverrideModuleFileName("");
}

TEST(HostPathTest, OnlyAbsoluteEntriesCountAndNoPathIsTheSystemDefault) {
  const char* saved = getenv("PATH");
  // Copied because setenv may make the pointer from getenv invalid.
  const std::string kept = saved ? saved : "";
  // Empty entries, "." and relative ones drop out, and the order of the rest is kept.
  setenv("PATH", "/opt/zelp/bin::relative/bin:.:/usr/bin:", 1);
  EXPECT_EQ(HostPathDirectories(), (std::vector<std::string>{"/opt/zelp/bin", "/usr/bin"}));
  unsetenv("PATH");
  EXPECT_EQ(HostPathDirectories(),
            (std::vector<std::string>{"/usr/local/bin", "/usr/bin", "/bin"}));
  if (saved) setenv("PATH", kept.c_str(), 1);
}

TEST(MetricsTest, VgaValuesWithoutProvider) {
  struct Case {
    int index;
    int value;
  } cases[] = {
      {SM_CXSCREEN, 640}, {SM_CYSCREEN, 480}, {SM_CXVSCROLL, 17}, {SM_CYCAPTION, 20}, {999, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

TEST(MetricsTest, ProviderAnswersUntilRemoved) {
  SetSystemMetricsProvider([](int index) { return index == SM_CXSCREEN ? 1920 : 7; });
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  SetSystemMetricsProvider(nullptr);
  // Without the provider the built-in value 640 is back.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
}

}  // namespace
}  // namespace zelp
