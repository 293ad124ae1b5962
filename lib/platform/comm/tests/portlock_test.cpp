// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/comm/portlock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tempzelproot.h"

namespace zelp {
namespace {

// Checks the lock files by which programs on one machine agree on who uses a serial device: how
// they are named, where they are put, and when a lock is refused, taken over or left alone. Most
// cases point the lock directory at a temporary root, and a lock object may succeed in Acquire
// without holding a file.
TEST(PortLock, LockFileNamesFollowTheDevice) {
  EXPECT_EQ(LockFileNameFor("/dev/ttyUSB0"), "LCK..ttyUSB0");
  // Below /dev the slash turns into an underscore, while a path elsewhere gives just its last
  // part.
  EXPECT_EQ(LockFileNameFor("/dev/pts/3"), "LCK..pts_3");
  EXPECT_EQ(LockFileNameFor("/tmp/vmodem"), "LCK..vmodem");
}

TEST(PortLock, LockDirectoryDefaultsToVarLock) {
  SetCommLockDirectory("");
  EXPECT_EQ(CommLockDirectory(), "/var/lock");
  SetCommLockDirectory("/tmp/x");
  EXPECT_EQ(CommLockDirectory(), "/tmp/x");
  // The directory is a process-wide setting, so the default is put back for the tests that follow.
  SetCommLockDirectory("");
}

TEST(PortLock, SecondLockOnTheSameDeviceIsRefusedUntilReleased) {
  TempZelpRoot root;
  UucpLock first, second;
  std::string problem;
  ASSERT_TRUE(first.Acquire("/dev/ttyUSB7", problem));
  EXPECT_TRUE(first.Held());
  EXPECT_FALSE(second.Acquire("/dev/ttyUSB7", problem));
  EXPECT_NE(problem.find("already open in this program"), std::string::npos) << problem;
  first.Release();
  EXPECT_TRUE(second.Acquire("/dev/ttyUSB7", problem));
}

TEST(PortLock, LockFileOfAnotherProgramIsNotRemovedOnRelease) {
  TempZelpRoot root;
  UucpLock lock;
  std::string problem;
  ASSERT_TRUE(lock.Acquire("/dev/ttyUSB7", problem));
  std::string path = lock.Path();
  // The file now names pid 1, so Release has to look at the content and not just the path before
  // it deletes.
  std::ofstream(path) << "         1\n";  // someone took it over meanwhile
  lock.Release();
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(PortLock, UnparsableLockIsStale) {
  TempZelpRoot root;
  std::ofstream(root.LockDirectory() + "/LCK..ttyUSB7") << "garbage";
  UucpLock lock;
  std::string problem;
  EXPECT_TRUE(lock.Acquire("/dev/ttyUSB7", problem)) << problem;
  EXPECT_TRUE(lock.Held());
}

TEST(PortLock, UnwritableLockDirectoryIsPassedOverButItsLocksCount) {
  TempZelpRoot root;
  // No file can be created in a directory that does not exist; Acquire still returns true, and
  // Held tells the difference.
  SetCommLockDirectory(root.LockDirectory() + "/missing");
  UucpLock lock;
  std::string problem;
  EXPECT_TRUE(lock.Acquire("/dev/ttyUSB7", problem));
  EXPECT_FALSE(lock.Held());
}

TEST(PortLock, ProcessesAreDescribedByName) {
  EXPECT_NE(DescribeProcess(getpid()).find("(pid " + std::to_string(getpid()) + ")"),
            std::string::npos);
  // This number lies above the highest pid Linux gives out, so there is no process name to show.
  EXPECT_EQ(DescribeProcess(999999999), "pid 999999999");
}

}  // namespace
}  // namespace zelp
