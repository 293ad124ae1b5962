// Keeping the script's paths inside the install.
#include "installer/engine/confinedpath.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/dospath.h"

namespace zelp::installer {
namespace {

// The host path with the links of its existing part resolved and the rest made lexically
// normal; "" when the drive does not exist.
std::string ResolvedHostPath(const std::string& dosPath) {
  std::string host = DosToHostPath(dosPath);
  if (host.empty()) return "";
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(host, error);
  return error ? std::string() : resolved.lexically_normal().string();
}

}  // namespace

bool PathStaysInside(const std::string& dosPath, const std::vector<std::string>& dosDirectories) {
  std::string path = ResolvedHostPath(dosPath);
  if (path.empty()) return false;
  for (const std::string& directory : dosDirectories) {
    std::string base = ResolvedHostPath(directory);
    if (base.empty()) continue;
    if (base.back() != '/') base += '/';
    if (path.size() > base.size() && path.compare(0, base.size(), base) == 0) return true;
  }
  return false;
}

void LogPathLeft(const char* action, const std::string& dosPath) {
  std::fprintf(stderr, "INSTALL: %s of %s skipped: the path leaves the install's directories\n",
               action, dosPath.c_str());
}

}  // namespace zelp::installer
