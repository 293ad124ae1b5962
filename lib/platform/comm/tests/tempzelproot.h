// A fresh ZELP root and UUCP lock directory for one test, both removed afterwards, so that comm
// tests never see the user's own ports, links or locks. Also the place to write dosdevices
// entries.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/comm/portlock.h"
#include "platform/dospath.h"

namespace zelp {

class TempZelpRoot {
 public:
  TempZelpRoot() {
    char pattern[] = "/tmp/zelp-comm-test.XXXXXX";
    base_ = mkdtemp(pattern);
    std::filesystem::create_directories(base_ + "/root");
    std::filesystem::create_directories(base_ + "/lock");
    setenv("ZELP_ROOT", (base_ + "/root").c_str(), 1);
    ResetDriveTree();
    SetCommLockDirectory(LockDirectory());
  }
  ~TempZelpRoot() {
    SetCommLockDirectory("");
    std::filesystem::remove_all(base_);
    ResetDriveTree();
  }

  std::string LockDirectory() const { return base_ + "/lock"; }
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
  std::string base_;
};

}  // namespace zelp
