// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ZELPR.DLL loaded at run time (LoadLibrary of the file beside the installer): while it is loaded
// the control class "zelpr" is registered with the dialog builder; unloading unregisters it
// before the library goes, so no dialog is ever built from code that is gone.
#pragma once

#include <string>

#include "platform/library.h"

namespace zelp::installer {

class ZelprLibrary {
 public:
  ZelprLibrary() = default;
  ~ZelprLibrary() { Free(); }
  ZelprLibrary(const ZelprLibrary&) = delete;
  ZelprLibrary& operator=(const ZelprLibrary&) = delete;

  // false when the file is missing, not a library, or lacks the entry point (Error says why).
  bool Load(const std::string& dosPath);
  void Free();
  bool Loaded() const { return module_ != nullptr; }
  const std::string& Error() const { return error_; }

 private:
  LibraryModule* module_ = nullptr;
  std::string error_;
};

}  // namespace zelp::installer
