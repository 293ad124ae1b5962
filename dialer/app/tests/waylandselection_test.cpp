// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The selection dialled on a Wayland desktop, as a user meets it: a compositor of the test's own,
// a private session bus that starts the dialer from its service file, wl-copy as the program that
// selected the text, and "zelpdde dial-selection" as the desktop's own shortcut runs it. Two
// compositors: sway's headless backend (a primary selection) and weston in a window of the test's
// X server (no primary selection, so the clipboard is read; its seat has a keyboard, so windows get
// the focus, which weston's headless backend never gives). sway will not run as root, so when the
// test runs as root everything of its session runs as an unprivileged user the test creates, in a
// tree that user owns. A dial is seen in the call log the Dial dialog writes when the (simulated)
// call ends, and in the port trace.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/waitfor.h"

namespace {

using zelp::testing::ServeFor;
using zelp::testing::WaitFor;

constexpr const char* kSessionUser = "zelp-wayland-test";

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct RunResult {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

class WaylandSession : public ::testing::Test {
 protected:
  // The compositor starts, and WAYLAND_DISPLAY goes into the session's environment.
  virtual void StartCompositor() = 0;
  virtual bool RefusesRoot() const = 0;
  virtual QProcess* Compositor() const = 0;

  void SetUp() override {
    if (geteuid() == 0 && RefusesRoot()) {
      if (getpwnam(kSessionUser) == nullptr) {
        QProcess::execute("useradd", {"--system", "--user-group", "--no-create-home", "--shell",
                                      "/usr/sbin/nologin", kSessionUser});
      }
      const passwd* user = getpwnam(kSessionUser);
      ASSERT_NE(user, nullptr) << "no user to run sway as (useradd failed)";
      uid_ = user->pw_uid;
      gid_ = user->pw_gid;
    }
    ASSERT_TRUE(dir_.isValid());
    home_ = dir_.path() + "/home";
    runtime_ = dir_.path() + "/runtime";
    QDir().mkpath(runtime_);
    QDir().mkpath(home_);
    QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    MakeDrive();
    if (uid_ != 0) {
      ASSERT_EQ(
          QProcess::execute("chown", {"-R", QString("%1:%2").arg(uid_).arg(gid_), dir_.path()}), 0);
    }
    StartCompositor();
    if (HasFatalFailure()) return;
    StartBus();
  }

  void TearDown() override {
    if (!bus_.isEmpty()) {
      Run(zelpdde_, {"close"});
      Run(zelpdde_, {"post", "ZELPDIAL", "KV_KILL_APPS"});
      WaitFor([this] { return !DialerServes(); }, 10000);
    }
    for (QProcess* process : {busDaemon_.get(), Compositor()}) {
      if (!process || process->state() == QProcess::NotRunning) continue;
      process->terminate();
      if (!process->waitForFinished(5000)) process->kill();
      process->waitForFinished(2000);
    }
  }

  // The drive tree: the dialer and zelpdde side by side, COM1 a simulated modem whose calls end
  // at once with NO CARRIER, so each dial leaves its record in the call log.
  void MakeDrive() {
    const QString root = dir_.path() + "/root";
    QDir().mkpath(root + "/drive_c/ZELP");
    QDir().mkpath(root + "/dosdevices");
    ASSERT_TRUE(QFile::link("../drive_c", root + "/dosdevices/c:"));
    ASSERT_TRUE(QFile::link("/", root + "/dosdevices/z:"));
    ASSERT_TRUE(WriteFile(root + "/dosdevices/com1", "sim\ndial nocarrier:50\n"));
    modem_ = root + "/dosdevices/com1";
    program_ = root + "/drive_c/ZELP/zelpdial";
    zelpdde_ = root + "/drive_c/ZELP/zelpdde";
    ASSERT_TRUE(QFile::copy(ZELPDIAL_PATH, program_));
    ASSERT_TRUE(QFile::copy(ZELPDDE_PATH, zelpdde_));
    ASSERT_TRUE(WriteFile(root + "/drive_c/ZELP/ZELPDIAL.INI",
                          "[Modem Settings]\r\nPort=1\r\nBaud=2400\r\nDebug=Yes\r\n"));
    callLog_ = root + "/drive_c/ZELP/ZELPCALL.CSV";
    trace_ = root + "/drive_c/WINDOWS/zelpcomm.out";
    QByteArray service =
        ReadFile(ZELP_SOURCE_DIR "/resources/desktop/org.zelp.dde.ZELPDIAL.service.in");
    ASSERT_TRUE(WriteFile(dir_.path() + "/services/org.zelp.dde.ZELPDIAL.service",
                          service.replace("{ZELP_EXEC}", program_.toUtf8())));
    environment_.insert("ZELP_ROOT", root);
  }

  // The session's environment, as the desktop hands it to every program (the bus's too).
  QProcessEnvironment SessionEnvironment() const {
    QProcessEnvironment environment = environment_;
    environment.insert("HOME", home_);
    environment.insert("XDG_RUNTIME_DIR", runtime_);
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    environment.insert("QT_QPA_PLATFORM", "wayland");
    environment.insert("LANG", "C.UTF-8");
    return environment;
  }

  QStringList AsSessionUser(const QString& program, const QStringList& arguments) const {
    if (uid_ == 0) return QStringList{program} + arguments;
    return QStringList{"setpriv",
                       "--reuid",
                       QString::number(uid_),
                       "--regid",
                       QString::number(gid_),
                       "--clear-groups",
                       "--",
                       program} +
           arguments;
  }

  std::unique_ptr<QProcess> Start(const QString& program, const QStringList& arguments,
                                  const QProcessEnvironment& environment) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    const QStringList command = AsSessionUser(program, arguments);
    process->start(command.front(), command.mid(1));
    return process;
  }

  RunResult Run(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                int ms = 30000) {
    std::unique_ptr<QProcess> process = Start(program, arguments, SessionEnvironment());
    RunResult result;
    if (!process->waitForStarted(5000)) return result;
    if (!input.isNull()) process->write(input);
    process->closeWriteChannel();
    WaitFor([&] { return process->state() == QProcess::NotRunning; }, ms);
    if (process->state() != QProcess::NotRunning) {
      process->kill();
      process->waitForFinished(2000);
      return result;
    }
    result.exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    result.out = process->readAllStandardOutput();
    result.err = process->readAllStandardError();
    return result;
  }

  void StartBus() {
    const QByteArray config =
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:dir=" +
        runtime_.toUtf8() + "</listen><servicedir>" + dir_.path().toUtf8() +
        "/services</servicedir><policy context=\"default\"><allow send_destination=\"*\" "
        "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    ASSERT_TRUE(WriteFile(home_ + "/bus.conf", config));
    if (uid_ != 0) QProcess::execute("chown", {QString::number(uid_), home_ + "/bus.conf"});
    busDaemon_ = Start("dbus-daemon",
                       {"--config-file=" + home_ + "/bus.conf", "--nofork", "--print-address"},
                       SessionEnvironment());
    ASSERT_TRUE(busDaemon_->waitForStarted(5000));
    ASSERT_TRUE(WaitFor([this] { return busDaemon_->canReadLine(); }, 5000))
        << busDaemon_->readAllStandardError().toStdString();
    bus_ = QString::fromUtf8(busDaemon_->readLine().trimmed());
    environment_.insert("DBUS_SESSION_BUS_ADDRESS", bus_);
  }

  bool DialerServes() {
    RunResult names = Run("dbus-send", {"--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                        "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"});
    return names.out.contains("org.zelp.dde.ZELPDIAL");
  }

  // The call log gets a line for number once its call has ended.
  ::testing::AssertionResult CallLogged(const char* number) {
    const QByteArray line = QByteArray(",out,") + number + ",";
    if (WaitFor([&] { return ReadFile(callLog_).contains(line); }, 20000))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "call log: " << ReadFile(callLog_).toStdString();
  }

  // The dial commands the port trace holds once the Dial dialog has been closed, each ended with
  // ";" (the command goes out as "ATDT" and the dial string, each a write to the modem).
  QByteArray DialsAfterClosing() {
    if (Run(zelpdde_, {"close"}).exitCode != 0) return "close failed";
    if (!WaitFor([this] { return ReadFile(trace_).contains("comm port closed\r\n"); }))
      return "no port trace";
    QByteArray dials, previous;
    for (const QByteArray& line : ReadFile(trace_).split('\n')) {
      const qsizetype at = line.indexOf("=WriteBuffer=\"");
      if (at < 0) continue;
      const QByteArray written = line.mid(at + 14).trimmed().chopped(1);
      if (previous == "ATDT" || previous == "ATDP") dials += previous + written + ";";
      previous = written;
    }
    return dials;
  }

  QTemporaryDir dir_{QDir::tempPath() + "/zelp-wayland-XXXXXX"};
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  QString home_, runtime_, program_, zelpdde_, callLog_, trace_, modem_, bus_;
  QProcessEnvironment environment_;
  std::unique_ptr<QProcess> busDaemon_;
};

class SwaySession : public WaylandSession {
 protected:
  bool RefusesRoot() const override { return true; }
  QProcess* Compositor() const override { return sway_.get(); }
  void StartCompositor() override {
    ASSERT_TRUE(WriteFile(home_ + "/sway.conf", "output HEADLESS-1 resolution 1024x768\n"));
    if (uid_ != 0) QProcess::execute("chown", {QString::number(uid_), home_ + "/sway.conf"});
    QProcessEnvironment environment = SessionEnvironment();
    environment.insert("WLR_BACKENDS", "headless");
    environment.insert("WLR_HEADLESS_OUTPUTS", "1");
    environment.insert("WLR_LIBINPUT_NO_DEVICES", "1");
    environment.insert("WLR_RENDERER", "pixman");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    sway_ = Start("sway", {"--config", home_ + "/sway.conf"}, environment);
    sway_->setProcessChannelMode(QProcess::MergedChannels);
    ASSERT_TRUE(sway_->waitForStarted(5000)) << "sway is not installed (scripts/setup)";
    QString socket, ipc;
    ASSERT_TRUE(WaitFor([&] {
      for (const QString& name : QDir(runtime_).entryList(QDir::System | QDir::Files)) {
        if (name.startsWith("wayland-") && !name.endsWith(".lock")) socket = name;
        if (name.startsWith("sway-ipc.")) ipc = runtime_ + "/" + name;
      }
      return !socket.isEmpty() && !ipc.isEmpty();
    })) << "sway did not start: "
        << sway_->readAll().toStdString();
    environment_.insert("WAYLAND_DISPLAY", socket);
    environment_.insert("SWAYSOCK", ipc);
  }

  // The focused window's title in sway's tree, "" when none has the focus.
  QString FocusedTitle() {
    RunResult tree = Run("swaymsg", {"--raw", "-t", "get_tree"});
    return FocusedName(QJsonDocument::fromJson(tree.out).object());
  }
  static QString FocusedName(const QJsonObject& node) {
    if (node.value("focused").toBool()) return node.value("name").toString();
    for (const char* children : {"nodes", "floating_nodes"}) {
      for (const QJsonValue& child : node.value(children).toArray()) {
        const QString name = FocusedName(child.toObject());
        if (!name.isEmpty()) return name;
      }
    }
    return {};
  }

  std::unique_ptr<QProcess> sway_;
};

// weston as a window of the test's X server: its seat has the X server's keyboard, and weston has
// no primary selection.
class WestonSession : public WaylandSession {
 protected:
  bool RefusesRoot() const override { return false; }
  QProcess* Compositor() const override { return weston_.get(); }
  void StartCompositor() override {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "no X server for weston's window";
    QProcessEnvironment environment = SessionEnvironment();
    environment.insert("DISPLAY", qEnvironmentVariable("DISPLAY"));
    if (qEnvironmentVariableIsSet("XAUTHORITY"))
      environment.insert("XAUTHORITY", qEnvironmentVariable("XAUTHORITY"));
    environment.remove("WAYLAND_DISPLAY");
    weston_ = Start("weston",
                    {"--backend=x11-backend.so", "--use-pixman", "--width=1024", "--height=768",
                     "--idle-time=0", "--socket=wayland-weston"},
                    environment);
    weston_->setProcessChannelMode(QProcess::MergedChannels);
    ASSERT_TRUE(weston_->waitForStarted(5000)) << "weston is not installed (scripts/setup)";
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(runtime_ + "/wayland-weston"); }))
        << "weston did not start: " << weston_->readAll().toStdString();
    environment_.insert("WAYLAND_DISPLAY", "wayland-weston");
  }

