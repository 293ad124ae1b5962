// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/comm/comm.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "platform/asciicase.h"
#include "platform/comm/portmap.h"
#include "platform/comm/serialport.h"
#include "platform/comm/simport.h"
#include "platform/tickclock.h"

namespace zelp {

namespace {

// The slot is open exactly while port is set. state is the last DCB the backend accepted and means
// nothing once port is empty, since CloseComm leaves it as it was.
struct OpenPort {
  std::unique_ptr<CommPort> port;
  DCB state{};
};

std::array<OpenPort, 9>& Ports() {
  static std::array<OpenPort, 9> ports;
  return ports;
}

std::string& OpenProblemText() {
  static std::string text;
  return text;
}

// The pointer stays good because the table is static, but its port may be gone after anything that
// can call CloseComm, so look the id up again after such a call.
OpenPort* Find(int id) {
  if (id < 0 || id >= 9 || !Ports()[id].port) return nullptr;
  return &Ports()[id];
}

// "COM1" ... "COM9", a final ':' allowed; 0 for anything else.
int PortNumberOf(std::string_view device) {
  // "COM3:" loses its colon, has four characters left and gives 3. "COM10" has five and gives 0.
  if (!device.empty() && device.back() == ':') device.remove_suffix(1);
  if (device.size() != 4) return 0;
  if (!StartsWithNoCaseAscii(device, "COM")) return 0;
  return (device[3] >= '1' && device[3] <= '9') ? device[3] - '0' : 0;
}

std::unique_ptr<CommPort> SimulatorFromFile(int portNumber, const ComMapping& mapping, int& error,
                                            std::string& problem) {
  // The same modem stays behind the port while its entry says the same, settings and all.
  if (auto kept = KeptSimModem(portNumber, mapping.script)) return std::make_unique<SimPort>(kept);
  auto modem = std::make_shared<SimModem>();
  if (!modem->Configure(mapping.script, problem)) {
    error = IE_BADID;
    problem = ": simulated modem in " + mapping.entry + ": " + problem;
    return nullptr;
  }
  // Kept only after Configure has accepted the script, so a refused entry never becomes the modem
  // of a later open.
  KeepSimModem(portNumber, modem, mapping.script);
  return std::make_unique<SimPort>(modem);
}

std::unique_ptr<CommPort> OpenBackend(int portNumber, uint16_t inQueue, int& error,
                                      std::string& problem) {
  // An attached modem wins before the mapping is even read.
  if (auto modem = AttachedSimModem(portNumber)) return std::make_unique<SimPort>(modem);
  // Each open reads the entry anew: the user may have pointed it elsewhere since the last one.
  EnsureDefaultComLinks();
  ComMapping mapping = ResolveComPort(portNumber);
  if (mapping.kind != ComMapping::Kind::Simulator) KeepSimModem(portNumber, nullptr);
  switch (mapping.kind) {
    case ComMapping::Kind::None:
      error = IE_BADID;
      problem = ": not mapped (" + mapping.entry + " does not exist)";
      return nullptr;
    case ComMapping::Kind::Simulator: return SimulatorFromFile(portNumber, mapping, error, problem);
    case ComMapping::Kind::Device: {
      auto port = SerialPort::Open(mapping.entry, inQueue, error, problem);
      if (!port) problem = " (" + mapping.device + "): " + problem;
      return port;
    }
  }
  // Not reached for the three kinds above. Any other kind would leave error at the IE_HARDWARE
  // that OpenComm starts with.
  return nullptr;
}

}  // namespace

int OpenComm(std::string_view device, uint16_t inQueue, uint16_t outQueue) {
  std::string& problem = OpenProblemText();
  problem.clear();
  int portNumber = PortNumberOf(device);
  if (portNumber == 0) {
    problem = std::string(device) + ": not a comm port (COM1 to COM9)";
    return IE_BADID;
  }
  std::string name = "COM" + std::to_string(portNumber);
  int id = portNumber - 1;
  if (Ports()[id].port) {
    problem = name + ": already open in this program";
    return IE_OPEN;
  }
  int error = IE_HARDWARE;
  std::string why;
  std::unique_ptr<CommPort> port = OpenBackend(portNumber, inQueue, error, why);
  if (!port) {
    problem = name + why;
    return error;
  }
  // The settings must be read before the move below empties port. The Id is filled in here because
  // SetCommState finds the port by it when a caller hands the DCB back.
  Ports()[id].state = port->InitialState();
  Ports()[id].state.Id = static_cast<uint8_t>(id);
  Ports()[id].port = std::move(port);
  return id;
}

int CloseComm(int id) {
  OpenPort* open = Find(id);
  if (open == nullptr) return IE_NOPEN;
  // Called before the backend is destroyed so that its result can be returned. The slot is emptied
  // even when Close reports a failure, and the id can then be opened again.
  int result = open->port->Close();
  open->port.reset();
  return result;
}

int GetCommState(int id, DCB* dcb) {
  OpenPort* open = Find(id);
  if (open == nullptr) return IE_NOPEN;
  if (dcb == nullptr) return IE_DEFAULT;
  *dcb = open->state;
  return 0;
}

int SetCommState(const DCB* dcb) {
  if (dcb == nullptr) return IE_DEFAULT;
  OpenPort* open = Find(dcb->Id);
  if (open == nullptr) return IE_NOPEN;
  // The stored DCB changes only after the backend has taken the new one, so a refusal leaves
  // GetCommState reporting the old settings.
  if (int problem = open->port->ApplyState(*dcb)) return problem;
  open->state = *dcb;
  return 0;
}

int WriteComm(int id, const void* bytes, int count) {
  OpenPort* open = Find(id);
  if (open == nullptr || count < 0 || (bytes == nullptr && count > 0)) return -1;
  if (count == 0) return 0;
  return open->port->Write(static_cast<const uint8_t*>(bytes), count);
}

int ReadComm(int id, void* bytes, int count) {
  OpenPort* open = Find(id);
  if (open == nullptr || count < 0 || (bytes == nullptr && count > 0)) return -1;
  if (count == 0) return 0;
  return open->port->Read(static_cast<uint8_t*>(bytes), count);
}

int GetCommError(int id, COMSTAT* status) {
  OpenPort* open = Find(id);
  if (open == nullptr) {
    if (status != nullptr) *status = {};
    return CE_MODE;
  }
  return open->port->TakeErrors(status);
}

int FlushComm(int id, int queue) {
  OpenPort* open = Find(id);
  return open == nullptr ? IE_NOPEN : open->port->Flush(queue);
}

long EscapeCommFunction(int id, int function) {
  OpenPort* open = Find(id);
  return open == nullptr ? -1 : open->port->Escape(function);
}

// A wait blocks its caller for its whole time: the program's own paths never wait on a port
// (they are driven by the port's descriptor and the timer queue); tests and tools do.
int WaitForCommInput(int id, int64_t timeoutMs) {
  OpenPort* open = Find(id);
  if (open == nullptr) return IE_NOPEN;
  return open->port->WaitForInput(std::max<int64_t>(timeoutMs, 0));
}

int CommInputDescriptor(int id) {
  OpenPort* open = Find(id);
  return open == nullptr ? -1 : open->port->InputDescriptor();
}

std::string LastOpenProblem() { return OpenProblemText(); }

}  // namespace zelp
