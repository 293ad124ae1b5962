// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// No iaxmodem outlives the test process that started it: one killed outright (SIGKILL, as a
// ctest time-out does) takes its modem with it, and the pid-file sweep of the next start ends a
// leftover only when it really is this user's modem of a test process that has ended.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "dialer/modem/tests/peer/iaxmodempeer.h"
#include "dialer/modem/tests/peer/keptprocess.h"
#include "dialer/modem/tests/peer/peerpidfile.h"
#include "platform/testing/temproot.h"

namespace zelp::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Polls until the process stamped has ended; false when it still runs at the limit.
bool EndsWithin(const ProcessStamp& stamp, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (!Ended(stamp)) {
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// Reads one line from fd, waiting at most limit for all of it.
std::string ReadLine(int fd, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  std::string line;
  char byte = 0;
  while (line.empty() || line.back() != '\n') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    pollfd ready{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0) break;
    if (read(fd, &byte, 1) != 1) break;
    line += byte;
  }
  return line;
}

// A child process that does nothing until it is killed: a live process that is no modem.
class IdleChild {
 public:
  IdleChild() : pid_(fork()) {
    if (pid_ == 0) {
      for (;;) pause();
    }
  }
  ~IdleChild() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_;
};

class StrayIaxModemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!IaxModemPeer::Available(why)) GTEST_SKIP() << why;
    std::filesystem::create_directories(Records());
  }

  std::string Records() const { return root_.path() + "/records"; }

  // A test process that has ended: this process's pid with another start time, as a pid reused.
  static ProcessStamp EndedOwner() {
    ProcessStamp owner = *RunningProcess(getpid());
    ++owner.started;
    return owner;
  }

  TempRoot root_;
};

TEST_F(StrayIaxModemTest, PeerEndsWhenItsTestProcessIsKilled) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const std::string dir = root_.path();
  const pid_t test = fork();
  ASSERT_GE(test, 0);
  if (test == 0) {
    close(report[0]);
    IaxModemPeer peer(dir);
    const PeerRecord& record = peer.Record();
    const std::string line = peer.Running() ? std::to_string(record.peer.pid) + " " +
                                                  std::to_string(record.peer.started) + " " +
                                                  peer.PidFile() + "\n"
                                            : "0 0 " + peer.Problem() + "\n";
    if (write(report[1], line.data(), line.size()) != ssize_t(line.size())) _exit(1);
    for (;;) pause();
  }
  close(report[1]);
  const std::string line = ReadLine(report[0], 10s);
  close(report[0]);
  kill(test, SIGKILL);
  waitpid(test, nullptr, 0);

  ProcessStamp modem;
  char pidFile[512] = "";
  ASSERT_EQ(std::sscanf(line.c_str(), "%d %llu %511[^\n]", &modem.pid, &modem.started, pidFile), 3)
      << "the child reported: " << line;
  ASSERT_GT(modem.pid, 0) << "the peer did not start: " << line;
  EXPECT_TRUE(EndsWithin(modem, 5s)) << "iaxmodem " << modem.pid << " outlived its test process";
  if (!Ended(modem)) kill(modem.pid, SIGKILL);

  // Its pid file stays behind; the next start's sweep removes it and has nothing to end.
  std::string problem;
  const std::string records = PeerPidDirectory(problem);
  ASSERT_FALSE(records.empty()) << problem;
  SweepStrayPeers(records, IaxModemPeer::Program());
  EXPECT_FALSE(std::filesystem::exists(pidFile)) << pidFile;
}

TEST_F(StrayIaxModemTest, SweepEndsThisUsersModemOfAnEndedTestProcess) {
  IaxModemPeer peer(root_.path());
  ASSERT_TRUE(peer.Running()) << peer.Problem();
  PeerRecord stray = peer.Record();
  stray.owner = EndedOwner();
  const std::string file = WritePeerRecord(Records(), stray);
  ASSERT_FALSE(file.empty());

  EXPECT_EQ(SweepStrayPeers(Records(), IaxModemPeer::Program()), 1);
  EXPECT_TRUE(Ended(stray.peer));
  EXPECT_FALSE(std::filesystem::exists(file));
}

