// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/helpchannel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "fakechannelviewer.h"
#include "helpsandbox.h"

namespace zelp {
namespace {

using testing::FakeChannelViewer;
using testing::HelpSandbox;

// Checks how a help file's path maps to a channel socket and what SendHelpRequest reports for a
// missing, answering or silent viewer. FakeChannelViewer plays the viewer on a thread, and both
// sides find the socket through HelpChannelPath. The HelpSandbox therefore has to exist before a
// channel path is worked out.
TEST(HelpChannel, OneChannelPerFileInThePrivateRuntimeDirectory) {
  HelpSandbox box;
  std::string a = HelpChannelPath("/x/ZELPDIAL.HLP");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(a.rfind(box.RunDir() + "/zelphelp-", 0), 0u) << a;
  EXPECT_EQ(a, HelpChannelPath("/x/ZELPDIAL.HLP"));
  EXPECT_NE(a, HelpChannelPath("/x/ZELPNEWS.HLP"));
}

TEST(HelpChannel, AnOpenRuntimeDirectoryIsNotUsed) {
  HelpSandbox box;
  ::chmod(box.RunDir().c_str(), 0777);
  std::string dir = HelpChannelDirectory();
  EXPECT_NE(dir, box.RunDir());
  EXPECT_EQ(dir, "/tmp/zelphelp-" + std::to_string(::getuid()));
  struct stat st {};
  ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
  // No permission bit may be set for group or others.
  EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST(HelpChannel, CanonicalPathFollowsLinksAndMakesAbsolute) {
  HelpSandbox box;
  HelpSandbox::WriteFile(box.ProgramDir() + "/ZELPDIAL.HLP", "x");
  std::filesystem::create_symlink(box.ProgramDir() + "/ZELPDIAL.HLP", box.Root() + "/link.hlp");
  EXPECT_EQ(CanonicalHelpPath(box.Root() + "/link.hlp"),
            CanonicalHelpPath(box.ProgramDir() + "/ZELPDIAL.HLP"));
  // A file that does not exist still gets a path: an absolute one comes back as given, and a
  // relative one is made absolute.
  EXPECT_EQ(CanonicalHelpPath("/no/such/file.hlp"), "/no/such/file.hlp");
  EXPECT_EQ(CanonicalHelpPath("rel.hlp").front(), '/');
}

TEST(HelpChannel, NothingListeningMeansNoViewer) {
  HelpSandbox box;
  EXPECT_EQ(SendHelpRequest("/x/ZELPDIAL.HLP", {}), HelpDelivery::NoViewer);
  // A socket left behind by a viewer that crashed is no viewer either.
  { FakeChannelViewer gone("/x/ZELPDIAL.HLP", true); }
  // The fake's destructor closes its listener without unlinking the path, so the socket file is
  // still there.
  EXPECT_EQ(SendHelpRequest("/x/ZELPDIAL.HLP", {}), HelpDelivery::NoViewer);
}

TEST(HelpChannel, ARunningViewerGetsTheRequestAndAnswers) {
  HelpSandbox box;
  FakeChannelViewer viewer("/x/ZELPDIAL.HLP", true);
  ASSERT_TRUE(viewer.ok());
  HelpRequest r{HelpAction::Context, 2020, ""};
  EXPECT_EQ(SendHelpRequest("/x/ZELPDIAL.HLP", r), HelpDelivery::Delivered);
  // The fake stores the request before it sends its answer, so the text is complete once the
  // sender reports Delivered.
  EXPECT_EQ(viewer.received(), EncodeHelpMessage(r));
}

TEST(HelpChannel, ASilentViewerIsAFailedHandOver) {
  HelpSandbox box;
  FakeChannelViewer viewer("/x/ZELPDIAL.HLP", false);
  ASSERT_TRUE(viewer.ok());
  EXPECT_EQ(SendHelpRequest("/x/ZELPDIAL.HLP", {}, 50), HelpDelivery::Failed);
}

}  // namespace
}  // namespace zelp
