// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dial shortcut through the real desktop portal: xdg-desktop-portal with the KDE backend and
// kglobalaccel, started by D-Bus activation on a private session bus of this test whose
// activation environment names KDE as the desktop and the test's headless weston as the display
// (the KDE backend offers global shortcuts to Wayland sessions only). The session is created and
// the shortcut bound, and what the desktop answered is what Preferences is told; a new key saved
// in Preferences is bound again. A press of the bound key cannot be made here: no seat of the
// headless compositor has a keyboard.
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialer/app/hotkeyvalue.h"
#include "dialer/app/portalshortcut.h"
#include "dialer/app/preferencesdialog.h"
#include "platform/desktop/combobox.h"
#include "platform/testing/waitfor.h"
#include "resources/zelpdial/menus.h"
#include "resources/zelpdial/preferencesdialog.h"
#include "resources/zelpdial/strings.h"

#include "runningdialer.h"

namespace zelp {
namespace {

// A session bus that starts the portal, its KDE backend and kglobalaccel as a desktop session's
// bus does.
class PortalBus : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QByteArray config =
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:dir=" +
        dir_.path().toUtf8() + "</listen><servicedir>" + dir_.filePath("services").toUtf8() +
        "</servicedir><policy context=\"default\">"
        "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
        "<allow own=\"*\"/></policy></busconfig>\n";
    // The system's own service files for the portal, its KDE backend, its permission store and
    // kglobalaccel, and for nothing else the portal would start (a keyring, a document store).
    QDir().mkpath(dir_.filePath("services"));
    for (const char* name :
         {"org.freedesktop.portal.Desktop", "org.freedesktop.impl.portal.desktop.kde",
          "org.freedesktop.impl.portal.PermissionStore", "org.kde.kglobalaccel"}) {
      const QString service = QString(name) + ".service";
      ASSERT_TRUE(QFile::copy("/usr/share/dbus-1/services/" + service,
                              dir_.filePath("services/" + service)))
          << name << " is not installed (scripts/setup installs it)";
    }
    QFile file(dir_.filePath("bus.conf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(config) == config.size());
    file.close();
    setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
    setenv("HOME", dir_.path().toUtf8().constData(), 1);  // kglobalaccel keeps its files there
    bus_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bus_.start("dbus-daemon",
               {"--config-file=" + dir_.filePath("bus.conf"), "--nofork", "--print-address"});
    ASSERT_TRUE(bus_.waitForStarted(5000)) << "dbus-daemon cannot be started";
    ASSERT_TRUE(testing::WaitFor([this] { return bus_.canReadLine(); }, 5000));
    setenv("DBUS_SESSION_BUS_ADDRESS", bus_.readLine().trimmed().constData(), 1);
  }
  // The services the bus started for the test (the portal, its backend, kglobalaccel, the keyring
  // the portal asks for) end with it.
  void TearDown() override {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const QStringList names = bus ? bus->registeredServiceNames().value() : QStringList();
    for (const QString& name : names) {
      if (name.startsWith(':') || name == QLatin1String("org.freedesktop.DBus")) continue;
      const auto pid = static_cast<pid_t>(bus->servicePid(name).value());
      if (pid != 0 && pid != getpid() && pid != bus_.processId()) kill(pid, SIGTERM);
    }
    bus_.terminate();
    if (!bus_.waitForFinished(5000)) bus_.kill();
  }

 private:
  QTemporaryDir dir_;
  QProcess bus_;
};

[[maybe_unused]] ::testing::Environment* const kBus =
    ::testing::AddGlobalTestEnvironment(new PortalBus);

TEST(PortalShortcutTest, CreatesTheSessionAndBindsTheShortcutWithTheRealPortal) {
  RegisterDialerStrings();
  int presses = 0;
  PortalShortcut portal([&presses] { ++presses; });
  portal.Bind(kDefaultDialHotkeyValue);
  ASSERT_EQ(portal.GetState(), PortalShortcut::State::kAsking) << "the portal was not asked";
  ASSERT_TRUE(
      testing::WaitFor([&] { return portal.GetState() != PortalShortcut::State::kAsking; }, 30000))
      << "the portal never answered";
  // Measured with xdg-desktop-portal-kde 5.27: the backend takes the shortcut and leaves its key
  // to the user's shortcut settings (an empty list of bound shortcuts).
  ASSERT_NE(portal.GetState(), PortalShortcut::State::kUnavailable)
      << portal.Problem().toStdString();
  const std::string note = NoHotKeyNoteText(&portal);
  if (portal.GetState() == PortalShortcut::State::kBound) {
    EXPECT_NE(note.find(portal.Trigger().toStdString()), std::string::npos) << note;
  } else {
    EXPECT_NE(note.find("bound no key"), std::string::npos) << note;
  }
  EXPECT_EQ(presses, 0);
}

// Every BindShortcuts call on the test's bus, as dbus-monitor (a monitor of the bus, as a
// developer would watch it) prints them.
class BindCalls {
 public:
  BindCalls() {
    monitor_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    monitor_.start("dbus-monitor",
                   {"--address", qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                    "type='method_call',interface='org.freedesktop.portal.GlobalShortcuts',"
                    "member='BindShortcuts'"});
  }
  ~BindCalls() {
    monitor_.terminate();
    if (!monitor_.waitForFinished(5000)) monitor_.kill();
  }
  BindCalls(const BindCalls&) = delete;
  BindCalls& operator=(const BindCalls&) = delete;

