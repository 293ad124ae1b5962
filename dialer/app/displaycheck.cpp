// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/displaycheck.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "foundation/mstring.h"
#include "platform/bus/busnames.h"
#include "platform/bus/programbus.h"
#include "resources/zelpdial/strings.h"

// Last: its macros (None, Bool...) break the Qt headers after them.
#include <X11/Xlib.h>

namespace zelp {
namespace {

constexpr char kNoDisplayError[] = "org.zelp.dde.Error.NoDisplay";
// How long the refusal waits for one more queued call before it ends, and at most in all.
constexpr int kQuietMs = 500;
constexpr int kLongestMs = 5000;

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Answers every method call on the DDE path and below with the reason.
class Refusal : public QDBusVirtualObject {
 public:
  Refusal(QString reason, QTimer& quiet) : reason_(std::move(reason)), quiet_(quiet) {}

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    connection.send(message.createErrorReply(QLatin1String(kNoDisplayError), reason_));
    quiet_.start();
    return true;
  }

 private:
  QString reason_;
  QTimer& quiet_;
};

void AnswerTheBusClients(int argc, char** argv, const std::string& reason) {
  QCoreApplication application(argc, argv);
  QDBusConnection bus = ProgramBus();
  if (!ProgramBusConnected()) return;
  QTimer quiet;
  quiet.setSingleShot(true);
  quiet.setInterval(kQuietMs);
  QObject::connect(&quiet, &QTimer::timeout, &application, &QCoreApplication::quit);
  Refusal refusal(ToQString(reason), quiet);
  if (!bus.registerVirtualObject(ToQString(bus::kDdePath), &refusal, QDBusConnection::SubPath) ||
      !bus.registerService(ToQString(bus::DdeServiceName("ZELPDIAL"))))
    return;  // another dialer serves the name: its clients are not ours to answer
  quiet.start();
  QTimer::singleShot(kLongestMs, &application, &QCoreApplication::quit);
  QCoreApplication::exec();
}

}  // namespace

std::string MissingDisplayReason() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform && std::string_view(platform).substr(0, 3) != "xcb") return "";
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!platform || !*platform) && wayland && *wayland) return "";
  RegisterDialerStrings();
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return TableText(IDS_NODISPLAY);
  Display* display = XOpenDisplay(name);
  if (display) {
    XCloseDisplay(display);
    return "";
  }
  std::string text = TableText(IDS_DISPLAYSHUT);
  if (std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

int RefuseToStartWithoutDisplay(int argc, char** argv, const std::string& reason) {
  RegisterDialerStrings();
  const bool startedByBus = std::getenv("DBUS_STARTER_BUS_TYPE") != nullptr;
  const std::string said = startedByBus ? reason + " " + TableText(IDS_BUSSTARTED) : reason;
  std::fprintf(stderr, "zelpdial: %s\n", said.c_str());
  if (startedByBus) AnswerTheBusClients(argc, argv, said);
  return 1;
}

}  // namespace zelp
