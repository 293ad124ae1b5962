// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh ZELP root with a UUCP lock directory inside it for one test, removed afterwards, so that
// comm tests never see the user's own ports, links or locks. Also the place to write dosdevices
// entries.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/comm/portlock.h"
#include "platform/dospath.h"
#include "platform/testing/temproot.h"

namespace zelp {

class TempZelpRoot {
 public:
  TempZelpRoot() {
    std::filesystem::create_directories(LockDirectory());
    SetCommLockDirectory(LockDirectory());
  }
  ~TempZelpRoot() { SetCommLockDirectory(""); }

  std::string LockDirectory() const { return root_.path() + "/lock"; }
  std::string DosDevices() const { return ZelpRootPath() + "/dosdevices"; }

  void LinkCom(int port, const std::string& target) const {
    std::string entry = DosDevices() + "/com" + std::to_string(port);
    std::filesystem::remove(entry);
    std::filesystem::create_symlink(target, entry);
  }
  void WriteCom(int port, const std::string& text) const {
    std::string entry = DosDevices() + "/com" + std::to_string(port);
    std::filesystem::remove(entry);
    std::ofstream(entry) << text;
  }

 private:
  testing::TempRoot root_;
};

}  // namespace zelp
