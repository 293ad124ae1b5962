// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/detachedprocess.h"

#include <gtest/gtest.h>

#include "helpsandbox.h"

namespace zelp {
namespace {

using testing::HelpSandbox;

// Checks StartDetachedProcess by its effects: the arguments a started program records in a file,
// and the status returned when the program cannot be run. Each test works in its own HelpSandbox.
TEST(DetachedProcess, ArgumentsArriveUnchangedWithoutAShell) {
  HelpSandbox box;
  std::string record = box.Root() + "/args";
  HelpSandbox::WriteRecordingViewer(box.Root() + "/viewer", record);
  // A shell would split the second argument at its spaces and run the touch, and could lose the
  // empty third one.
  const std::vector<std::string> args = {"--partial-key",
                                         "a b; $(touch " + box.Root() + "/pwned) 'x' \"y\"", "",
                                         "--", "/p/ZELP NEWS.HLP"};
  ASSERT_TRUE(StartDetachedProcess(box.Root() + "/viewer", args).Ok());
  std::string want;
  for (const std::string& a : args) want += a + "\n";
  EXPECT_EQ(HelpSandbox::AwaitFile(record), want);
  EXPECT_FALSE(std::filesystem::exists(box.Root() + "/pwned"));
}

TEST(DetachedProcess, AProgramThatCannotRunIsReported) {
  HelpSandbox box;
  HelpSandbox::WriteFile(box.Root() + "/notexec", "#!/bin/sh\n", false);
  EXPECT_FALSE(StartDetachedProcess(box.Root() + "/missing", {}).Ok());
  EXPECT_FALSE(StartDetachedProcess(box.Root() + "/notexec", {}).Ok());
  // The sandbox root is a directory, which exists but cannot be executed.
  EXPECT_FALSE(StartDetachedProcess(box.Root(), {}).Ok());
}

}  // namespace
}  // namespace zelp