  std::unique_ptr<QProcess> weston_;
};

// The user selected a number (two lines of it) in another program, then pressed the key bound to
// the command: the bus starts the dialer, its Dial dialog takes the focus and dials the selection
// as the hot key would (first CR and LF gone, the letter as its digit).
TEST_F(SwaySession, DialSelectionStartsTheDialerAndDialsThePrimarySelection) {
  ASSERT_EQ(Run("wl-copy", {"--primary"}, "555-1234\r\nx").exitCode, 0);
  ASSERT_EQ(Run("wl-paste", {"--primary", "--no-newline"}).out, "555-1234\r\nx");
  RunResult dial = Run(zelpdde_, {"dial-selection"});
  ASSERT_EQ(dial.exitCode, 0) << dial.err.toStdString();
  EXPECT_TRUE(CallLogged("55512349"));
  EXPECT_TRUE(FocusedTitle().startsWith("Dial")) << FocusedTitle().toStdString();
  EXPECT_EQ(DialsAfterClosing(), "ATDT55512349;");

  // Message 5121 dials what was copied, read by the Dial dialog the same way.
  QFile::remove(trace_);
  ASSERT_EQ(Run("wl-copy", {}, "555-0100").exitCode, 0);
  ASSERT_EQ(Run(zelpdde_, {"post", "ZELPDIAL", "5121"}).exitCode, 0);
  EXPECT_TRUE(CallLogged("5550100"));
  EXPECT_EQ(DialsAfterClosing(), "ATDT5550100;");
}

