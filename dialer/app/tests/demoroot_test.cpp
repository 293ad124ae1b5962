// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// scripts/demo-root, the demo ZELP root scripts/run starts the dialer on: run into a temporary
// directory and read back through the program's own paths, the settings, the phone list and the
// port map, without starting the program.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "dialer/app/phonelistfile.h"
#include "dialer/modem/modemsettings.h"
#include "platform/comm/portmap.h"
#include "platform/comm/simmodem.h"
#include "platform/dospath.h"
#include "platform/profile.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"
#include "resources/zelpdial/dialerresources.h"

namespace zelp {
namespace {

namespace fs = std::filesystem;

// Runs a script through the shell and checks the directory tree it leaves, first as plain files on
// the host and then through the functions that read DOS paths. Prepare() runs the script and hands
// back its exit status and standard output; UseDemoRoot() then makes the new tree the drive root,
// which has to happen before a test reads a path under C:\ZELP. Each test works in a scratch
// directory of its own, but ZELP_ROOT belongs to the whole process, so TearDown() puts it back.
struct ScriptRun {
  int status = -1;
  std::string output;
};

class DemoRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() writes the final name over the X's, so this has to be a writable array and not a
    // pointer to the literal.
    char pattern[] = "/tmp/zelp-demoroot-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch_ = pattern;
    root_ = scratch_ / "demo";
    bin_ = fs::path(ZELPDIAL_PATH).parent_path();
    // The value is copied because a later setenv() may invalidate the pointer; hadRoot_ tells an
    // unset variable from an empty one.
    const char* old = getenv("ZELP_ROOT");
    hadRoot_ = old != nullptr;
    savedRoot_ = old ? old : "";
    RegisterDialerResources();
  }
  void TearDown() override {
    if (hadRoot_) setenv("ZELP_ROOT", savedRoot_.c_str(), 1);
    else unsetenv("ZELP_ROOT");
    ResetDriveTree();
    fs::remove_all(scratch_);
  }

  ScriptRun Prepare(const std::string& options = "") const {
    // The options stay outside the quotes so that an empty string adds no argument, while the
    // quoted paths may contain blanks.
    std::string command = std::string("'") + ZELP_SOURCE_DIR + "/scripts/demo-root' " + options +
                          " '" + root_.string() + "' '" + bin_.string() + "' 2>/dev/null";
    ScriptRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // pclose() returns a wait status, not an exit code: on Linux an exit with 3 arrives as 768 and
    // becomes 3 here. An end by a signal gives -1, which no exit code can equal.
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  void UseDemoRoot() const {
    setenv("ZELP_ROOT", root_.c_str(), 1);
    ResetDriveTree();
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string Setting(const char* key) {
    char buffer[256];
    // The default stands for a missing key, so that it cannot pass for a key with an empty value.
    GetPrivateProfileString("Modem Settings", key, "<none>", buffer, sizeof buffer,
                            "C:\\ZELP\\ZELPDIAL.INI");
    return buffer;
  }

  fs::path scratch_, root_, bin_;
  std::string savedRoot_;
  bool hadRoot_ = false;
};

TEST_F(DemoRootTest, RootHoldsACopyOfTheProgramWhoseDirectoryIsCZelp) {
  ScriptRun run = Prepare();
  ASSERT_EQ(run.status, 0);
  const fs::path program = root_ / "drive_c/ZELP/zelpdial";
  EXPECT_EQ(run.output, program.string() + "\n");
  // status() would follow a link and report its target as a regular file; symlink_status() looks
  // at the entry itself.
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(program))) << "a copy, never a link";
  EXPECT_EQ(fs::file_size(program), fs::file_size(ZELPDIAL_PATH));
  EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(Read(root_ / "drive_c/ZELP/ZELPDIAL.HLP"), Read(bin_ / "ZELPDIAL.HLP"));
  // Help opens in the viewer beside the program; other programs dial through zelpdde.
  for (const char* tool : {"zelphelp", "zelpdde"}) {
    EXPECT_EQ(fs::file_size(root_ / "drive_c/ZELP" / tool), fs::file_size(bin_ / tool)) << tool;
    EXPECT_NE(fs::status(root_ / "drive_c/ZELP" / tool).permissions() & fs::perms::owner_exec,
              fs::perms::none);
  }
  // The phone numbers' plugin: callers are named by their numbers compared as numbers.
  EXPECT_EQ(Read(root_ / "drive_c/ZELP/ZELPPHONE.DLL"), Read(bin_ / "ZELPPHONE.DLL"));
  // The SIP line's plugin, where the build made one: File > Line can then pick a SIP account.
  if (fs::exists(bin_ / "ZELPSIP.DLL")) {
    EXPECT_EQ(Read(root_ / "drive_c/ZELP/ZELPSIP.DLL"), Read(bin_ / "ZELPSIP.DLL"));
  }
  UseDemoRoot();
  EXPECT_EQ(HostToDosPath(program.string()), "C:\\ZELP\\zelpdial");
  EXPECT_FALSE(fs::exists(bin_ / "ZELPDIAL.INI")) << "nothing is written beside the build";
  EXPECT_FALSE(fs::exists(bin_ / "ZELPDIAL.CSV"));
}