struct KeptCase {
  const char* what;
  bool ownerEnded;    // the owner is a process that has ended
  bool otherProcess;  // the pid is a live process that is no modem
  bool otherStart;    // the pid is the modem's, the start time another (a reused pid)
  bool otherConfig;   // the modem runs another configuration
  bool fileStays;
};
constexpr KeptCase kKeptCases[] = {
    {"owner still running", false, false, false, false, true},
    {"a process that is no modem", true, true, false, false, false},
    {"the pid reused since", true, false, true, false, false},
    {"a modem on another configuration", true, false, false, true, false},
};

TEST_F(StrayIaxModemTest, SweepEndsNothingButAStrayModem) {
  IaxModemPeer peer(root_.path());
  ASSERT_TRUE(peer.Running()) << peer.Problem();
  IdleChild idle;
  ASSERT_GT(idle.Pid(), 0);
  for (const KeptCase& c : kKeptCases) {
    PeerRecord record = peer.Record();
    if (c.ownerEnded) record.owner = EndedOwner();
    if (c.otherProcess) record.peer = *RunningProcess(idle.Pid());
    if (c.otherStart) ++record.peer.started;
    if (c.otherConfig) record.config += ".other";
    const std::string file = WritePeerRecord(Records(), record);
    ASSERT_FALSE(file.empty()) << c.what;

    EXPECT_EQ(SweepStrayPeers(Records(), IaxModemPeer::Program()), 0) << c.what;
    EXPECT_FALSE(Ended(peer.Record().peer)) << c.what;
    EXPECT_TRUE(RunningProcess(idle.Pid())) << c.what;
    EXPECT_EQ(std::filesystem::exists(file), c.fileStays) << c.what;
    std::filesystem::remove(file);
  }
}

// Any program, iaxmodem or not: /bin/sleep stands for one that would run on and on.
TEST(KeptProcessTest, ProgramEndsWhenItsStarterIsKilled) {
  TempRoot root;
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t starter = fork();
  ASSERT_GE(starter, 0);
  if (starter == 0) {
    close(report[0]);
    KeptProcess sleeper({"/bin/sleep", "600"}, root.path() + "/sleep.log");
    const std::string line = std::to_string(sleeper.Pid()) + "\n";
    if (write(report[1], line.data(), line.size()) != ssize_t(line.size())) _exit(1);
    for (;;) pause();
  }
  close(report[1]);
  const pid_t sleeper = std::atoi(ReadLine(report[0], 5s).c_str());
  close(report[0]);
  ASSERT_GT(sleeper, 0);
  const std::optional<ProcessStamp> stamp = RunningProcess(sleeper);
  kill(starter, SIGKILL);
  waitpid(starter, nullptr, 0);
  ASSERT_TRUE(stamp);
  EXPECT_TRUE(EndsWithin(*stamp, 5s));
  if (!Ended(*stamp)) kill(sleeper, SIGKILL);
}

TEST(KeptProcessTest, StopEndsTheProgramAtOnceEvenWithTheLifelineHeldByAChild) {
  TempRoot root;
  KeptProcess sleeper({"/bin/sleep", "600"}, root.path() + "/sleep.log");
  ASSERT_TRUE(sleeper.Started()) << sleeper.Problem();
  const ProcessStamp stamp = *RunningProcess(sleeper.Pid());
  IdleChild holder;  // forked since: it holds the lifeline's write end too
  const auto start = Clock::now();
  sleeper.Stop();
  EXPECT_TRUE(Ended(stamp));
  EXPECT_TRUE(sleeper.Ended());
  EXPECT_LT(Clock::now() - start, 1s);
}

// Forks a child that idles, given the pid asked for when the kernel lets this process choose
// (ns_last_pid: root); -1 when it cannot. Another process may take the pid first: a few tries.
pid_t ForkIdleChildAt(pid_t pid) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    {
      std::ofstream last("/proc/sys/kernel/ns_last_pid");
      if (!(last << pid - 1 << std::flush)) return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
      for (;;) pause();
    }
    if (child == pid) return child;
    if (child > 0) kill(child, SIGKILL), waitpid(child, nullptr, 0);
  }
  return -1;
}