// A Dial dialog in a call when the key is pressed on text it refuses: it says why and the call
// goes on to its own end (no carrier), rather than being hung up before the text was read.
TEST_F(SwaySession, RefusedSelectionLeavesTheOpenDialogsCallAlone) {
  ASSERT_TRUE(WriteFile(modem_, "sim\ndial nocarrier:3000\n"));
  ASSERT_EQ(Run(zelpdde_, {"dial", "555-0001"}).exitCode, 0);
  ASSERT_TRUE(WaitFor([this] { return FocusedTitle().startsWith("Dial"); }, 20000))
      << "no Dial dialog took the focus: " << FocusedTitle().toStdString();
  ASSERT_EQ(Run("wl-copy", {"--primary"}, "555;Z").exitCode, 0);
  ASSERT_EQ(Run(zelpdde_, {"dial-selection"}).exitCode, 0);
  EXPECT_TRUE(WaitFor([this] { return FocusedTitle() == "ZELP Dialer"; }))
      << "no box said why: " << FocusedTitle().toStdString();
  ASSERT_TRUE(CallLogged("5550001")) << "the call never ended";
  const QByteArray log = ReadFile(callLog_);
  EXPECT_TRUE(log.trimmed().endsWith(",no carrier")) << log.toStdString();
  EXPECT_EQ(log.count('\n'), 1) << log.toStdString();
  Run("swaymsg", {"kill"});  // the box, as its close button does
  EXPECT_EQ(DialsAfterClosing(), "ATDT5550001;");
}

