// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Telephone links as the desktop hands them over: "gio open tel:..." on a private XDG
// environment (the dialer's desktop entry and a mimeapps.list making it the tel: and callto:
// handler) and a private session bus that knows the dialer's service file. The dialer is the
// real program on a ZELP root whose COM1 is the simulated modem, which answers every dial with
// ERROR at once; a dial is seen in the port trace written when the Dial dialog closes, once the
// call log shows the dial has gone out (a close before that dials nothing).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <signal.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "peerprocess.h"
#include "platform/testing/waitfor.h"

namespace {

constexpr const char* kDialerService = "org.zelp.dde.ZELPDIAL";

// Links go through gio and a dialer started on demand: give them longer than the usual wait.
bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
  return zelp::testing::WaitFor(done, ms);
}

bool WriteFile(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A template of resources/desktop with the program's path, quoted, in place of {ZELP_EXEC}.
QByteArray FromTemplate(const char* name, const QString& program) {
  QByteArray text = ReadFile(QStringLiteral(ZELP_SOURCE_DIR "/resources/desktop/") + name);
  return text.replace("{ZELP_EXEC}", "\"" + program.toUtf8() + "\"");
}

// The session: a drive tree with the dialer, an XDG environment whose tel: handler it is, and a
// bus whose service directory holds its service file. Children inherit all of it.
class LinkDesktop : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QString root = dir_.filePath("root");
    QDir().mkpath(root + "/drive_c/ZELP");
    QDir().mkpath(root + "/dosdevices");
    ASSERT_TRUE(QFile::link("../drive_c", root + "/dosdevices/c:"));
    ASSERT_TRUE(QFile::link("/", root + "/dosdevices/z:"));
    ASSERT_TRUE(WriteFile(root + "/dosdevices/com1", "sim\ndial error\n"));
    program_ = root + "/drive_c/ZELP/zelpdial";
    ASSERT_TRUE(QFile::copy(ZELPDIAL_PATH, program_));
    ASSERT_TRUE(
        WriteFile(root + "/drive_c/ZELP/ZELPDIAL.INI",
                  "[Modem Settings]\r\nPort=1\r\nBaud=2400\r\nDebug=Yes\r\nLongDistance=1\r\n"
                  "International=011\r\nAreaCode=312\r\n[ZELP Dialer]\r\nCountryCode=1\r\n"));
    trace_ = root + "/drive_c/WINDOWS/zelpcomm.out";
    callLog_ = root + "/drive_c/ZELP/ZELPCALL.CSV";

    ASSERT_TRUE(WriteFile(dir_.filePath("data/applications/org.zelp.dialer.desktop"),
                          FromTemplate("zelpdial.desktop.in", program_)));
    ASSERT_TRUE(WriteFile(dir_.filePath("config/mimeapps.list"),
                          "[Default Applications]\nx-scheme-handler/tel=org.zelp.dialer.desktop\n"
                          "x-scheme-handler/callto=org.zelp.dialer.desktop\n"));
    ASSERT_TRUE(WriteFile(dir_.filePath("services/org.zelp.dde.ZELPDIAL.service"),
                          FromTemplate("org.zelp.dde.ZELPDIAL.service.in", program_)));
    QDir().mkpath(dir_.filePath("none"));
    qputenv("ZELP_ROOT", root.toUtf8());
    qputenv("XDG_DATA_HOME", dir_.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
    qputenv("XDG_DATA_DIRS", dir_.filePath("none").toUtf8());
    qputenv("XDG_CONFIG_DIRS", dir_.filePath("none").toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");  // xdotool sees the windows
    StartBus();
  }

  void TearDown() override {
    if (!bus_) return;
    bus_->kill();
    bus_->waitForFinished(5000);
    delete bus_;
  }

  static LinkDesktop* Get() { return instance_; }
  LinkDesktop() { instance_ = this; }
  const QString& Program() const { return program_; }
  const QString& TracePath() const { return trace_; }
  const QString& CallLogPath() const { return callLog_; }
  QString Path(const QString& name) const { return dir_.filePath(name); }

 private:
  void StartBus() {
    const QByteArray config =
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>\n"
        "<servicedir>" +
        dir_.filePath("services").toUtf8() +
        "</servicedir>\n"
        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    ASSERT_TRUE(WriteFile(dir_.filePath("bus.conf"), config));
    bus_ = new QProcess;
    EndWithThisProcess(*bus_);
    bus_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bus_->start("dbus-daemon",
                {"--config-file=" + dir_.filePath("bus.conf"), "--nofork", "--print-address"});
    ASSERT_TRUE(bus_->waitForStarted(5000)) << "dbus-daemon cannot be started";
    while (!bus_->canReadLine()) ASSERT_TRUE(bus_->waitForReadyRead(5000));
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->readLine().trimmed());
  }

  static inline LinkDesktop* instance_ = nullptr;
  QTemporaryDir dir_;
  QString program_;
  QString trace_;
  QString callLog_;
  QProcess* bus_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kDesktop =
    ::testing::AddGlobalTestEnvironment(new LinkDesktop);

struct ToolResult {
  int exitCode = -1;
  QByteArray err;
};

ToolResult RunTool(const QString& program, const QStringList& arguments, int ms = 30000) {
  QProcess process;
  process.start(program, arguments);
  ToolResult run;
  if (!process.waitForStarted(5000)) return run;
  WaitFor([&] { return process.state() == QProcess::NotRunning; }, ms);
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(2000);
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.err = process.readAllStandardError();
  return run;
}

ToolResult Zelpdde(const QStringList& arguments) { return RunTool(ZELPDDE_PATH, arguments); }

// The visible windows whose titles match.
QStringList VisibleWindows(const QString& titleRegex) {
  QProcess search;
  search.start("xdotool", {"search", "--onlyvisible", "--name", titleRegex});
  if (!search.waitForFinished(5000)) return {};
  return QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QString VisibleWindow(const QString& titleRegex) { return VisibleWindows(titleRegex).value(0); }

QDBusConnectionInterface* Bus() { return QDBusConnection::sessionBus().interface(); }
bool DialerServes() { return Bus()->isServiceRegistered(kDialerService); }

class PhoneLinkDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    ASSERT_FALSE(DialerServes()) << "a dialer runs already";
    QFile::remove(LinkDesktop::Get()->TracePath());
    QFile::remove(LinkDesktop::Get()->CallLogPath());
  }
  void TearDown() override {
    if (!DialerServes()) return;
    const uint pid = Bus()->servicePid(kDialerService);
    Zelpdde({"close"});
    Zelpdde({"post", "ZELPDIAL", "KV_KILL_APPS"});
    if (!WaitFor([] { return !DialerServes(); }, 10000) && pid != 0) {
      ::kill(static_cast<pid_t>(pid), SIGKILL);  // the dialer this test started
      WaitFor([] { return !DialerServes(); }, 5000);
    }
  }

  // The handler gio starts keeps gio's output: a file, not a pipe that closes with gio.
  static ToolResult GioOpen(const QString& uri) {
    const QString errors = LinkDesktop::Get()->Path("gio.err");
    QProcess gio;
    gio.setStandardOutputFile(QProcess::nullDevice());
    gio.setStandardErrorFile(errors);
    gio.start("gio", {"open", uri});
    ToolResult run;
    if (!gio.waitForFinished(30000)) return run;
    run.exitCode = gio.exitStatus() == QProcess::NormalExit ? gio.exitCode() : -1;
    run.err = ReadFile(errors);
    return run;
  }

  // Waits for the Dial dialog and its dial's outcome in the call log, closes the dialog through
  // the dialer's service and returns the dial commands the port trace holds then, each ended
  // with ";".
  static std::string DialAfterClosing() {
    if (!WaitFor([] { return !VisibleWindow("^Dial").isEmpty(); })) return "no Dial dialog";
    if (!WaitFor([] { return !ReadFile(LinkDesktop::Get()->CallLogPath()).isEmpty(); }))
      return "no dial in the call log";
    ToolResult close = Zelpdde({"close"});
    if (close.exitCode != 0) return "zelpdde close: " + close.err.toStdString();
    const QString trace = LinkDesktop::Get()->TracePath();
    if (!WaitFor([&] { return ReadFile(trace).contains("comm port closed\r\n"); }))
      return "no port trace";
    // The dial command goes out as "ATDT" and the dial string, each a write to the modem.
    std::string dials, previous;
    for (const QByteArray& line : ReadFile(trace).split('\n')) {
      const qsizetype at = line.indexOf("=WriteBuffer=\"");
      if (at < 0) continue;
      const std::string written = line.mid(at + 14).trimmed().chopped(1).toStdString();
      if (previous == "ATDT" || previous == "ATDP") dials += previous + written + ";";
      previous = written;
    }
    return dials;
  }
};

