// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/helpfilesearch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/tempdir.h"

namespace zelp {
namespace {

namespace fs = std::filesystem;

// A viewer directory holding the installed help files, and a working directory of its own.
class HelpFileSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.empty());
    fs::create_directories(root_ + "/viewer");
    fs::create_directories(root_ + "/work");
    Write("viewer/ZELPDIAL.HLP");
    Write("viewer/ZELPNEWS.HLP");
    Write("work/MINE.HLP");
    Write("work/ZELPNEWS.HLP");
    fs::create_directories(root_ + "/viewer/DIR.HLP");
    old_ = fs::current_path();
    fs::current_path(root_ + "/work");
  }
  void TearDown() override { fs::current_path(old_); }
  void Write(const std::string& name) { std::ofstream(root_ + "/" + name) << "<title>x</title>"; }

  testing::TempDir dir_{"zelp-helpsearch"};
  const std::string root_ = dir_.path();
  fs::path old_;
};

TEST_F(HelpFileSearchTest, BareNamesNotInTheWorkingDirectoryAreFoundBesideTheViewer) {
  struct Case {
    std::string given, found;  // found: "@" stands for the test's root
  };
  const Case cases[] = {
      {"ZELPDIAL.HLP", "@/viewer/ZELPDIAL.HLP"},  // the installed file, from anywhere
      {"zelpdial.hlp", "@/viewer/ZELPDIAL.HLP"},  // its case ignored, as DOS names are
      {"ZELPNEWS.HLP", "ZELPNEWS.HLP"},           // one in the working directory comes first
      {"MINE.HLP", "MINE.HLP"},
      {"./ZELPDIAL.HLP", "./ZELPDIAL.HLP"},  // a path is taken as it is given
      {"@/viewer/ZELPNEWS.HLP", "@/viewer/ZELPNEWS.HLP"},
      {"NOWHERE.HLP", "NOWHERE.HLP"},  // the viewer says it cannot find it
      {"DIR.HLP", "DIR.HLP"},          // a directory is no help file
      {"", ""},
  };
  for (const Case& c : cases) {
    auto expand = [&](std::string text) {
      if (!text.empty() && text[0] == '@') text.replace(0, 1, root_);
      return text;
    };
    EXPECT_EQ(FindHelpFile(expand(c.given), root_ + "/viewer"), expand(c.found)) << c.given;
  }
  EXPECT_EQ(FindHelpFile("ZELPDIAL.HLP", ""), "ZELPDIAL.HLP");
}

}  // namespace
}  // namespace zelp
