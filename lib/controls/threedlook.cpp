// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/threedlook.h"

#include "foundation/directorypaths.h"
#include "platform/dospath.h"
#include "platform/library.h"
#include "platform/openfile.h"

namespace zelp {
namespace {

// Loads an optional library at run time and forwards calls to the functions it exports. A single
// module pointer, shared by the process, holds the state: registering fills it, unregistering
// clears it, and the forwarding calls return 0 while it is null. The function pointer types must
// match the library's exports, since the cast from a looked-up address checks nothing.
constexpr const char* kLibraryName = "ZELPX.DLL";

using InstanceEntry = uint16_t (*)(uint16_t);
using PlainEntry = uint16_t (*)();
using UnregisterEntry = void (*)(uint16_t);

// Freed at program exit if the program never unregistered.
struct LoadedLibrary {
  LibraryModule* module = nullptr;
  ~LoadedLibrary() {
    if (module) FreeLibrary(module);
    module = nullptr;
  }
};

LoadedLibrary& Loaded() {
  static LoadedLibrary loaded;
  return loaded;
}

template <class Entry>
Entry Lookup(const char* name) {
  return reinterpret_cast<Entry>(GetProcAddress(Loaded().module, name));
}

bool Load() {
  std::string path = Find3dLookLibrary();
  if (path.empty()) return false;
  Loaded().module = LoadLibrary(path);
  return Loaded().module != nullptr;
}

}  // namespace

std::string Find3dLookLibrary() {
  // The program directory is joined without a separator, so it has to end in a backslash already.
  for (const std::string& path : {JoinDosPath(GetSystemDirectory(), kLibraryName),
                                  std::string(GetProgramDirectory().View()) + kLibraryName}) {
    if (!SearchOpenFile(path).empty()) return path;
  }
  return SearchOpenFile(kLibraryName);
}

uint16_t Register3dLook(uint16_t instance) {
  // A failed load leaves the pointer null, so the next call searches and loads again.
  if (!Loaded().module && !Load()) return 0;
  auto entry = Lookup<InstanceEntry>("ZELPXRegister");
  // Without the entry point the result is 0, yet the library stays loaded until Unregister3dLook
  // frees it.
  return entry ? entry(instance) : 0;
}

uint16_t AutoSubclass3dLook(uint16_t instance) {
  if (!Loaded().module) return 0;
  auto entry = Lookup<InstanceEntry>("ZELPXAutoSubclass");
  return entry ? entry(instance) : 0;
}

uint16_t ColorChange3dLook() {
  if (!Loaded().module) return 0;
  auto entry = Lookup<PlainEntry>("ZELPXColorChange");
  return entry ? entry() : 0;
}

uint16_t Unregister3dLook(uint16_t instance) {
  if (!Loaded().module) return 0;
  // Must run before FreeLibrary: it takes the library's style off the controls while that code is
  // still mapped.
  if (auto entry = Lookup<UnregisterEntry>("ZELPXUnregister")) entry(instance);
  FreeLibrary(Loaded().module);
  Loaded().module = nullptr;
  return 1;
}

bool Is3dLookLoaded() { return Loaded().module != nullptr; }

}  // namespace zelp
