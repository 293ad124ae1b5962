/*
 * Translates DOS paths to host paths, then tests, finds or loads the files behind them. A failed
 * LoadLibrary leaves its reason in gLastError, which a later success does not clear. A loaded
 * module is a heap object around the dlopen handle, owned by the caller until FreeLibrary.
 */
#include "controls/library.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "foundation/directorypaths.h"
#include "platform/dospath.h"

namespace zelp {
namespace {

std::string gLastError;
int gLoadCalls = 0;

std::string JoinDos(std::string dir, std::string_view name) {
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return dir + std::string(name);
}

}  // namespace

struct LibraryModule {
  void* handle;
};

LibraryModule* LoadLibrary(std::string_view dosPath) {
  ++gLoadCalls;
  std::string host = DosToHostPath(dosPath);
  if (host.empty() || !DosFileExists(dosPath)) {
    gLastError = "file not found: " + std::string(dosPath);
    return nullptr;
  }
  // RTLD_LOCAL: the library's names never stand in for the program's own.
  void* handle = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears its message when read, so it is called once and kept.
    const char* why = dlerror();
    gLastError = why ? why : "cannot load";
    return nullptr;
  }
  return new LibraryModule{handle};
}

void* GetProcAddress(LibraryModule* module, const char* name) {
  if (!module || !name) return nullptr;
  // Drops any older error, so dlerror afterwards speaks of this lookup.
  dlerror();
  return dlsym(module->handle, name);
}

void FreeLibrary(LibraryModule* module) {
  if (!module) return;
  // Addresses obtained from the module must not be used after this.
  dlclose(module->handle);
  delete module;
}

std::string LibraryError() { return gLastError; }

int LoadLibraryCalls() { return gLoadCalls; }

bool DosFileExists(std::string_view dosPath) {
  std::string host = DosToHostPath(dosPath);
  struct stat st;
  // S_ISREG rejects directories, which stat alone would accept.
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         access(host.c_str(), R_OK) == 0;
}

std::string SearchDosFile(std::string_view fileName) {
  std::string places[] = {GetCurrentDosDirectory(), GetWindowsDirectory(), GetSystemDirectory(),
                          std::string(GetProgramDirectory().View())};
  // The order matters: the first readable match wins.
  for (const std::string& dir : places) {
    std::string candidate = JoinDos(dir, fileName);
    if (DosFileExists(candidate)) return candidate;
  }
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty PATH entry is skipped; the current directory was already tried first.
    if (dir.empty()) continue;
    std::string candidate = JoinDos(HostToDosPath(dir), fileName);
    if (DosFileExists(candidate)) return candidate;
  }
  return "";
}

}  // namespace zelp
