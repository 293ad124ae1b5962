// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ScratchEnvironment: the fresh surroundings of one program started by a benchmark: its own ZELP
// root, XDG config, data, cache and runtime directories under one scratch directory, and the
// private bus it is to use. Apply() is called in the child between fork and exec.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace zelp::bench {

class ScratchEnvironment {
 public:
  // Empties scratch and makes its directories.
  ScratchEnvironment(std::filesystem::path scratch, std::string busAddress)
      : scratch_(std::move(scratch)), busAddress_(std::move(busAddress)) {
    std::filesystem::remove_all(scratch_);
    for (const char* dir : {"root", "config", "data", "cache", "runtime"})
      std::filesystem::create_directories(scratch_ / dir);
    std::filesystem::permissions(scratch_ / "runtime", std::filesystem::perms::owner_all);
  }

  void Apply(const char* platform) const {
    setenv("ZELP_ROOT", (scratch_ / "root").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch_ / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (scratch_ / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (scratch_ / "runtime").c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", busAddress_.c_str(), 1);
    setenv("QT_QPA_PLATFORM", platform, 1);
  }

 private:
  std::filesystem::path scratch_;
  std::string busAddress_;
};

}  // namespace zelp::bench
