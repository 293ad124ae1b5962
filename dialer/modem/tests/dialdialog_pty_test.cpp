// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Dial dialog in real time on a modem behind a pty, as the running program has it (its core
// started: timers on the Qt loop, waits on a port that let the interface run): painted with its
// status before the modem's first wait, and answering the user throughout while the device
// floods it with noise.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "controls/controlclasses.h"
#include "controls/dilpanel.h"
#include "dialer/core/core.h"
#include "dialer/modem/dialdialog.h"
#include "platform/comm/tests/tempzelproot.h"
#include "platform/profile.h"
#include "platform/testing/ptymodem.h"
#include "platform/testing/stallprobe.h"
#include "resources/zelpdial/dialdialog.h"
#include "resources/zelpdial/dialerresources.h"

namespace zelp {
namespace {

class DialDialogPtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDialerResources();
    ASSERT_TRUE(RegisterControlClasses());
    ASSERT_TRUE(CoreStartup());
    ASSERT_TRUE(pty_.Ok());
    fcntl(pty_.Master(), F_SETFL, fcntl(pty_.Master(), F_GETFL) | O_NONBLOCK);
    pty_.LinkAs(1);
    WritePrivateProfileString("Modem Settings", "Port", "1", kIni);
    WritePrivateProfileString("Modem Settings", "Baud", "9600", kIni);
  }
  void TearDown() override {
    CoreShutdown();
    pty_.CloseSlave();
    pty_.CloseMaster();
  }

  // What the dialer wrote to the modem so far.
  const std::string& Sent() {
    char bytes[4096];
    for (ssize_t n; (n = read(pty_.Master(), bytes, sizeof bytes)) > 0;)
      sent_.append(bytes, size_t(n));
    return sent_;
  }
  static MDilPanel* Status(ADialDialog& dialog) {
    return qobject_cast<MDilPanel*>(dialog.Control(IDC_DIALSTATUS));
  }

  static constexpr const char* kIni = "C:\\ZELPDIAL.INI";
  TempZelpRoot root_;
  testing::PtyModem pty_;
  std::string sent_;
};

TEST_F(DialDialogPtyTest, SilentModemFindsTheDialogPaintedWithItsStatusBeforeTheDial) {
  ADialDialog dialog(nullptr, kIni, "5551234");
  const std::string dialing(MString(MStringId(IDS_DIALING)).View());
  bool seenDuringWait = false;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (!dialog.isVisible()) return;
    // The modem has had the carriage return before the dial and says nothing: the first wait.
    if (Sent().find("ATD") == std::string::npos && Sent().find('\r') != std::string::npos &&
        Status(dialog)->PaintsShown() > 0 && Status(dialog)->GetText().View() == dialing) {
      seenDuringWait = true;
      dialog.CloseDialog();
    }
  });
  probe.start(20);
  QTimer::singleShot(10000, &dialog, [&] { dialog.CloseDialog(); });
  EXPECT_EQ(dialog.exec(), 0);
  EXPECT_TRUE(seenDuringWait) << "sent: " << Sent();
}

TEST_F(DialDialogPtyTest, FloodingDeviceNeverHoldsTheInterfaceForASecond) {
  std::atomic<bool> stop{false};
  std::thread flood([this, &stop] {
    const std::string noise = "~#@ noise from a chatty device ~#@\r\n";
    char drain[4096];
    while (!stop) {
      [[maybe_unused]] ssize_t written = write(pty_.Master(), noise.data(), noise.size());
      [[maybe_unused]] ssize_t got = read(pty_.Master(), drain, sizeof drain);
      pollfd room{pty_.Master(), POLLOUT, 0};
      poll(&room, 1, 1);
    }
  });
  ADialDialog dialog(nullptr, kIni, "5551234");
  QElapsedTimer running;
  bool dialed = false;
  running.start();
  testing::StallProbe probe(50, [&] {
    dialed = dialed || dialog.Session().IsDialing();
    if (running.elapsed() > 3000) dialog.CloseDialog();
  });
  QTimer::singleShot(20000, &dialog, [&] { dialog.CloseDialog(); });
  dialog.exec();
  stop = true;
  flood.join();
  EXPECT_TRUE(dialed) << "the dial never went out";
  EXPECT_LT(probe.LongestGap(), 1000)
      << "the interface stood still for " << probe.LongestGap() << " ms";
  EXPECT_LT(running.elapsed(), 6000);
}

// The call's reply lines are read on the port's events, and reading them never runs the event
// loop from inside the read (nothing in the program can: no wait on a port serves the interface):
// the program's timers keep their pace, never held by a read, while RING lines come in every
// 150 ms, and the dial went out before them.
TEST_F(DialDialogPtyTest, ReadingTheCallsRepliesNeverRunsTheEventLoopFromInside) {
  ADialDialog dialog(nullptr, kIni, "5551234");
  const std::string ring = "\r\nRING\r\n";
  QElapsedTimer sinceDial;
  int ringsSent = -1;              // counted once the dial is placed
  testing::StallProbe ticker(20);  // looked at once the dial is placed
  QTimer ringer;
  QObject::connect(&ringer, &QTimer::timeout, [&] {
    if (!dialog.isVisible()) return;
    Sent();  // the master is drained, so the dialer's writes never block
    [[maybe_unused]] ssize_t written = write(pty_.Master(), ring.data(), ring.size());
    if (ringsSent < 0 && dialog.Session().IsDialing()) {
      ringsSent = 0;
      sinceDial.start();
      ticker.Forget();
    }
    if (ringsSent >= 0 && ++ringsSent >= 8) dialog.CloseDialog();
  });
  ringer.start(150);
  QTimer::singleShot(15000, &dialog, [&] { dialog.CloseDialog(); });
  dialog.exec();
  ASSERT_GE(ringsSent, 0) << "the dial never went out; sent: " << Sent();
  EXPECT_GE(sinceDial.elapsed(), 1000);
  EXPECT_LT(ticker.LongestGap(), 1000)
      << "a read held the program for " << ticker.LongestGap() << " ms";
  EXPECT_NE(Sent().find("ATDT5551234"), std::string::npos) << Sent();
}

}  // namespace
}  // namespace zelp
