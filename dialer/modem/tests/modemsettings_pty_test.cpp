// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AutoConfig in real time on a port whose device floods it with noise (a pty), as the running
// program has it (its core started: the timers run on the host clock): the port is given up at
// once, and the dialog goes on painting and counting time meanwhile.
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

#include "dialer/core/core.h"
#include "dialer/modem/modemsettingsdialog.h"
#include "platform/comm/tests/tempzelproot.h"
#include "platform/desktop/messagebox.h"
#include "platform/dospath.h"
#include "platform/testing/ptymodem.h"
#include "platform/testing/waitfor.h"
#include "resources/zelpdial/dialerresources.h"

namespace zelp {
namespace {

TEST(ModemSettingsPtyTest, AutoConfigGivesUpAFloodingPortWithoutHoldingTheInterface) {
  TempZelpRoot root;
  RegisterDialerResources();
  std::filesystem::create_directories(DosToHostPath("C:\\ZELP"));
  ASSERT_TRUE(CoreStartup());
  testing::PtyModem pty;
  ASSERT_TRUE(pty.Ok());
  const int master = pty.Master();
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  pty.LinkAs(1);  // the only entry: COM2 to COM9 are not mapped
  std::atomic<bool> stop{false};
  std::thread flood([master, &stop] {
    const std::string noise = "~#@ noise from a chatty device ~#@\r\n";
    char drain[4096];
    while (!stop) {
      [[maybe_unused]] ssize_t written = write(master, noise.data(), noise.size());
      [[maybe_unused]] ssize_t got = read(master, drain, sizeof drain);
      pollfd room{master, POLLOUT, 0};
      poll(&room, 1, 1);
    }
  });

  AModemSettingsDialog dialog(nullptr, MString("C:\\ZELP\\ZELPDIAL.INI"));
  QElapsedTimer sinceTick, running;
  qint64 longestGap = 0;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (sinceTick.isValid()) longestGap = std::max(longestGap, sinceTick.elapsed());
    sinceTick.start();
  });
  probe.start(50);
  MessageBoxReplies replies;
  replies.Push("Unable to locate your modem, it may not be responding or is in use by another "
               "application.",
               MB_OK | MB_ICONEXCLAMATION, IDOK);
  running.start();
  dialog.AutoConfig();
  EXPECT_TRUE(dialog.Busy());
  EXPECT_TRUE(testing::WaitFor([&] { return !dialog.Busy(); }, 10000));
  const qint64 took = running.elapsed();
  stop = true;
  flood.join();
  CoreShutdown();
  EXPECT_LT(took, 3000) << "AutoConfig read the noise for " << took << " ms";
  EXPECT_LT(longestGap, 1000) << "the interface stood still for " << longestGap << " ms";
  EXPECT_EQ(replies.Pending(), 0u);
}

}  // namespace
}  // namespace zelp
