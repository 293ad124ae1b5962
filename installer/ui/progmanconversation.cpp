// Talking to Program Manager.
#include "installer/ui/progmanconversation.h"

#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QElapsedTimer>

#include "platform/bus/programbus.h"
#include "platform/winexec.h"

namespace zelp::installer {
namespace {

constexpr const char* kService = "org.zelp.dde.PROGMAN";
constexpr int kPollMs = 20;

bool Served() {
  QDBusConnectionInterface* names = ProgramBus().interface();
  return names && names->isServiceRegistered(QString::fromLatin1(kService)).value();
}

// FindWindow, then WinExec and FindWindow again: a Program Manager just started needs a moment
// to take its name. The wait serves no events, as a sent message does not.
bool FindOrStartProgramManager() {
  if (Served()) return true;
  if (WinExec("PROGMAN.EXE", SW_SHOW) <= 31) return false;
  QElapsedTimer waited;
  waited.start();
  while (!Served()) {
    if (waited.elapsed() >= kProgmanStartWaitMs) return false;
    usleep(kPollMs * 1000);
  }
  return true;
}

}  // namespace

ProgmanConversation::ProgmanConversation() = default;
ProgmanConversation::~ProgmanConversation() { End(); }

bool ProgmanConversation::Begin() {
  End();
  if (!ProgramBusConnected() || !FindOrStartProgramManager()) return true;
  auto client = std::make_unique<DdeClient>();
  if (client->Initiate("Progman", "Progman")) client_ = std::move(client);
  return true;
}

// The acknowledgement is not relied on, as Program Manager's never was.
void ProgmanConversation::Execute(const std::string& command) {
  if (client_) client_->Execute(command, kProgmanStartWaitMs * 2);
  else menu_.Execute(command);
}

void ProgmanConversation::End() {
  if (client_) client_->Terminate();
  client_.reset();
}

}  // namespace zelp::installer
