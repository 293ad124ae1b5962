// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AutoConfig in real time on a port whose device floods it with noise (a pty), as the running
// program has it (its core started: the timers run on the host clock): the port is given up at
// once, and the dialog goes on painting and counting time meanwhile.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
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
#include "dialer/modem/modemsettings.h"
#include "dialer/modem/modemsettingsdialog.h"
#include "platform/desktop/combobox.h"
#include "platform/comm/tests/tempzelproot.h"
#include "platform/desktop/messagebox.h"
#include "platform/dospath.h"
#include "platform/testing/ptymodem.h"
#include "platform/testing/stallprobe.h"
#include "platform/testing/waitfor.h"
#include "resources/zelpdial/dialerresources.h"
#include "resources/zelpdial/modemsettingsdialog.h"

namespace zelp {
namespace {

class ModemSettingsPtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDialerResources();
    std::filesystem::create_directories(DosToHostPath("C:\\ZELP"));
    ASSERT_TRUE(CoreStartup());
    ASSERT_TRUE(pty_.Ok());
    pty_.LinkAs(1);  // the only entry: COM2 to COM9 are not mapped
  }
  void TearDown() override { CoreShutdown(); }

  TempZelpRoot root_;
  testing::PtyModem pty_;
};

TEST_F(ModemSettingsPtyTest, AutoConfigGivesUpAFloodingPortWithoutHoldingTheInterface) {
  const int master = pty_.Master();
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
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
  QElapsedTimer running;
  testing::StallProbe probe(50);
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
  EXPECT_LT(took, 3000) << "AutoConfig read the noise for " << took << " ms";
  EXPECT_LT(probe.LongestGap(), 1000)
      << "the interface stood still for " << probe.LongestGap() << " ms";
  EXPECT_EQ(replies.Pending(), 0u);
}

// OK and AutoConfig on a modem that answers every command at once (a pty): each answer is read
// as it arrives, on the port's notifier (not at the line's 200 ms look, nor after a reply
// time-out), and the program's timers keep their pace meanwhile.
TEST_F(ModemSettingsPtyTest, OkAndAutoConfigReadEachAnswerAsItArrives) {
  const struct {
    const char* what;
    unsigned button;
  } cases[] = {{"OK", IDOK}, {"AutoConfig", IDC_MSAUTOCONFIG}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::AnsweringModem modem(pty_.Master());
    AModemSettingsDialog dialog(nullptr, MString("C:\\ZELP\\ZELPDIAL.INI"));
    dialog.Field(IDC_MSBAUD)->setText("2400");
    QElapsedTimer running;
    testing::StallProbe probe(20);
    MessageBoxReplies replies;
    if (c.button == IDC_MSAUTOCONFIG)
      replies.Push("The Connection and Baud values have been set.\r\nIf a Baud rate was selected "
                   "which is greater than your modem rating, please select the correct baud rate.",
                   MB_OK, IDOK);
    running.start();
    QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog.Control(c.button)), Qt::LeftButton);
    EXPECT_TRUE(dialog.Busy());
    EXPECT_TRUE(testing::WaitFor([&] { return !dialog.Busy(); }, 10000));
    const qint64 took = running.elapsed();
    EXPECT_LT(took, 700) << "the answers were waited for: " << took << " ms";
    EXPECT_LT(probe.LongestGap(), 1000)
        << "the interface stood still for " << probe.LongestGap() << " ms";
    EXPECT_EQ(replies.Pending(), 0u);
    if (c.button == IDOK) {
      EXPECT_EQ(dialog.result(), IDOK);
      // Every probe answered OK; the line check's query has no value to compare, so the line
      // is kept as derived.
      EXPECT_EQ(ReadModemSettings(MString("C:\\ZELP\\ZELPDIAL.INI")).phoModemInit,
                "Q0E&D3S11=55S7=50");
      EXPECT_EQ(modem.Lines(), 7);
    } else {
      EXPECT_EQ(dialog.List(IDC_MSPORT)->currentText(), "COM1");
      EXPECT_EQ(dialog.Field(IDC_MSBAUD)->text(), "9600");
      EXPECT_EQ(modem.Lines(), 7);
    }
  }
}

}  // namespace
}  // namespace zelp
