// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The termios path on real pseudo-terminals: the test holds the master side, the port opens the
// slave through a dosdevices link.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sstream>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/comm/comm.h"
#include "platform/comm/portlock.h"
#include "platform/comm/serialport.h"
#include "platform/testing/ptymodem.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"
#include "tempzelproot.h"

namespace zelp {
namespace {

// Runs the termios port against a real pseudo-terminal, the test playing the modem on the master
// side while COM1 is linked to the slave. Bytes pass through two stores, the kernel's buffer and
// the port's own queue, and helpers count the first directly so that tests can tell where bytes
// are. Delivery through the pty takes real time, so a virtual clock is installed after the bytes
// are sent, and just in tests that measure waits. Other tests fork children or write lock files to
// stand for competing programs.
class SerialPortTest : public ::testing::Test {
 protected:
  SerialPortTest() {
    if (!pty_.Ok()) ADD_FAILURE() << "no pty";
    // Without this the read loop in FromPort would block once the port has nothing more to say.
    fcntl(pty_.Master(), F_SETFL, O_NONBLOCK);
    pty_.LinkAs(1);
  }
  // As a fresh tty would be: the port must make it raw.
  static termios Cooked() {
    termios cooked{};
    cfmakeraw(&cooked);
    // Echo and line mode are what a raw port must switch off, and the low rate differs from what
    // tests set later, so each change made by the port can be seen.
    cooked.c_lflag |= ECHO | ICANON;
    cfsetspeed(&cooked, B1200);
    return cooked;
  }
  ~SerialPortTest() override {
    // Ports are closed here, while the pty, the temporary root and any virtual clock set by the
    // test are still usable or replaced just afterwards.
    for (int id = 0; id < 9; ++id) CloseComm(id);
    SetClock(nullptr);
  }