// gio runs with pipes for its output here, which close when it ends: the dialer it started
// keeps them and must live on when it writes its first warning there.
TEST_F(PhoneLinkDesktopTest, LinkDialsWhenNoDialerRuns) {
  ToolResult open = RunTool("gio", {"open", "tel:+1-415-555-1234;ext=7"});
  ASSERT_EQ(open.exitCode, 0) << open.err.toStdString();
  EXPECT_EQ(DialAfterClosing(), "ATDT14155551234,7;");
}

TEST_F(PhoneLinkDesktopTest, LinkGoesToTheRunningDialerAndTheSecondCopyEnds) {
  QProcess dialer;
  EndWithThisProcess(dialer);
  dialer.setProcessChannelMode(QProcess::ForwardedChannels);
  dialer.start(LinkDesktop::Get()->Program(), {});
  ASSERT_TRUE(WaitFor(DialerServes)) << "the dialer did not come up";
  ToolResult open = GioOpen("callto:(555) 0199");
  ASSERT_EQ(open.exitCode, 0) << open.err.toStdString();
  EXPECT_EQ(DialAfterClosing(), "ATDT5550199;");
  EXPECT_EQ(VisibleWindows("^ZELP Dialer$").size(), 1) << "the second copy kept a window";
  EXPECT_EQ(Bus()->servicePid(kDialerService).value(), static_cast<uint>(dialer.processId()));
  Zelpdde({"post", "ZELPDIAL", "KV_KILL_APPS"});
  EXPECT_TRUE(zelp::testing::WaitForEnd(dialer));
}

