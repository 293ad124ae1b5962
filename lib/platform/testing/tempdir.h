// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh directory under the system's temp directory for one test, removed with everything in
// it when it goes. A test's ZELP root is TempRoot (temproot.h), which also sets $ZELP_ROOT; this
// is for the other places a test needs (a directory outside the root, a program's own folder).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace zelp::testing {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "zelp-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Empty when no directory could be made.
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace zelp::testing
