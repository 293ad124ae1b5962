// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/fuzzroot.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/dospath.h"

namespace zelp::fuzz {
namespace {

void RemoveRoot() {
  std::error_code ignored;
  std::filesystem::remove_all(getenv("ZELP_ROOT"), ignored);
}

}  // namespace

const std::string& FuzzRoot() {
  static const std::string root = [] {
    // Memory-backed when there is such a place: the profile and file writers sync every write.
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "zelp-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    setenv("ZELP_ROOT", pattern.c_str(), 1);
    ResetDriveTree();
    std::atexit(RemoveRoot);
    return ZelpRootPath();
  }();
  return root;
}

void WriteBytes(const std::string& hostPath, std::string_view bytes) {
  // A new file each time, so that a reader caching by file identity always sees the new bytes.
  unlink(hostPath.c_str());
  int fd = open(hostPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) {
    std::perror(hostPath.c_str());
    std::abort();
  }
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) std::abort();
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  close(fd);
}

}  // namespace zelp::fuzz