// A second copy started from a folder of its own, with settings of its own, hands the link or
// number over as it is: the running dialer composes it with its settings, its dialing prefix
// included, and a number in its own area code dials as a local call however it came.
TEST_F(PhoneLinkDesktopTest, ASecondCopyLeavesTheComposingToTheRunningDialer) {
  const QString ini = QFileInfo(LinkDesktop::Get()->Program()).dir().filePath("ZELPDIAL.INI");
  const QByteArray ownSettings = ReadFile(ini);
  ASSERT_TRUE(
      WriteFile(ini, QByteArray(ownSettings).replace("Debug=Yes", "Debug=Yes\r\nPrefix=9,")));
  QDir other = QFileInfo(LinkDesktop::Get()->Program()).dir();
  ASSERT_TRUE(other.cdUp());
  const QString otherCopy = other.filePath("OTHER/zelpdial");
  ASSERT_TRUE(WriteFile(other.filePath("OTHER/ZELPDIAL.INI"),
                        "[Modem Settings]\r\nPort=1\r\nLongDistance=0\r\nInternational=00\r\n"
                        "[ZELP Dialer]\r\nCountryCode=1\r\n"));
  QFile::remove(otherCopy);
  ASSERT_TRUE(QFile::copy(LinkDesktop::Get()->Program(), otherCopy));

  QProcess dialer;
  EndWithThisProcess(dialer);
  dialer.setProcessChannelMode(QProcess::ForwardedChannels);
  dialer.start(LinkDesktop::Get()->Program(), {});
  ASSERT_TRUE(WaitFor(DialerServes)) << "the dialer did not come up";
  struct Case {
    QStringList arguments;
    const char* dial;
  };
  const Case cases[] = {
      {{"tel:+1-555-123-4567"}, "ATDT9,15551234567;"},
      {{"--dial", "(312) 555-0199"}, "ATDT9,5550199;"},
      {{"--dial", "+44 (20) 7946-0000 ext. 12"}, "ATDT9,011442079460000,12;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QFile::remove(LinkDesktop::Get()->TracePath());
    QFile::remove(LinkDesktop::Get()->CallLogPath());
    ToolResult second = RunTool(otherCopy, c.arguments);
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(DialAfterClosing(), c.dial);
    ASSERT_TRUE(WaitFor([] { return VisibleWindow("^Dial").isEmpty(); }));
  }
  Zelpdde({"post", "ZELPDIAL", "KV_KILL_APPS"});
  EXPECT_TRUE(zelp::testing::WaitForEnd(dialer));
  WriteFile(ini, ownSettings);
}

TEST_F(PhoneLinkDesktopTest, HostileLinkIsShownAndDialsNothing) {
  ToolResult open = GioOpen("tel:555%0D%0AATZ");
  ASSERT_EQ(open.exitCode, 0) << open.err.toStdString();
  const QString errors = LinkDesktop::Get()->Path("gio.err");  // the handler's too
  QString box;
  ASSERT_TRUE(WaitFor([&] { return !(box = VisibleWindow("^ZELP Dialer$")).isEmpty(); }))
      << "no message box";
  EXPECT_FALSE(DialerServes()) << "the refused link started the dialer";
  // Return until the box has gone: a key that comes before the box has the focus is lost.
  ASSERT_TRUE(WaitFor([&] {
    if (VisibleWindow("^ZELP Dialer$").isEmpty()) return true;
    QProcess::execute("xdotool", {"windowfocus", "--sync", box, "key", "Return"});
    return false;
  })) << "the box stays";
  EXPECT_TRUE(WaitFor([&] { return ReadFile(errors).contains("tel:555%0D%0AATZ"); }))
      << ReadFile(errors).toStdString();
  EXPECT_TRUE(ReadFile(errors).contains("control characters")) << ReadFile(errors).toStdString();
  EXPECT_FALSE(QFile::exists(LinkDesktop::Get()->TracePath())) << "the port was opened";
}

// A link clicked right after "zelpdde close" ended the Dial dialog of an earlier dial: the
// closed dialog has let the port go, so the link's number is dialled, with no message box.
TEST_F(PhoneLinkDesktopTest, LinkRightAfterADialDialogClosedIsDialled) {
  ToolResult dial = Zelpdde({"dial", "555-1234"});
  ASSERT_EQ(dial.exitCode, 0) << dial.err.toStdString();
  ASSERT_TRUE(WaitFor([] { return !VisibleWindow("^Dial$").isEmpty(); })) << "no Dial dialog";
  ToolResult close = Zelpdde({"close"});
  ASSERT_EQ(close.exitCode, 0) << close.err.toStdString();
  ToolResult open = GioOpen("tel:555-0142");
  ASSERT_EQ(open.exitCode, 0) << open.err.toStdString();
  ASSERT_TRUE(WaitFor([] {
    return ReadFile(LinkDesktop::Get()->CallLogPath()).contains(",5550142,");
  })) << ReadFile(LinkDesktop::Get()->CallLogPath()).toStdString();
  EXPECT_EQ(VisibleWindows("^ZELP Dialer$").size(), 1) << "a message box beside the main window";
  EXPECT_EQ(VisibleWindows("^Dial$").size(), 1);
  ASSERT_EQ(Zelpdde({"close"}).exitCode, 0);
  ASSERT_TRUE(
      WaitFor([] { return ReadFile(LinkDesktop::Get()->TracePath()).contains("5550142"); }));
  EXPECT_TRUE(ReadFile(LinkDesktop::Get()->TracePath()).contains("=WriteBuffer=\"5550142\""));
}

// A link that starts the dialer on a port that does not open: once its message is answered the
// link's number stays in the main window's number field (and is remembered for a form made
// later), so the user can dial it again.
TEST_F(PhoneLinkDesktopTest, ALinksNumberStaysInTheFormAfterThePortFailed) {
  const QString com1 =
      QFileInfo(LinkDesktop::Get()->Program()).dir().filePath("../../dosdevices/com1");
  const QString ini = QFileInfo(LinkDesktop::Get()->Program()).dir().filePath("ZELPDIAL.INI");
  const QByteArray simulated = ReadFile(com1);
  ASSERT_TRUE(QFile::remove(com1));
  ASSERT_TRUE(QFile::link(LinkDesktop::Get()->Path("no-such-device"), com1));
  ToolResult open = GioOpen("tel:555-0177");
  ASSERT_EQ(open.exitCode, 0) << open.err.toStdString();
  EXPECT_TRUE(WaitFor([] { return VisibleWindows("^ZELP Dialer$").size() == 2; }))
      << "no port message beside the main window";
  EXPECT_TRUE(WaitFor([&] {
    if (VisibleWindows("^ZELP Dialer$").size() < 2) return true;
    QProcess::execute("xdotool", {"key", "Return"});  // the box has the focus
    return false;
  })) << "the port message stays";
  EXPECT_TRUE(DialerServes());
  EXPECT_TRUE(WaitFor([&] { return ReadFile(ini).contains("555-0177"); }))
      << ReadFile(ini).toStdString();
  ASSERT_TRUE(QFile::remove(com1));
  ASSERT_TRUE(WriteFile(com1, simulated));
}

// The bus starts the dialer for "zelpdde dial"; "hangup" and "close" then reach its Dial dialog.
TEST_F(PhoneLinkDesktopTest, ZelpddeDialStartsTheDialerThroughTheBus) {
  ToolResult dial = Zelpdde({"dial", "555-1234"});
  ASSERT_EQ(dial.exitCode, 0) << dial.err.toStdString();
  ASSERT_TRUE(WaitFor([] { return !VisibleWindow("^Dial").isEmpty(); })) << "no Dial dialog";
  ToolResult hangUp = Zelpdde({"hangup"});
  EXPECT_EQ(hangUp.exitCode, 0) << hangUp.err.toStdString();
  EXPECT_EQ(DialAfterClosing(), "ATDT5551234;");
}

}  // namespace
