// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/globalatoms.h"

#include <QDBusConnectionInterface>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/bus/atomtable.h"
#include "platform/bus/busnames.h"
#include "platform/bus/programbus.h"

namespace zelp {
namespace {

// Implements the global atoms as a per-process table of names and reference counts backed by bus
// names. The first reference to an atom takes its bus name and the last one gives it back; those
// between only change the count. Lookups trust a local count first and ask the bus only when it is
// zero. One mutex guards the table and counts, and stays locked during the bus calls, so a count
// and its bus name change together.
struct AtomState {
  std::mutex mutex;
  AtomTable table;
  std::map<uint16_t, int> references;  // this process's references per atom
};

AtomState& State() {
  static AtomState state;
  return state;
}

QString BusNameOf(std::string_view atomName) {
  return QString::fromStdString(bus::AtomBusName(atomName));
}

// Owned or queued for by any connection: queued holders take the name over when the owner goes.
bool HeldOnBus(const QString& busName) {
  // An empty bus name means the atom name has no valid bus form, so nothing can hold it.
  if (busName.isEmpty() || !ProgramBusConnected()) return false;
  QDBusReply<bool> reply = ProgramBus().interface()->isServiceRegistered(busName);
  return reply.isValid() && reply.value();
}

// Queueing rather than failing when another process holds the name keeps the atom alive until
// the last process holding it lets go, as a reference count across processes.
bool HoldOnBus(const QString& busName) {
  if (busName.isEmpty() || !ProgramBusConnected()) return false;
  QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
      ProgramBus().interface()->registerService(busName, QDBusConnectionInterface::QueueService,
                                                QDBusConnectionInterface::DontAllowReplacement);
  // Being queued counts as success too: only ServiceNotRegistered, or a failed call, means this
  // process has no claim.
  return reply.isValid() && reply.value() != QDBusConnectionInterface::ServiceNotRegistered;
}

void ReleaseOnBus(const QString& busName) {
  if (ProgramBusConnected()) ProgramBus().interface()->unregisterService(busName);
}

}  // namespace

uint16_t GlobalAddAtom(const char* name) {
  if (name == nullptr) return 0;
  QString busName = BusNameOf(name);
  if (busName.isEmpty()) return 0;
  AtomState& state = State();
  std::lock_guard lock(state.mutex);
  uint16_t atom = state.table.Number(name);
  if (atom == 0) return 0;
  int& references = state.references[atom];
  // The count rises only after the bus accepts, so a failed hold leaves it at zero and the next
  // add tries again.
  if (references == 0 && !HoldOnBus(busName)) return 0;
  ++references;
  return atom;
}

uint16_t GlobalFindAtom(const char* name) {
  if (name == nullptr) return 0;
  AtomState& state = State();
  std::lock_guard lock(state.mutex);
  uint16_t known = state.table.Find(name);
  if (known != 0 && state.references[known] > 0) return known;
  if (!HeldOnBus(BusNameOf(name))) return 0;
  // The name gets a number only once the bus confirms a holder, so failed lookups do not fill the
  // table.
  return state.table.Number(name);
}

uint16_t GlobalDeleteAtom(uint16_t atom) {
  AtomState& state = State();
  std::lock_guard lock(state.mutex);
  auto held = state.references.find(atom);
  // Entries stay in the map at zero after the last delete, hence the second test.
  if (held == state.references.end() || held->second == 0) return atom;
  if (--held->second == 0) ReleaseOnBus(BusNameOf(state.table.Name(atom)));
  return 0;
}

std::string GlobalGetAtomName(uint16_t atom) {
  AtomState& state = State();
  std::lock_guard lock(state.mutex);
  std::string name = state.table.Name(atom);
  if (name.empty()) return {};
  if (state.references[atom] > 0 || HeldOnBus(BusNameOf(name))) return name;
  return {};
}

unsigned GlobalGetAtomName(uint16_t atom, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // Called without the lock, because the overload takes the same non-recursive mutex.
  std::string name = GlobalGetAtomName(atom);
  // One byte is kept for the terminator: "PROGMAN" with size 4 gives "PRO" and returns 3.
  std::size_t length = std::min(name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, name.data(), length);
  buffer[length] = '\0';
  return static_cast<unsigned>(length);
}

}  // namespace zelp