TEST_F(DemoRootTest, ModemIsSetUpOnASimulatedCom1ThatIsBusyTwice) {
  ASSERT_EQ(Prepare().status, 0);
  UseDemoRoot();
  EXPECT_TRUE(IsModemConfigured("C:\\ZELP\\ZELPDIAL.INI"));
  EXPECT_EQ(Setting("Port"), "1");
  EXPECT_EQ(Setting("Redial"), "Yes");
  EXPECT_EQ(Setting("RedialPause"), "3");
  EXPECT_EQ(Setting("RedialMaximum"), "3");
  ComMapping com1 = ResolveComPort(1);
  ASSERT_EQ(com1.kind, ComMapping::Kind::Simulator);
  // Busy, busy, no carrier, each within seconds of its dial: the last one came after the
  // modem's 50 s, as late as the dialer's 50 s time-out, and lost the race to it.
  VirtualClock clock;
  // Time moves only when the loop below advances it, so seconds of dialing cost no real waiting.
  // The clock lives on the stack, hence SetClock(nullptr) before the test ends.
  SetClock(&clock);
  SimModem modem;
  std::string problem;
  EXPECT_TRUE(modem.Configure(com1.script, problem)) << problem;
  modem.SetDtr(true);
  // The fourth dial expects the third one's answer again: the last result holds once the busy ones
  // are used up.
  const char* expected[] = {"BUSY", "BUSY", "NO CARRIER", "NO CARRIER"};
  for (const char* result : expected) {
    modem.Receive("ATDT5550101\r");
    modem.DiscardPendingOutput();
    const int64_t dialedAt = clock.MonotonicMs();
    std::string reply;
    while (reply.find(result) == std::string::npos) {
      std::optional<int64_t> due = modem.NextOutputDue();
      if (!due) break;
      // Jumps straight to the next output: due at 3000 with the clock at 1000 advances 2000.
      // Output already overdue advances 0, so the clock never runs backwards. With nothing due the
      // loop breaks off, and a missing result fails the check below instead of hanging.
      clock.Advance(std::max<int64_t>(*due - clock.MonotonicMs(), 0));
      reply += modem.TakeOutput(modem.PendingBytes());
    }
    EXPECT_NE(reply.find(result), std::string::npos) << reply;
    EXPECT_LE(clock.MonotonicMs() - dialedAt, 8000) << result << " came too late for a demo";
    // DialTimeout is in seconds and the clock in milliseconds: a setting of 50 allows less than
    // 50000.
    EXPECT_LT(clock.MonotonicMs() - dialedAt, std::stoi(Setting("DialTimeout")) * 1000);
  }
  SetClock(nullptr);
  EXPECT_EQ(ResolveComPort(2).kind, ComMapping::Kind::None) << "no other port is touched";
}

TEST_F(DemoRootTest, PhoneListHoldsAFewNamesInCrLfLines) {
  ASSERT_EQ(Prepare().status, 0);
  UseDemoRoot();
  std::vector<PhoneListEntry> entries = ReadPhoneList("C:\\ZELP\\ZELPDIAL.CSV");
  ASSERT_GE(entries.size(), 3u);
  // The comma belongs to the name, so this entry also shows that the reader does not split a field
  // there.
  EXPECT_EQ(entries[1].name, "Smith, John");
  EXPECT_EQ(entries[1].number, "555-1234");
  std::string csv = Read(root_ / "drive_c/ZELP/ZELPDIAL.CSV");
  // The first LF must directly follow a CR: in "A\r\n" they are at 2 and 1, and 1 + 1 matches. A
  // file without line ends fails too, because npos + 1 wraps to 0.
  EXPECT_EQ(csv.find('\n'), csv.find("\r\n") + 1);
}

TEST_F(DemoRootTest, RerunKeepsTheUsersChangesAndFreshStartsOver) {
  ASSERT_EQ(Prepare().status, 0);
  const fs::path csv = root_ / "drive_c/ZELP/ZELPDIAL.CSV";
  const std::string original = Read(csv);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // script runs again.
  std::ofstream(csv, std::ios::binary) << "Mine,1\r\n";
  std::ofstream(root_ / "dosdevices/com1", std::ios::binary) << "broken";
  ASSERT_EQ(Prepare().status, 0);
  EXPECT_EQ(Read(csv), "Mine,1\r\n");
  EXPECT_EQ(Read(root_ / "dosdevices/com1").rfind("sim\n", 0), 0u) << "COM1 is refreshed";
  ASSERT_EQ(Prepare("--fresh").status, 0);
  EXPECT_EQ(Read(csv), original);
}

TEST_F(DemoRootTest, DirectoryThatIsNotADemoRootIsLeftAlone) {
  fs::create_directories(root_);
  std::ofstream(root_ / "precious.txt") << "keep";
  // Not even --fresh may clear a directory that the script does not recognize as its own.
  EXPECT_NE(Prepare("--fresh").status, 0);
  EXPECT_EQ(Read(root_ / "precious.txt"), "keep");
  EXPECT_FALSE(fs::exists(root_ / "drive_c"));
}

}  // namespace
}  // namespace zelp