  // It watches once it has said it took the bus (its own NameAcquired).
  bool Watching() {
    Read();
    return text_.contains("NameAcquired");
  }
  // The preferred trigger of each call so far, in the order the bus carried them ("" for none).
  std::vector<std::string> Triggers() {
    Read();
    std::vector<std::string> triggers;
    static const QRegularExpression call("member=BindShortcuts\\b");
    static const QRegularExpression trigger(
        "string \"preferred_trigger\"\\s+variant\\s+string \"([^\"]*)\"");
    const QStringList calls = text_.split(call);
    for (qsizetype i = 1; i < calls.size(); ++i) {
      const QRegularExpressionMatch match = trigger.match(calls[i]);
      triggers.push_back(match.hasMatch() ? match.captured(1).toStdString() : "");
    }
    return triggers;
  }

 private:
  void Read() { text_ += QString::fromUtf8(monitor_.readAllStandardOutput()); }

  QProcess monitor_;
  QString text_;
};

// The whole dialer, started with Ctrl+Alt+D as its key, under the bus that has the portal.
class PortalRebindTest : public RunningDialerTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::WaitFor([this] { return binds_.Watching(); }, 10000))
        << "dbus-monitor does not watch the bus";
    RunningDialerTest::SetUp();
  }
  std::string ExtraSettings() override { return "[ZELP Dialer]\r\nDialHotkey=268763204\r\n"; }
  const PortalShortcut* Portal() const { return app_->MainWindow()->Portal(); }
  bool Settled() const {
    return Portal() != nullptr && Portal()->GetState() != PortalShortcut::State::kAsking;
  }
  // Preferences as the user works it: act on the boxes and the key, then press the button.
  void RunPreferences(const std::function<void(APreferencesDialog&)>& choose, unsigned button) {
    ModalScript script(
        {{[] { return qobject_cast<APreferencesDialog*>(QApplication::activeModalWidget()); },
          [&] {
            auto& dialog = *qobject_cast<APreferencesDialog*>(QApplication::activeModalWidget());
            choose(dialog);
            QTest::mouseClick(qobject_cast<QPushButton*>(dialog.Control(button)), Qt::LeftButton);
          }}});
    app_->MainWindow()->OnCommand(IDM_PREFERENCES);  // returns once the dialog has closed
    EXPECT_TRUE(script.Done());
  }
  static void ShiftF5(APreferencesDialog& dialog) {
    qobject_cast<QCheckBox*>(dialog.Control(IDC_HOTKEYCTRL))->setChecked(false);
    qobject_cast<QCheckBox*>(dialog.Control(IDC_HOTKEYSHIFT))->setChecked(true);
    qobject_cast<QCheckBox*>(dialog.Control(IDC_HOTKEYALT))->setChecked(false);
    auto* key = qobject_cast<ComboBox*>(dialog.Control(IDC_HOTKEYKEY));
    key->setCurrentIndex(key->findText("F5"));
  }

  BindCalls binds_;
};

// The desktop is asked for the key OK saved, in a session of its own that it takes: the old
// shortcut would otherwise go on until the next start. Cancel, and OK on the same key, ask
// nothing (they run first: the bus carries calls in order, so a bind of theirs would show).
TEST_F(PortalRebindTest, OkInPreferencesBindsTheNewKeyWithTheDesktop) {
  ASSERT_TRUE(testing::WaitFor([this] { return Settled(); }, 30000)) << "the portal never answered";
  ASSERT_NE(Portal()->GetState(), PortalShortcut::State::kUnavailable)
      << Portal()->Problem().toStdString();
  ASSERT_TRUE(testing::WaitFor([this] { return !binds_.Triggers().empty(); }));
  EXPECT_EQ(binds_.Triggers(), std::vector<std::string>{"CTRL+ALT+d"});

  RunPreferences(ShiftF5, IDCANCEL);
  RunPreferences([](APreferencesDialog&) {}, IDOK);
  RunPreferences(ShiftF5, IDOK);
  EXPECT_EQ(Portal()->HotKey(), 268566644u);
  ASSERT_TRUE(
      testing::WaitFor([this] { return binds_.Triggers().size() >= 2 && Settled(); }, 30000))
      << "the new key was never bound";
  EXPECT_EQ(binds_.Triggers(), (std::vector<std::string>{"CTRL+ALT+d", "SHIFT+F5"}));
  EXPECT_NE(Portal()->GetState(), PortalShortcut::State::kUnavailable)
      << Portal()->Problem().toStdString();
}

TEST(PortalShortcutTest, PreferredTriggerNamesTheKeyAsThePortalWritesIt) {
  struct Case {
    uint32_t value;
    const char* trigger;
  };
  for (const Case& c :
       {Case{0x10050044, "CTRL+ALT+d"}, Case{0x10020074, "SHIFT+F5"}, Case{0x10010025, "CTRL+Left"},
        Case{0x10040020, "ALT+space"}, Case{0x10050037, "CTRL+ALT+7"}, Case{0, ""}}) {
    EXPECT_EQ(PortalShortcut::TriggerText(c.value).toStdString(), c.trigger) << c.value;
  }
}

}  // namespace
}  // namespace zelp