// The program ended long ago and its pid went to a process of someone else's: neither a stop nor
// the question whether it ended may take that process for the program.
TEST(KeptProcessTest, APidReusedSinceTheProgramEndedIsNeverSignalled) {
  TempRoot root;
  KeptProcess sleeper({"/bin/sleep", "600"}, root.path() + "/sleep.log");
  ASSERT_TRUE(sleeper.Started()) << sleeper.Problem();
  const pid_t pid = sleeper.Pid();
  ASSERT_TRUE(RunningProcess(pid));
  kill(pid, SIGKILL);  // the program ends on its own, and its keeper reaps it
  const auto end = Clock::now() + 5s;
  while (std::filesystem::exists("/proc/" + std::to_string(pid)) && Clock::now() < end)
    std::this_thread::sleep_for(5ms);
  ASSERT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid)));

  const pid_t other = ForkIdleChildAt(pid);
  if (other < 0) GTEST_SKIP() << "cannot start a process at a chosen pid (needs root)";
  EXPECT_TRUE(sleeper.Ended());
  sleeper.Stop();
  kill(other, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL) << "the process now on the program's pid was signalled";
}

TEST(KeptProcessTest, ProgramThatCannotRunCountsAsEnded) {
  TempRoot root;
  KeptProcess missing({"/nonexistent/program"}, root.path() + "/missing.log");
  const auto end = Clock::now() + 5s;
  while (!missing.Ended() && Clock::now() < end) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(missing.Ended());
}

TEST(PeerPidFileTest, RecordReadsBackAsWritten) {
  TempRoot root;
  const PeerRecord record{{1234, 56789}, {42, 7}, "../../tmp/zelp test/iaxmodem.conf"};
  const std::string file = WritePeerRecord(root.path(), record);
  ASSERT_EQ(file, root.path() + "/1234.pid");
  const std::optional<PeerRecord> read = ReadPeerRecord(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->peer, record.peer);
  EXPECT_EQ(read->owner, record.owner);
  EXPECT_EQ(read->config, record.config);
  EXPECT_FALSE(std::filesystem::exists(file + ".partial"));
}

TEST(PeerPidFileTest, CutOrForeignFileIsNoRecord) {
  TempRoot root;
  const std::string file = root.path() + "/9.pid";
  for (const char* text : {"", "peer 9 1\nowner 8 2\n", "peer 9 1\nowner 8 2\nconfig \n",
                           "pear 9 1\nowner 8 2\nconfig a\n", "peer x 1\nowner 8 2\nconfig a\n"}) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_TRUE(out);
    std::fputs(text, out);
    std::fclose(out);
    EXPECT_FALSE(ReadPeerRecord(file)) << text;
  }
}

TEST(PeerPidFileTest, PidDirectoryIsThisUsersAlone) {
  TempRoot root;
  const std::string runtime = root.path() + "/run";
  std::filesystem::create_directories(runtime);
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string before = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  std::string problem;
  EXPECT_EQ(PeerPidDirectory(problem), runtime + "/zelp-test-peers");
  EXPECT_EQ(std::filesystem::status(runtime + "/zelp-test-peers").permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  // Open to others, it is refused rather than trusted.
  std::filesystem::permissions(runtime + "/zelp-test-peers", std::filesystem::perms::all);
  EXPECT_EQ(PeerPidDirectory(problem), "");
  EXPECT_NE(problem.find("zelp-test-peers"), std::string::npos) << problem;
  if (saved) setenv("XDG_RUNTIME_DIR", before.c_str(), 1);
  else unsetenv("XDG_RUNTIME_DIR");
}

TEST(PeerPidFileTest, ZombieOrGoneProcessHasEnded) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  // Not yet reaped it is a zombie: ended all the same.
  const auto end = Clock::now() + 5s;
  while (RunningProcess(child) && Clock::now() < end) std::this_thread::sleep_for(5ms);
  EXPECT_FALSE(RunningProcess(child));
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(RunningProcess(child));
  const std::optional<ProcessStamp> self = RunningProcess(getpid());
  ASSERT_TRUE(self);
  EXPECT_FALSE(Ended(*self));
}

// A process can end between the open of its /proc file and the read, which then fails with
// ESRCH: that is a process that has ended, never an exception out of the helpers.
TEST(PeerPidFileTest, AProcFileReadAfterItsProcessEndedIsEmpty) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    pause();
    _exit(0);
  }
  const int stat = open(("/proc/" + std::to_string(child) + "/stat").c_str(), O_RDONLY);
  ASSERT_GE(stat, 0);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(DescriptorText(stat), "");
  close(stat);
  EXPECT_FALSE(RunningProcess(child));

  const int self = open("/proc/self/stat", O_RDONLY);
  ASSERT_GE(self, 0);
  EXPECT_NE(DescriptorText(self).find(std::to_string(getpid()) + " ("), std::string::npos);
  close(self);
}

}  // namespace
}  // namespace zelp::testing
