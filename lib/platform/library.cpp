// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/library.h"

#include <dlfcn.h>

#include "platform/dospath.h"
#include "platform/openfile.h"

namespace zelp {
namespace {

// Wraps the dynamic linker: LoadLibrary's module serves GetProcAddress until FreeLibrary closes
// and deletes it. The last load error and the call count are shared by the whole process.
std::string gLastError;
int gLoadCalls = 0;

}  // namespace

struct LibraryModule {
  void* handle;
};

LibraryModule* LoadLibrary(std::string_view dosPath) {
  // Counted before the checks, so failed loads count too.
  ++gLoadCalls;
  std::string host = DosToHostPath(dosPath);
  // Tested ahead of dlopen, so that a missing file is reported under its DOS name.
  if (host.empty() || !DosFileExists(dosPath)) {
    gLastError = "file not found: " + std::string(dosPath);
    return nullptr;
  }
  // RTLD_LOCAL: the library's names never stand in for the program's own.
  void* handle = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror may return null, which a std::string cannot be assigned from.
    const char* why = dlerror();
    gLastError = why ? why : "cannot load";
    return nullptr;
  }
  return new LibraryModule{handle};
}

void* GetProcAddress(LibraryModule* module, const char* name) {
  if (!module || !name) return nullptr;
  dlerror();
  return dlsym(module->handle, name);
}

void FreeLibrary(LibraryModule* module) {
  if (!module) return;
  dlclose(module->handle);
  delete module;
}

std::string LibraryError() { return gLastError; }

void* LoadLibraryEntry(std::string_view dosPath, const char* name, LibraryModule*& module) {
  module = LoadLibrary(dosPath);
  // A failed load needs no branch of its own: GetProcAddress gives nullptr for a null module.
  void* entry = GetProcAddress(module, name);
  if (!entry && module) {
    FreeLibrary(module);
    module = nullptr;
  }
  return entry;
}

int LoadLibraryCalls() { return gLoadCalls; }

}  // namespace zelp
