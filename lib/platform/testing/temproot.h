// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh ZELP root for one test: a temporary directory set as $ZELP_ROOT, removed afterwards.
// Every test that touches files holds one, so no test reaches the user's home.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/directorychanges.h"
#include "platform/dospath.h"

namespace zelp::testing {

class TempRoot {
 public:
  TempRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelp-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    setenv("ZELP_ROOT", path_.c_str(), 1);
    ResetDriveTree();
    path_ = ZelpRootPath();  // creates the drive tree; the real path, as the layer reports it
  }
  ~TempRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    ResetDriveTree();
  }
  const std::string& path() const { return path_; }
  std::string DriveC() const { return path_ + "/drive_c"; }

 private:
  std::string path_;
};

// Written as another program would; the profile functions see it at once.
inline void WriteHostFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  TakeInDirectoryChanges();
}

inline std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zelp::testing
