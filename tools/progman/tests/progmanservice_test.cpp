// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// progman: the service's acknowledgements and idle end on the virtual clock, and the real program
// on a private session bus driven with zelpdde as an installer or a script would.
#include "tools/progman/progmanservice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QProcess>
#include <filesystem>

#include "platform/bus/programbus.h"
#include "platform/progman/xdgprogramgroup.h"
#include "platform/testing/temproot.h"
#include "platform/testing/virtualclock.h"
#include "platform/testing/waitfor.h"
#include "platform/tickclock.h"
#include "privatesessionbus.h"

namespace zelp::progman {
namespace {

// Two tests drive ProgmanService in process, the first through Execute alone and the second
// through its idle timer on a virtual clock; the third starts the built program and talks to it
// through zelpdde. The fixture points the XDG directories at a temporary root, and child processes
// inherit them, so the test can read the menu files the real program writes.
[[maybe_unused]] ::testing::Environment* const kBus =
    ::testing::AddGlobalTestEnvironment(new PrivateSessionBus);

class ProgmanTest : public ::testing::Test {
 protected:
  ProgmanTest() {
    setenv("XDG_CONFIG_HOME", (root_.path() + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_.path() + "/data").c_str(), 1);
    SetClock(&clock_);
  }
  // Runs before the members are destroyed, so the global clock is unset while clock_ still exists.
  ~ProgmanTest() override { SetClock(nullptr); }
  static int Zelpdde(const QStringList& args, QString* out = nullptr) {
    QProcess p;
    p.start(ZELPDDE_PATH, args);
    // -1 lies outside zelpdde's exit codes 0 to 4, so a time-out is not taken for "no such server"
    // and retried.
    if (!p.waitForFinished(15000)) return -1;
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitCode();
  }
  zelp::testing::TempRoot root_;
  VirtualClock clock_;
};

TEST_F(ProgmanTest, ExecuteIsAcknowledgedPositivelyOnlyWhenEveryCommandSucceeded) {
  ProgmanService service(nullptr);
  EXPECT_EQ(service.Execute("[CreateGroup(ZELP)][AddItem(C:\\ZELP\\a.exe, A)]"), kDdeAckPositive);
  // AddItem names no group: it relies on the one left current by the previous Execute. The failing
  // second command does not undo it, hence item 2 below.
  EXPECT_EQ(service.Execute("[AddItem(C:\\ZELP\\b.exe, B)][Frobnicate(1)]"), kDdeAckNegative);
  EXPECT_EQ(service.Execute("[DeleteGroup(ZELP"), kDdeAckNegative);
  EXPECT_TRUE(std::filesystem::exists(XdgProgramGroups::ItemPath("ZELP", 2)));
}

TEST_F(ProgmanTest, EndsAfterAMinuteWithoutAnExecute) {
  ASSERT_TRUE(ProgramBusConnected()) << ProgramBusError();
  int idle = 0;
  ProgmanService service([&] { ++idle; });
  std::string error;
  ASSERT_TRUE(service.Start(&error)) << error;
  clock_.Advance(30000);
  service.Execute("[CreateGroup(ZELP)]");
  clock_.Advance(30000);  // the minute ends with an execute inside it
  EXPECT_EQ(idle, 0);
  // The firing at 60000 found active_ set and just cleared it; this step stops at 119999, one
  // short of the next firing.
  clock_.Advance(59999);
  EXPECT_EQ(idle, 0);
  clock_.Advance(1);
  EXPECT_EQ(idle, 1);
  clock_.Advance(120000);
  EXPECT_EQ(idle, 1) << "told once";
}

TEST_F(ProgmanTest, RealProgramServesProgmanAndASecondCopyEndsAtOnce) {
  QProcess progman;
  progman.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  progman.start(PROGMAN_PATH, {});
  ASSERT_TRUE(progman.waitForStarted());
  QString out;
  int code = -1;
  // Sent again until the program has taken its name (3: no such server).
  ASSERT_TRUE(zelp::testing::WaitFor([&] {
    code = Zelpdde({"execute", "Progman", "Progman", "[DeleteGroup(ZELP Dialer)]",
                    "[CreateGroup(ZELP Dialer)][AddItem(C:\\ZELP\\zelpdial.exe, \"ZELP Dialer\")]"},
                   &out);
    return code != 3;
  })) << "progman never served its name";
  EXPECT_EQ(code, 1) << "the first command deletes a group that does not exist";
  // One status per execute: the negative first one does not stop zelpdde from sending the second.
  EXPECT_EQ(out, "0\n32768\n");
  EXPECT_NE(zelp::testing::ReadHostFile(XdgProgramGroups::ItemPath("ZELP Dialer", 1))
                .find("Name=ZELP Dialer\n"),
            std::string::npos);
  QProcess second;
  second.start(PROGMAN_PATH, {});
  // Ten seconds is well under the idle minute, so an exit here comes from the name being taken,
  // not from idling.
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(progman.state(), QProcess::Running);
  progman.terminate();
  progman.waitForFinished(5000);
}

}  // namespace
}  // namespace zelp::progman
