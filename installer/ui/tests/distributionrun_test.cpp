// A whole install and removal from the distribution that scripts/dist makes, as a user runs it:
// a fresh ZELP root and XDG directories, a private session bus, the installer's windows driven
// on the offscreen platform, the real progman started by the installer, the installed dialer
// started and closed by the installer's choose step.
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
#include "installer/ui/tests/modaldriver.h"
#include "platform/bus/globalatoms.h"
#include "platform/bus/programbus.h"
#include "platform/desktop/controlclass.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/windowstyles.h"
#include "platform/dospath.h"
#include "platform/testing/temproot.h"
#include "platform/tickclock.h"
#include "privatesessionbus.h"

namespace zelp::installer {
namespace {

namespace fs = std::filesystem;
using zelp::testing::ReadHostFile;
using zelp::testing::WriteHostFile;

[[maybe_unused]] ::testing::Environment* const kBus =
    ::testing::AddGlobalTestEnvironment(new PrivateSessionBus);

bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}


std::vector<std::string> MenuFiles(const std::string& root) {
  std::vector<std::string> files;
  for (const char* dir : {"/data/applications", "/data/desktop-directories", "/config/menus/applications-merged"}) {
    if (!fs::exists(root + dir)) continue;
    for (const auto& e : fs::directory_iterator(root + dir)) files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

uint ProgmanPid() {
  QDBusReply<uint> pid = ProgramBus().interface()->servicePid(QStringLiteral("org.zelp.dde.PROGMAN"));
  return pid.isValid() ? pid.value() : 0;
}

class DistributionRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ProgramBusConnected()) << ProgramBusError();
    setenv("XDG_CONFIG_HOME", (root_.path() + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_.path() + "/data").c_str(), 1);
    // The installer here is this test program, so PROGMAN.EXE is found on the PATH, not beside it.
    dist_ = root_.DriveC() + "/DIST";
    setenv("PATH", (dist_ + ":" + getenv("PATH")).c_str(), 1);
    std::string command = std::string(ZELP_SOURCE_DIR "/scripts/dist --no-build --build-dir ") + ZELP_BUILD_DIR +
                          " --out " + dist_ + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    RegisterInstallerStrings();
    RegisterInstallerDialogs();
    SetClock(&clock_);
  }
  void TearDown() override {
    SetClock(nullptr);
    if (uint pid = ProgmanPid()) kill(pid_t(pid), SIGTERM);
    if (dialer_.state() != QProcess::NotRunning) {
      dialer_.kill();
      dialer_.waitForFinished(5000);
    }
  }

  void StartInstalledDialer() {
    WriteHostFile(root_.DriveC() + "/ZELP/zelpdial.ini", "[Modem Settings]\r\nPort=1\r\n");  // modem set up
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    dialer_.setProcessEnvironment(env);
    dialer_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    dialer_.start(QString::fromStdString(DosToHostPath("C:\\ZELP\\ZELPDIAL")), {});
    ASSERT_TRUE(dialer_.waitForStarted());
    ASSERT_TRUE(WaitFor([] { return GlobalFindAtom("MSGZELPDIAL") != 0; })) << "the installed dialer did not come up";
  }

  zelp::testing::TempRoot root_;
  VirtualClock clock_;
  std::string dist_;
  QProcess dialer_;
};

TEST_F(DistributionRunTest, InstallShowsTheGroupInTheMenuAndRemovalTakesEverythingAway) {
  auto window = std::make_unique<InstallerWindow>("C:\\DIST\\");
  bool ended = false;
  window->onEnd = [&] { ended = true; };
  window->exitWindows = [&](bool) { return ended = true; };
  ASSERT_TRUE(window->Create());
  MessageBoxReplies replies;
  replies.Push("Would you like to have ZELP Dialer automatically loaded when you start Windows?",
               MB_YESNO | MB_TASKMODAL, IDNO);
  replies.Push(
      "ZELP Install processing is complete, select OK to restart Windows! \r\nIf the product includes "
      "a registration card, please take a moment to fill it out.",
      MB_ICONQUESTION | MB_OKCANCEL | MB_TASKMODAL, IDCANCEL);
  replies.Push("Are you sure you want to remove the files?", MB_ICONQUESTION | MB_OKCANCEL, IDOK);
  replies.Push(
      "The main application files have been deleted.  Additional configuration and shared files may "
      "still remain on your sytem.  The files can be located as ZELP*.*.  Select OK to restart Windows.",
      MB_ICONQUESTION | MB_OKCANCEL | MB_TASKMODAL, IDCANCEL);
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
    for (const char* name : {"Name=Readme\n", "Name=ZELP Dialer\n", "Name=ZELP Dialer Help\n", "Name=ZELP News\n"})
      EXPECT_NE(names.find(name), std::string::npos) << name;
    EXPECT_NE(names.find("zelphelp"), std::string::npos) << "the help item opens the help viewer";
    EXPECT_EQ(fs::file_size(DosToHostPath("C:\\ZELP\\ZELPDIAL")), fs::file_size(dist_ + "/zelpdial"));
    StartInstalledDialer();
    Click(choose, IDC_REMOVE);
  });
  driver.Then([&](QWidget* choose) {
    // The choose step has told the running dialer to close, and waited for it.
    EXPECT_EQ(GlobalFindAtom("MSGZELPDIAL"), 0);
    EXPECT_TRUE(dialer_.waitForFinished(10000));
    EXPECT_EQ(dialer_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(MenuFiles(root_.path()), std::vector<std::string>{});
    for (const char* file : {"ZELPDIAL", "ZELPNEWS", "ZELPHELP", "ZELPX.DLL", "README.TXT", "ZELPDIAL.HLP", "ZELPNEWS.HLP"})
      EXPECT_FALSE(fs::exists(DosToHostPath(std::string("C:\\ZELP\\") + file))) << file << " was left";
    Click(choose, IDCANCEL);
  });
  clock_.Advance(3000);
  for (int i = 0; i < 6000 && !ended; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace zelp::installer
