// The "Progman" DDE conversation of the program group. When a Program Manager serves DDE on the
// session bus (org.zelp.dde.PROGMAN) the commands go to it; otherwise the installer carries them
// out itself on the freedesktop menu, which is what a Linux desktop has in its place.
#pragma once

#include <memory>
#include <string>

#include "installer/engine/xdgprogramgroup.h"

class QDBusInterface;

namespace zelp::installer {

class ProgmanConversation {
 public:
  ProgmanConversation();
  ~ProgmanConversation();
  // Always succeeds: the bus partner when one acknowledges, else the freedesktop menu.
  bool Begin();
  void Execute(const std::string& command);
  void End();
  bool OverBus() const { return server_ != nullptr; }

 private:
  std::unique_ptr<QDBusInterface> server_;
  XdgProgramGroups menu_;
};

}  // namespace zelp::installer
