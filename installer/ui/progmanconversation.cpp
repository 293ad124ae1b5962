// Talking to Program Manager.
#include "installer/ui/progmanconversation.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>

#include "platform/bus/programbus.h"

namespace zelp::installer {
namespace {

constexpr const char* kService = "org.zelp.dde.PROGMAN";
constexpr int kCallTimeoutMs = 10000;

}  // namespace

ProgmanConversation::ProgmanConversation() = default;
ProgmanConversation::~ProgmanConversation() { End(); }

bool ProgmanConversation::Begin() {
  End();
  if (!ProgramBusConnected()) return true;
  QDBusConnection bus = ProgramBus();
  if (!bus.interface() || !bus.interface()->isServiceRegistered(QString::fromLatin1(kService))) return true;
  auto server = std::make_unique<QDBusInterface>(QString::fromLatin1(kService), QStringLiteral("/org/zelp/dde"),
                                                 QStringLiteral("org.zelp.dde.Server"), bus);
  server->setTimeout(kCallTimeoutMs);
  QDBusReply<bool> ack = server->call(QStringLiteral("Initiate"), QStringLiteral("Progman"), QStringLiteral("Progman"));
  if (ack.isValid() && ack.value()) server_ = std::move(server);
  return true;
}

void ProgmanConversation::Execute(const std::string& command) {
  if (server_) server_->call(QStringLiteral("Execute"), QString::fromStdString(command));
  else menu_.Execute(command);
}

void ProgmanConversation::End() {
  if (server_) server_->call(QStringLiteral("Terminate"));
  server_.reset();
}

}  // namespace zelp::installer
