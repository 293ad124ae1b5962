// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole install and removal from the distribution that scripts/dist makes, as a user runs it:
// a fresh ZELP root and XDG directories, a private session bus, the installer's windows driven
// on the offscreen platform, the real progman started by the installer, the installed dialer
// started from the autostart entry the install wrote and closed by the installer's choose step.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>

#include "installer/resources/installerdialogs.h"
#include "installer/resources/installerstrings.h"
#include "installer/ui/installerwindow.h"
#include "installer/ui/tests/installermessages.h"
#include "installer/ui/tests/modaldriver.h"
#include "platform/bus/globalatoms.h"
#include "platform/bus/programbus.h"
#include "platform/desktop/controlclass.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/windowstyles.h"
#include "platform/dospath.h"
#include "platform/testing/temproot.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"
#include "privatesessionbus.h"
#include "platform/testing/waitfor.h"

namespace zelp::installer {
namespace {

namespace fs = std::filesystem;
using zelp::testing::ReadHostFile;
using zelp::testing::WriteHostFile;

[[maybe_unused]] ::testing::Environment* const kBus =
    ::testing::AddGlobalTestEnvironment(new PrivateSessionBus);

using zelp::testing::WaitFor;

std::vector<std::string> MenuFiles(const std::string& root) {
  std::vector<std::string> files;
  for (const char* dir :
       {"/data/applications", "/data/desktop-directories", "/config/menus/applications-merged"}) {
    if (!fs::exists(root + dir)) continue;
    for (const auto& e : fs::directory_iterator(root + dir)) {
      // The desktop database's cache of which entry opens which link is the desktop's own.
      if (e.path().filename() != "mimeinfo.cache") files.push_back(e.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> IconFiles(const std::string& root) {
  std::vector<std::string> files;
  if (fs::exists(root + "/data/icons")) {
    for (const auto& e : fs::directory_iterator(root + "/data/icons"))
      files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

uint ProgmanPid() {
  QDBusReply<uint> pid =
      ProgramBus().interface()->servicePid(QStringLiteral("org.zelp.dde.PROGMAN"));
  return pid.isValid() ? pid.value() : 0;
}

class DistributionRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ProgramBusConnected()) << ProgramBusError();
    setenv("XDG_CONFIG_HOME", (root_.path() + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_.path() + "/data").c_str(), 1);
    // The machine's own link handlers are no part of the run: the installer would ask about them.
    setenv("XDG_DATA_DIRS", (root_.path() + "/system-data").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root_.path() + "/system-config").c_str(), 1);
    // The installer here is this test program, so PROGMAN.EXE is found on the PATH, not beside it.
    dist_ = root_.DriveC() + "/DIST";
    setenv("PATH", (dist_ + ":" + getenv("PATH")).c_str(), 1);
    std::string command = std::string(ZELP_SOURCE_DIR "/scripts/dist --no-build --build-dir ") +
                          ZELP_BUILD_DIR + " --out " + dist_ + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    RegisterInstallerStrings();
    RegisterInstallerDialogs();
    SetClock(&clock_);
  }
  void TearDown() override {
    SetClock(nullptr);
    if (uint pid = ProgmanPid()) kill(pid_t(pid), SIGTERM);
    if (dialerPid_ > 0 && !Ended(dialerPid_)) kill(dialerPid_, SIGKILL);
  }

  // Starts the installed dialer the way a login does: the desktop's launcher runs the autostart
  // entry the install wrote (the dialer is then no child of this test: it is known by its pid).
  void StartDialerFromAutostart(const std::string& entry) {
    WriteHostFile(root_.DriveC() + "/ZELP/zelpdial.ini",
                  "[Modem Settings]\r\nPort=1\r\n");  // modem set up
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    launcher_.setProcessEnvironment(env);
    launcher_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher_.start("gio", {"launch", QString::fromStdString(entry)});
    ASSERT_TRUE(launcher_.waitForFinished(10000));
    ASSERT_EQ(launcher_.exitCode(), 0) << "gio launch " << entry;
    ASSERT_TRUE(WaitFor([] { return GlobalFindAtom("MSGZELPDIAL") != 0; }))
        << "the autostart entry started no dialer";
    QDBusReply<uint> pid =
        ProgramBus().interface()->servicePid(QStringLiteral("org.zelp.dde.ZELPDIAL"));
    ASSERT_TRUE(pid.isValid());
    dialerPid_ = pid_t(pid.value());
  }
  // The process is gone (or only a zombie its new parent has not reaped yet).
  static bool Ended(pid_t pid) {
    std::string stat = ReadHostFile("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    return stat.empty() ||
           (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z');
  }

  zelp::testing::TempRoot root_;
  VirtualClock clock_;
  std::string dist_;
  QProcess launcher_;
  pid_t dialerPid_ = 0;
};

TEST_F(DistributionRunTest, InstallShowsTheGroupInTheMenuAndRemovalTakesEverythingAway) {
  auto window = std::make_unique<InstallerWindow>("C:\\DIST\\");
  bool ended = false;
  window->onEnd = [&] { ended = true; };
  window->exitWindows = [&](bool) { return ended = true; };
  ASSERT_TRUE(window->Create());
  MessageBoxReplies replies;
  replies.Push("Would you like to have ZELP Dialer automatically started when you log in?",
               MB_YESNO | MB_TASKMODAL, IDYES);
  replies.Push(kInstallCompleteText, MB_ICONQUESTION | MB_OKCANCEL | MB_TASKMODAL, IDCANCEL);
  replies.Push(kRemoveQuestionText, MB_ICONQUESTION | MB_OKCANCEL, IDOK);
  replies.Push(kRemovedText, MB_ICONQUESTION | MB_OKCANCEL | MB_TASKMODAL, IDCANCEL);
  ModalDriver driver;
  driver.Then([](QWidget* welcome) { Click(welcome, IDOK); });
  driver.Then([](QWidget* choose) { Click(choose, IDC_INSTALL); });
  driver.Then([&](QWidget* choose) {
    EXPECT_NE(ProgmanPid(), 0u) << "the group was not made by progman";
    std::vector<std::string> files = MenuFiles(root_.path());
    ASSERT_EQ(files.size(), 6u);  // four items, the directory entry and the merged menu
    std::string names;
    for (const std::string& file : files) {
      std::string check = "desktop-file-validate '" + file + "' 2>&1";
      if (file.ends_with(".desktop") || file.ends_with(".directory")) {
        EXPECT_EQ(std::system(check.c_str()), 0) << file << "\n" << ReadHostFile(file);
      }
      names += ReadHostFile(file);
    }
    for (const char* name :
         {"Name=Readme\n", "Name=ZELP Dialer\n", "Name=ZELP Dialer Help\n", "Name=ZELP News\n"})
      EXPECT_NE(names.find(name), std::string::npos) << name;
    EXPECT_NE(names.find("MimeType=x-scheme-handler/tel;x-scheme-handler/callto;\n"),
              std::string::npos);
    // Each item shows its program's icon: the dialer's is the icon group the program carries.
    EXPECT_EQ(IconFiles(root_.path()).size(), 2u) << "the dialer's and the news viewer's";
    bool dialerIcon = false;
    for (const std::string& icon : IconFiles(root_.path())) {
      if (icon.ends_with(".png")) dialerIcon = ReadHostFile(icon).rfind("\x89PNG", 0) == 0;
      EXPECT_NE(names.find("\nIcon=" + icon + "\n"), std::string::npos) << icon;
    }
    EXPECT_TRUE(dialerIcon);
    EXPECT_NE(names.find("zelphelp"), std::string::npos) << "the help item opens the help viewer";
    EXPECT_EQ(fs::file_size(DosToHostPath("C:\\ZELP\\ZELPDIAL")),
              fs::file_size(dist_ + "/zelpdial"));
    // The programs the menu items and the help files name are all installed (the news help
    // names zelpdde).
    for (const char* program : {"zelpdial", "zelphelp", "zelpnews", "zelpdde"})
      EXPECT_EQ(fs::file_size(DosToHostPath(std::string("C:\\ZELP\\") + program)),
                fs::file_size(dist_ + "/" + program))
          << program;
    // Yes to the load question: the login start names the copied dialer, with this root.
    std::string autostart = root_.path() + "/config/autostart/zelp-load.desktop";
    EXPECT_NE(ReadHostFile(autostart).find(DosToHostPath("C:\\ZELP\\zelpdial")), std::string::npos)
        << ReadHostFile(autostart);
    EXPECT_NE(ReadHostFile(autostart).find("ZELP_ROOT='" + root_.path() + "'"), std::string::npos);
    EXPECT_EQ(std::system(("desktop-file-validate '" + autostart + "'").c_str()), 0);
    // No program had telephone links: the dialer's item took them without a question, as the
    // desktop's own tools see it, and the desktop database lists it.
    std::string applications = root_.path() + "/data/applications";
    std::string dialerEntry;
    for (const std::string& file : MenuFiles(root_.path())) {
      if (ReadHostFile(file).find("MimeType=x-scheme-handler/tel;") != std::string::npos)
        dialerEntry = fs::path(file).filename().string();
    }
    ASSERT_FALSE(dialerEntry.empty());
    EXPECT_NE(ReadHostFile(root_.path() + "/config/mimeapps.list")
                  .find("x-scheme-handler/tel=" + dialerEntry),
              std::string::npos);
    if (std::system("command -v gio >/dev/null 2>&1") == 0) {
      std::string query =
          "gio mime x-scheme-handler/tel 2>&1 | grep -q 'Default application.*" + dialerEntry + "'";
      EXPECT_EQ(std::system(query.c_str()), 0) << "gio does not see the dialer as the tel: handler";
    }
    if (std::system("command -v update-desktop-database >/dev/null 2>&1") == 0) {
      EXPECT_TRUE(WaitFor([&] {
        return ReadHostFile(applications + "/mimeinfo.cache").find(dialerEntry) !=
               std::string::npos;
      })) << "the desktop database was not refreshed";
    }
    StartDialerFromAutostart(autostart);
    Click(choose, IDC_REMOVE);
  });
  driver.Then([&](QWidget* choose) {
    // The choose step has told the running dialer to close, and waited for it.
    EXPECT_EQ(GlobalFindAtom("MSGZELPDIAL"), 0);
    EXPECT_TRUE(WaitFor([&] { return Ended(dialerPid_); })) << "the dialer did not end";
    EXPECT_EQ(MenuFiles(root_.path()), std::vector<std::string>{});
    EXPECT_EQ(IconFiles(root_.path()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(root_.path() + "/config/autostart/zelp-load.desktop"));
    for (const char* file : {"ZELPDIAL", "ZELPNEWS", "ZELPHELP", "ZELPDDE", "ZELPX.DLL",
                             "README.TXT", "ZELPDIAL.HLP", "ZELPNEWS.HLP"})
      EXPECT_FALSE(fs::exists(DosToHostPath(std::string("C:\\ZELP\\") + file)))
          << file << " was left";
    Click(choose, IDCANCEL);
  });
  clock_.Advance(3000);
  EXPECT_TRUE(WaitFor([&] { return ended; }, 30000));
}

}  // namespace
}  // namespace zelp::installer
