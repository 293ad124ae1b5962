// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Global atoms shared by the programs of one desktop session. An atom exists while some process
// holds it, that is owns or queues for the bus name org.zelp.atom.<NAME>, so it disappears with
// the last process that added it, however that process ended. Names compare without regard to
// case. Numbers (0xC000-0xFFFF) belong to this process: a name keeps its number for the life of
// the process, but another process may know the same atom by another number.
#pragma once

#include <cstdint>
#include <string>

namespace zelp {

// Adds one reference of this process (add twice, delete twice). Returns the atom, or 0 for an
// empty or over-long name (255 characters at most) or when the session bus cannot be reached.
uint16_t GlobalAddAtom(const char* name);

// The atom when some process holds it, else 0. Adds no reference.
uint16_t GlobalFindAtom(const char* name);

// Drops one reference of this process; the atom goes when no process holds it any more. Returns
// 0 when a reference was dropped, the atom itself when this process held none (an atom another
// process added is that process's to delete).
uint16_t GlobalDeleteAtom(uint16_t atom);

// Copies the name (as this process first spelt it) and returns its length, 0 when the atom does
// not exist or is not known here.
unsigned GlobalGetAtomName(uint16_t atom, char* buffer, int size);
std::string GlobalGetAtomName(uint16_t atom);

}  // namespace zelp