  termios SlaveSettings() const {
    termios tio{};
    // On Linux the master side of a pty answers with the settings of the slave, so this shows what
    // the port has set.
    tcgetattr(pty_.Master(), &tio);
    return tio;
  }
  std::string FromPort() {
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(pty_.Master(), buffer, sizeof buffer)) > 0) text.append(buffer, n);
    return text;
  }
  // Sends bytes as the modem and waits (at most 5 s) until the pty has handed them all to the
  // port's side.
  void FromModem(const std::string& bytes) {
    // A failed ASSERT in a helper leaves the helper, not the test that called it.
    ASSERT_EQ(write(pty_.Master(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ASSERT_TRUE(DeviceHolds(static_cast<int>(bytes.size())));
  }
  // Received bytes the device (the kernel, below the port's own queue) holds.
  int DeviceCount() const {
    // Stays -1 if the ioctl fails, a count that DeviceHolds can never be waiting for.
    int waiting = -1;
    ioctl(pty_.Slave(), FIONREAD, &waiting);
    return waiting;
  }
  bool DeviceHolds(int n) const {
    // poll without descriptors is a real sleep of 1 ms, which works whatever clock is installed.
    for (int i = 0; i < 5000 && DeviceCount() != n; ++i) poll(nullptr, 0, 1);
    return DeviceCount() == n;
  }
  std::string LockFile() const {
    return root_.LockDirectory() + "/" + LockFileNameFor(pty_.Device());
  }

  TempZelpRoot root_;
  // Must be declared before pty_, whose initializer takes its address: members are built in the
  // order of declaration.
  const termios cooked_ = Cooked();
  testing::PtyModem pty_{&cooked_};
};

TEST_F(SerialPortTest, BytesGoBothWaysAndQueuesCountThem) {
  int id = OpenComm("COM1", 256, 256);
  ASSERT_EQ(id, 0) << LastOpenProblem();
  EXPECT_EQ(WriteComm(id, "ATZ\r", 4), 4);
  EXPECT_EQ(FromPort(), "ATZ\r");
  ASSERT_EQ(write(pty_.Master(), "\r\nOK\r\n", 6), 6);
  ASSERT_EQ(WaitForCommInput(id, 5000), 1);  // a pty hands bytes over a moment later
  COMSTAT status{};
  EXPECT_EQ(GetCommError(id, &status), 0);
  EXPECT_EQ(status.cbInQue, 6);
  EXPECT_EQ(status.cbOutQue, 0);
  char buffer[16] = {};
  EXPECT_EQ(ReadComm(id, buffer, sizeof buffer), 6);
  EXPECT_STREQ(buffer, "\r\nOK\r\n");  // raw: no CR/LF translation, no echo back
  EXPECT_EQ(FromPort(), "");
  EXPECT_EQ(ReadComm(id, buffer, sizeof buffer), 0);
}

// The bytes start 0, 131, 6, 137, 12. As 131 is odd, no value repeats within 256 bytes, so a lost
// or swapped byte shows in the comparison, and the zero at the start proves that the data is not
// treated as text.
std::string Burst(size_t count) {
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>(i * 131 % 256));
  return bytes;
}

// Asking for the count is not passive: it also moves bytes from the device into the port's queue
// as far as there is room.
int InQueue(int id) {
  COMSTAT status{};
  GetCommError(id, &status);
  return status.cbInQue;
}

TEST_F(SerialPortTest, QueueTakesNoMoreThanItsSizeAndTheCountIncludesWhatTheDeviceHolds) {
  int id = OpenComm("COM1", 16, 256);
  ASSERT_EQ(id, 0) << LastOpenProblem();
  const std::string burst = Burst(40);
  FromModem(burst);
  EXPECT_EQ(InQueue(id), 40);
  EXPECT_TRUE(DeviceHolds(24));  // 16 moved into the queue, the rest waits in the device
  std::string read;
  for (int left = 40; left > 0; --left) {
    ASSERT_EQ(InQueue(id), left);
    char byte = 0;
    ASSERT_EQ(ReadComm(id, &byte, 1), 1);
    read += byte;
    // Of the 40 bytes, those neither read nor still in the device must be in the queue. After the
    // first read, for example, 40 - 1 - 23 leaves 16, the most it may hold.
    ASSERT_LE(40 - static_cast<int>(read.size()) - DeviceCount(), 16) << "queued beyond its size";
  }
  EXPECT_EQ(read, burst);
  EXPECT_EQ(InQueue(id), 0);
  char byte = 0;
  EXPECT_EQ(ReadComm(id, &byte, 1), 0);
}

// Queue sizes of nothing, one byte, less than the burst and more: each read takes all it asks for.
TEST_F(SerialPortTest, BurstIsReadWholeAndInOrderWhateverTheQueueSize) {
  const std::string burst = Burst(100);
  for (uint16_t size : {0, 1, 16, 256}) {
    // Adds the queue size to any failure message from this round.
    SCOPED_TRACE(size);
    int id = OpenComm("COM1", size, 256);
    ASSERT_EQ(id, 0) << LastOpenProblem();
    FromModem(burst);
    char first[3] = {};
    // Splitting the burst after 3 bytes makes the second read start in the middle of what was
    // queued and go on into what the device still holds.
    ASSERT_EQ(ReadComm(id, first, 3), 3);
    char rest[200] = {};
    ASSERT_EQ(ReadComm(id, rest, sizeof rest), 97);
    EXPECT_EQ(std::string(first, 3) + std::string(rest, 97), burst);
    EXPECT_EQ(ReadComm(id, rest, sizeof rest), 0);
    // The size is given at open, so the port has to be closed before the next round can use
    // another.
    ASSERT_EQ(CloseComm(id), 0);
  }
}

TEST_F(SerialPortTest, FlushEmptiesTheQueueAsWellAsTheDevice) {
  int id = OpenComm("COM1", 16, 256);
  FromModem(Burst(40));
  char byte = 0;
  ASSERT_EQ(ReadComm(id, &byte, 1), 1);  // 15 bytes queued, 24 in the device
  // Both stores must be emptied; if the device kept its 24 bytes, the next count would pull them
  // into the queue.
  EXPECT_EQ(FlushComm(id, 1), 0);
  EXPECT_EQ(InQueue(id), 0);
  EXPECT_EQ(ReadComm(id, &byte, 1), 0);
  FromModem("OK");
  char reply[8] = {};
  EXPECT_EQ(ReadComm(id, reply, sizeof reply), 2);
  EXPECT_STREQ(reply, "OK");
}

TEST_F(SerialPortTest, WaitSeesBytesAlreadyQueuedAsInput) {
  int id = OpenComm("COM1", 256, 256);
  FromModem("\r\nOK\r\n");
  char byte = 0;
  // Reading one byte brings all six into the queue, which leaves the device with nothing to
  // report.
  ASSERT_EQ(ReadComm(id, &byte, 1), 1);
  ASSERT_TRUE(DeviceHolds(0));  // the other five are in the queue
  VirtualClock clock;
  SetClock(&clock);
  EXPECT_EQ(WaitForCommInput(id, 500), 1);
  // A wait that asked just the device would find it empty and run to 500 on this clock.
  EXPECT_EQ(clock.MonotonicMs(), 0);
  char rest[8] = {};
  EXPECT_EQ(ReadComm(id, rest, sizeof rest), 5);
  EXPECT_STREQ(rest, "\nOK\r\n");
}

TEST_F(SerialPortTest, CloseDropsWhatTheQueueHeld) {
  int id = OpenComm("COM1", 256, 256);
  FromModem("NO CARRIER\r\n");
  char byte = 0;
  // Moves the 12 bytes into the queue and takes one, so 11 are left for the close to drop.
  ASSERT_EQ(ReadComm(id, &byte, 1), 1);
  ASSERT_EQ(CloseComm(id), 0);
  id = OpenComm("COM1", 256, 256);
  ASSERT_EQ(id, 0) << LastOpenProblem();
  EXPECT_EQ(InQueue(id), 0);
  EXPECT_EQ(ReadComm(id, &byte, 1), 0);
}

TEST_F(SerialPortTest, SettingsReachTheDeviceAndTheOldOnesComeBackOnClose) {
  termios before = SlaveSettings();
  int id = OpenComm("COM1", 256, 256);
  ASSERT_EQ(id, 0) << LastOpenProblem();
  EXPECT_EQ(SlaveSettings().c_lflag & (ECHO | ICANON), 0u);
  DCB dcb{};
  ASSERT_EQ(GetCommState(id, &dcb), 0);
  // The rate the fixture gave the pty: opening takes over the device's rate and does not impose
  // one.
  EXPECT_EQ(dcb.BaudRate, 1200);
  dcb.BaudRate = CBR_9600;
  dcb.StopBits = TWOSTOPBITS;
  dcb.fOutxCtsFlow = 1;
  ASSERT_EQ(SetCommState(&dcb), 0);
  termios now = SlaveSettings();
  EXPECT_EQ(cfgetospeed(&now), static_cast<speed_t>(B9600));
  // (A pty keeps 8 bits without parity whatever it is told.)
  EXPECT_TRUE(now.c_cflag & CSTOPB);
  EXPECT_TRUE(now.c_cflag & CRTSCTS);
  // With CLOCAL the tty ignores the carrier line, so the port can be used while the modem has no
  // connection.
  EXPECT_TRUE(now.c_cflag & CLOCAL);
  ASSERT_EQ(CloseComm(id), 0);
  termios after = SlaveSettings();
  // Compared with the settings read before the open, which the port must have saved before making
  // the line raw.
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
}

TEST_F(SerialPortTest, RateWithoutATermiosConstantIsSetExactly) {
  int id = OpenComm("COM1", 256, 256);
  DCB dcb{};
  GetCommState(id, &dcb);
  // The DCB was read from the port first, so the fields this string does not name hold valid
  // values.
  ASSERT_EQ(BuildCommDCB("COM1:7200,n,8,1", &dcb), 0);
  EXPECT_EQ(SetCommState(&dcb), 0);
  dcb.BaudRate = CBR_14400;
  // Like 7200, 14400 has no constant among the Linux termios speeds, so a table of those constants
  // is not enough to accept it.
  EXPECT_EQ(SetCommState(&dcb), 0);
}

TEST_F(SerialPortTest, PtyHasNoDtrLineSoDroppingItFails) {
  int id = OpenComm("COM1", 256, 256);
  // A pty has no modem control lines and the request fails in the kernel, while GETMAXCOM is
  // answered without the device.
  EXPECT_EQ(EscapeCommFunction(id, CLRDTR), -1);
  EXPECT_EQ(EscapeCommFunction(id, SETDTR), -1);
  EXPECT_EQ(EscapeCommFunction(id, GETMAXCOM), 8);
}

TEST_F(SerialPortTest, FlushDiscardsTheReceiveQueue) {
  int id = OpenComm("COM1", 256, 256);
  ASSERT_EQ(write(pty_.Master(), "noise", 5), 5);
  // The bytes must have arrived before the flush, or they could turn up after it and be counted.
  ASSERT_EQ(WaitForCommInput(id, 5000), 1);
  EXPECT_EQ(FlushComm(id, 1), 0);
  COMSTAT status{};
  GetCommError(id, &status);
  EXPECT_EQ(status.cbInQue, 0);
  EXPECT_EQ(FlushComm(id, 0), 0);
}

TEST_F(SerialPortTest, WaitReturnsAtOnceWhenBytesWait) {
  int id = OpenComm("COM1", 256, 256);
  EXPECT_EQ(WaitForCommInput(id, 0), 0);
  ASSERT_EQ(write(pty_.Master(), "7\r", 2), 2);
  VirtualClock clock;
  SetClock(&clock);
  EXPECT_EQ(WaitForCommInput(id, 50000), 1);
  // Running into the timeout would have left 50000 here, so zero shows that the input ended the
  // wait.
  EXPECT_EQ(clock.MonotonicMs(), 0);
}

TEST_F(SerialPortTest, HungUpDeviceWaitKeepsItsLengthAndReportsAnError) {
  int id = OpenComm("COM1", 256, 256);
  pty_.CloseMaster();
  VirtualClock clock;
  SetClock(&clock);
  EXPECT_EQ(WaitForCommInput(id, 50000), 0);
  // A hung-up terminal counts as ready in poll at once, so the wait has to spend its time on the
  // clock instead; otherwise a caller that waits in a loop would spin.
  EXPECT_EQ(clock.MonotonicMs(), 50000);
  EXPECT_NE(GetCommError(id, nullptr) & CE_IOE, 0);
}

TEST_F(SerialPortTest, PortIsExclusiveWhileOpen) {
  int id = OpenComm("COM1", 256, 256);
  ASSERT_EQ(id, 0) << LastOpenProblem();
  int excl = 0;
  // The exclusive flag belongs to the terminal and not to one descriptor, so the fixture's own
  // slave descriptor can read it.
  ASSERT_EQ(ioctl(pty_.Slave(), TIOCGEXCL, &excl), 0);
  EXPECT_EQ(excl, 1);
  int other = open(pty_.Device().c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(other, 0);  // root passes TIOCEXCL; the flock still says no
  // flock belongs to an open file description, so this second open conflicts with the port's lock
  // even within one process.
  EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
  close(other);
  CloseComm(id);
  ASSERT_EQ(ioctl(pty_.Slave(), TIOCGEXCL, &excl), 0);
  // The fixture keeps the terminal open, so the flag does not vanish by itself and the port has to
  // clear it.
  EXPECT_EQ(excl, 0);
}

TEST_F(SerialPortTest, DeviceHeldByAnotherProgramWithoutLocksIsNotShared) {
  // One pipe tells the parent that the child has the device open, the other tells the child when
  // to let go; neither side has to guess with a sleep.
  int ready[2], finish[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(finish), 0);
  pid_t child = fork();
  if (child == 0) {
    close(pty_.Master());  // a program of its own (a terminal), not the far end of the line
    int fd = open(pty_.Device().c_str(), O_RDWR | O_NOCTTY);
    char byte = fd >= 0 ? 'y' : 'n';
    (void)!write(ready[1], &byte, 1);
    (void)!read(finish[0], &byte, 1);
    // _exit skips the destructors and test machinery the child inherited, which would otherwise
    // act on the parent's temporary files.
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  EXPECT_EQ(OpenComm("COM1", 256, 256), IE_OPEN);
  EXPECT_NE(LastOpenProblem().find("in use by"), std::string::npos) << LastOpenProblem();
  EXPECT_NE(LastOpenProblem().find("(pid " + std::to_string(child) + ")"), std::string::npos)
      << LastOpenProblem();
  (void)!write(finish[1], "x", 1);
  // Once the child is reaped its descriptors are closed, so the open below cannot meet the old
  // holder.
  waitpid(child, nullptr, 0);
  for (int fd : {ready[0], ready[1], finish[0], finish[1]}) close(fd);
  EXPECT_EQ(OpenComm("COM1", 256, 256), 0) << LastOpenProblem();
}

// A software modem makes its pty and keeps the terminal end open as well as the master: it is the
// far end of the line, and the port is free for the dialer.
TEST_F(SerialPortTest, PtyHeldOnlyByTheProgramBehindItsMasterOpens) {
  // The same exchange as in the test above, but here the child keeps the master it inherited, and
  // that alone turns the refusal into a successful open.
  int ready[2], finish[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(finish), 0);
  pid_t child = fork();
  if (child == 0) {
    int fd = open(pty_.Device().c_str(), O_RDWR | O_NOCTTY);  // the master stays open here
    char byte = fd >= 0 ? 'y' : 'n';
    (void)!write(ready[1], &byte, 1);
    (void)!read(finish[0], &byte, 1);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  int id = OpenComm("COM1", 256, 256);
  EXPECT_EQ(id, 0) << LastOpenProblem();
  if (id >= 0) CloseComm(id);
  (void)!write(finish[1], "x", 1);
  waitpid(child, nullptr, 0);
  for (int fd : {ready[0], ready[1], finish[0], finish[1]}) close(fd);
}

TEST_F(SerialPortTest, UucpLockHoldsThePidWhileOpenAndGoesOnClose) {
  int id = OpenComm("COM1", 256, 256);
  ASSERT_EQ(id, 0) << LastOpenProblem();
  std::ifstream in(LockFile());
  std::stringstream text;
  text << in.rdbuf();
  char expected[16];
  // The pid is right-aligned in ten columns and ends with a newline, so pid 4242 is written after
  // six blanks.
  snprintf(expected, sizeof expected, "%10d\n", static_cast<int>(getpid()));
  EXPECT_EQ(text.str(), expected);
  CloseComm(id);
  EXPECT_FALSE(std::filesystem::exists(LockFile()));
}

TEST_F(SerialPortTest, SecondComNameForTheSameDeviceIsRefused) {
  root_.LinkCom(2, pty_.Device());
  ASSERT_EQ(OpenComm("COM1", 256, 256), 0);
  // The lock goes by the device and not by the COM number, so a second name does not get round it.
  EXPECT_EQ(OpenComm("COM2", 256, 256), IE_OPEN);
  EXPECT_NE(LastOpenProblem().find("COM2 (" + pty_.Device() + "): already open in this program"),
            std::string::npos)
      << LastOpenProblem();
}

TEST_F(SerialPortTest, LockOfALiveProcessRefusesTheOpenAndNamesIt) {
  // The parent is certain to be alive and is not this process, which makes it a convenient foreign
  // owner. Its pid is not padded to ten columns, so reading must accept other widths.
  std::ofstream(LockFile()) << "      " << getppid() << "\n";
  EXPECT_EQ(OpenComm("COM1", 256, 256), IE_OPEN);
  EXPECT_NE(LastOpenProblem().find("locked by"), std::string::npos) << LastOpenProblem();
  EXPECT_NE(LastOpenProblem().find("(pid " + std::to_string(getppid()) + ")"), std::string::npos);
  EXPECT_NE(LastOpenProblem().find("end that program"), std::string::npos) << LastOpenProblem();
  // A refused open must leave the owner's lock file where it is.
  EXPECT_TRUE(std::filesystem::exists(LockFile()));
}

// A refused open says which group owns the device and how to join it (checked on a file: the
// tests may run as root, whom no device refuses).
TEST(PermissionProblemTest, NamesTheDevicesGroupAndTheCommandThatAddsTheUser) {
  testing::TempRoot root;
  const std::string device = root.path() + "/ttyUSB0";
  std::ofstream(device) << "";
  const struct group* dialout = getgrnam("dialout");
  // Changing the group needs root or membership in it, so the exact text is checked just where
  // this worked; -1 leaves the owner as it is.
  const bool owned = dialout != nullptr && chown(device.c_str(), -1, dialout->gr_gid) == 0;
  const struct passwd* user = getpwuid(geteuid());
  ASSERT_NE(user, nullptr);
  if (owned) {
    EXPECT_EQ(PermissionProblem(device),
              std::string("permission denied; add yourself to the dialout group: sudo usermod -aG "
                          "dialout ") +
                  user->pw_name + ", then log out and in again");
  }
  // A device of root's group, or one that cannot be read, names the usual group.
  EXPECT_NE(PermissionProblem(root.path() + "/missing").find("usermod -aG dialout "),
            std::string::npos);
}

TEST_F(SerialPortTest, StaleLockOfADeadProcessIsRemoved) {
  pid_t child = fork();
  if (child == 0) _exit(0);
  // The child has to be reaped first, because a zombie still counts as an existing process when
  // its pid is probed.
  waitpid(child, nullptr, 0);
  std::ofstream(LockFile()) << child << "\n";
  EXPECT_EQ(OpenComm("COM1", 256, 256), 0) << LastOpenProblem();
}

TEST_F(SerialPortTest, DeviceProblemsAreNamedInWords) {
  // A link to a path that does not exist, so the failure comes from the missing device itself.
  root_.LinkCom(3, "/dev/ttyZELPNONE9");
  EXPECT_EQ(OpenComm("COM3", 256, 256), IE_HARDWARE);
  EXPECT_EQ(LastOpenProblem(),
            "COM3 (/dev/ttyZELPNONE9): no such device (is the modem plugged in?)");
  root_.WriteCom(4, "not a modem\n");
  EXPECT_EQ(OpenComm("COM4", 256, 256), IE_HARDWARE);
  EXPECT_NE(LastOpenProblem().find("not a serial device"), std::string::npos);
  // This device exists and can be opened, so the refusal has to come from finding that it is no
  // terminal.
  root_.LinkCom(5, "/dev/null");
  EXPECT_EQ(OpenComm("COM5", 256, 256), IE_HARDWARE);
  EXPECT_EQ(LastOpenProblem(), "COM5 (/dev/null): not a serial device");
}

}  // namespace
}  // namespace zelp
