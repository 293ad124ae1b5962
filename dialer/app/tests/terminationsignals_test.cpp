// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The real zelpdial dialing on a pty when SIGTERM or SIGHUP arrives: it ends as on Exit, with a
// normal exit, after hanging up, and leaves no UUCP lock of its port behind. The test plays the
// modem on the pty's master.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/bus/globalatoms.h"
#include "platform/comm/portlock.h"
#include "platform/testing/ptymodem.h"

namespace zelp {
namespace {

// Runs one scenario for each signal, with the dialer process, the session bus and a pty tied
// together by one polling loop. SetUp builds a drive tree whose com1 link leads to the pty, so
// what the dialer writes to its port arrives at the master. ServeUntil cuts those bytes into lines
// in received_, which Received searches, and it has to run while the test waits for the dialer,
// because nothing else answers the modem commands. The order is fixed: dialer up, dial requested,
// ATD seen, lock noted, signal sent, exit awaited.
class TerminationSignalsTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    ASSERT_TRUE(pty_.Ok());
    QDir(root_.path()).mkpath("drive_c/ZELP");
    QDir(root_.path()).mkpath("dosdevices");
    const std::string dosdevices = root_.path().toStdString() + "/dosdevices";
    // The target is relative to the link's own directory, so c: leads to the drive_c beside
    // dosdevices.
    std::filesystem::create_symlink("../drive_c", dosdevices + "/c:");
    std::filesystem::create_symlink(pty_.Device(), dosdevices + "/com1");
    program_ = root_.path() + "/drive_c/ZELP/zelpdial";
    ASSERT_TRUE(QFile::copy(ZELPDIAL_PATH, program_));
    QFile settings(root_.path() + "/drive_c/ZELP/ZELPDIAL.INI");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Modem Settings]\r\nPort=1\r\nBaud=9600\r\n");
    settings.close();
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert("ZELP_ROOT", root_.path());
    environment_.insert("QT_QPA_PLATFORM", "offscreen");
    // The test later takes this atom as the sign that its own dialer is up; one that is already
    // there would end that wait too early.
    ASSERT_EQ(GlobalFindAtom("MSGZELPDIAL"), 0) << "another dialer runs on this bus";
  }
  void TearDown() override {
    for (QProcess* process : {&dialer_, &dde_}) {
      if (process->state() != QProcess::NotRunning) process->kill();
      process->waitForFinished(5000);
    }
    pty_.CloseSlave();
    pty_.CloseMaster();
  }

  // Serves the event loop and plays the modem (OK to every line but a dial) until done holds.
  bool ServeUntil(const std::function<bool()>& done, int ms = 15000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      pollfd ready{pty_.Master(), POLLIN, 0};
      if (poll(&ready, 1, 10) != 1) continue;
      char bytes[256];
      const ssize_t count = read(pty_.Master(), bytes, sizeof bytes);
      for (ssize_t i = 0; i < count; ++i) {
        // A line may come in pieces: AT in one read and Z with its CR in the next still give ATZ,
        // since line_ outlives the call.
        if (bytes[i] != '\r') {
          line_ += bytes[i];
          continue;
        }
        received_.push_back(line_);
        // A dial is recorded but gets no reply, so the dialer is still waiting for the call's
        // result when the signal comes.
        if (line_.find("ATD") == std::string::npos) {
          [[maybe_unused]] ssize_t written = write(pty_.Master(), "\r\nOK\r\n", 6);
        }
        line_.clear();
      }
    }
    // Asked once more, so that a condition met in the last pass before the time-out still counts.
    return done();
  }
  bool Received(const std::string& text) const {
    for (const std::string& line : received_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  QTemporaryDir root_;
  testing::PtyModem pty_;
  std::string line_;
  std::vector<std::string> received_;
  QString program_;
  QProcessEnvironment environment_;
  QProcess dialer_, dde_;
};

TEST_P(TerminationSignalsTest, DialingDialerHangsUpReleasesItsPortAndExits) {
  dialer_.setProcessEnvironment(environment_);
  dialer_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  dialer_.start(program_, {});
  ASSERT_TRUE(dialer_.waitForStarted());
  ASSERT_TRUE(ServeUntil([] { return GlobalFindAtom("MSGZELPDIAL") != 0; }))
      << "the dialer did not come up";
  // Only started, not waited for: the dialer may need modem replies before the dial goes out, and
  // those come from ServeUntil alone.
  dde_.start(ZELPDDE_PATH, {"execute", "ZELPDIAL", "DIAL", "[DIAL(555-1234)]"});
  ASSERT_TRUE(ServeUntil([this] { return Received("ATD"); }))
      << "no dial reached the modem, " << received_.size() << " lines did";
  const std::string lock = CommLockDirectory() + "/" + LockFileNameFor(pty_.Device());
  const bool locked = std::filesystem::exists(lock);  // when the lock directory is writable

  ASSERT_EQ(kill(static_cast<pid_t>(dialer_.processId()), GetParam()), 0);
  // The modem is played on to the end, so the hang-up gets its OK and is recorded for the check
  // below.
  ASSERT_TRUE(ServeUntil([this] { return dialer_.state() == QProcess::NotRunning; }))
      << "the dialer did not end";
  // A process ended by the signal's default action would give CrashExit instead.
  EXPECT_EQ(dialer_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(dialer_.exitCode(), 0);
  EXPECT_TRUE(Received("ATH")) << "no hang-up after the dial";  // a pty has no DTR to drop
  if (locked) {
    EXPECT_FALSE(std::filesystem::exists(lock)) << lock << " stayed behind";
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == SIGTERM ? std::string("Term") : std::string("Hup");
                         });

}  // namespace
}  // namespace zelp
