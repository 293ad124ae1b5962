// PtyModemRoot: a private ZELP root and port-lock directory whose COM1 (dosdevices/com1) is a
// pseudo-terminal, for benchmarks that drive the modem code over a real tty in real time. The
// bench plays the modem on Master(); the root is removed and the previous root restored at the end.
#pragma once

#include <pty.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/comm/portlock.h"
#include "platform/dospath.h"

namespace zelp::bench {

class PtyModemRoot {
 public:
  PtyModemRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelp-bench-XXXXXX").string();
    base_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(base_ + "/root");
    std::filesystem::create_directories(base_ + "/lock");
    setenv("ZELP_ROOT", (base_ + "/root").c_str(), 1);
    ResetDriveTree();
    SetCommLockDirectory(base_ + "/lock");
    char name[256];
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
    device_ = name;
    const std::filesystem::path dosdevices = ZelpRootPath() + "/dosdevices";
    std::filesystem::create_directories(dosdevices);
    std::filesystem::create_symlink(device_, dosdevices / "com1");
  }
  ~PtyModemRoot() {
    if (slave_ >= 0) close(slave_);  // the slave stays open throughout, so the pty outlives reopens
    if (master_ >= 0) close(master_);
    SetCommLockDirectory("");
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
    ResetDriveTree();
  }
  PtyModemRoot(const PtyModemRoot&) = delete;
  PtyModemRoot& operator=(const PtyModemRoot&) = delete;

  bool Ok() const { return master_ >= 0; }
  int Master() const { return master_; }
  int Slave() const { return slave_; }
  const std::string& Device() const { return device_; }

 private:
  std::string base_;
  std::string device_;
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace zelp::bench