// Nothing selected anywhere: the Dial dialog opens with the focus, empty, and dials nothing.
TEST_F(SwaySession, NothingSelectedDialsNothing) {
  RunResult dial = Run(zelpdde_, {"dial-selection"});
  ASSERT_EQ(dial.exitCode, 0) << dial.err.toStdString();
  ASSERT_TRUE(WaitFor([this] { return FocusedTitle().startsWith("Dial"); }, 20000))
      << "no Dial dialog took the focus: " << FocusedTitle().toStdString();
  ServeFor(1000);  // time enough to read a selection and dial it, had there been one
  EXPECT_FALSE(QFile::exists(callLog_));
  EXPECT_EQ(DialsAfterClosing(), "");
}

// Where the compositor has no primary selection, the key dials what was copied: the dialer that
// the command starts, a second press into the Dial dialog that is open, and message 5121 alike.
TEST_F(WestonSession, DialSelectionDialsTheClipboardWhereThereIsNoPrimarySelection) {
  ASSERT_EQ(Run("wl-copy", {}, "555-1234\r\nx").exitCode, 0);
  ASSERT_NE(Run("wl-paste", {"--primary"}).exitCode, 0) << "weston has a primary selection now";
  ASSERT_EQ(Run(zelpdde_, {"dial-selection"}).exitCode, 0);
  EXPECT_TRUE(CallLogged("55512349"));

  ASSERT_EQ(Run("wl-copy", {}, "555-0002").exitCode, 0);
  ASSERT_EQ(Run(zelpdde_, {"dial-selection"}).exitCode, 0);
  EXPECT_TRUE(CallLogged("5550002"));
  EXPECT_EQ(DialsAfterClosing(), "ATDT55512349;ATDT5550002;");

  QFile::remove(trace_);
  ASSERT_EQ(Run("wl-copy", {}, "555-0100").exitCode, 0);
  ASSERT_EQ(Run(zelpdde_, {"post", "ZELPDIAL", "5121"}).exitCode, 0);
  EXPECT_TRUE(CallLogged("5550100"));
  EXPECT_EQ(DialsAfterClosing(), "ATDT5550100;");
}

}  // namespace
