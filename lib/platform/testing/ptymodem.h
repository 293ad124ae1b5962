// PtyModem: a pseudo-terminal standing in for a modem, for the tests and benchmarks that drive
// the serial-port code over a real tty. The test plays the modem on Master(); LinkAs(n) puts
// Device() behind COMn of the current ZELP root. The slave end stays open until CloseSlave or
// the end of the object, so the pty outlives the port's reopens; CloseMaster is the modem gone.
#pragma once

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/dospath.h"

namespace zelp::testing {

class PtyModem {
 public:
  // settings: the terminal settings the pty starts with (a fresh tty's when null).
  explicit PtyModem(const termios* settings = nullptr) {
    char name[256];
    if (openpty(&master_, &slave_, name, const_cast<termios*>(settings), nullptr) != 0) {
      error_ = errno;
      master_ = slave_ = -1;
      return;
    }
    device_ = name;
  }
  ~PtyModem() {
    CloseSlave();
    CloseMaster();
  }
  PtyModem(const PtyModem&) = delete;
  PtyModem& operator=(const PtyModem&) = delete;

  bool Ok() const { return !error_; }
  int OpenError() const { return error_; }  // errno of a failed openpty
  int Master() const { return master_; }
  int Slave() const { return slave_; }
  const std::string& Device() const { return device_; }

  // dosdevices/comN of the current ZELP root becomes a link to the pty (in place of any entry).
  void LinkAs(int port) const {
    const std::filesystem::path dosdevices = ZelpRootPath() + "/dosdevices";
    std::filesystem::create_directories(dosdevices);
    const std::filesystem::path entry = dosdevices / ("com" + std::to_string(port));
    std::filesystem::remove(entry);
    std::filesystem::create_symlink(device_, entry);
  }

  void CloseSlave() {
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
  }
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string device_;
  int error_ = 0;
};

}  // namespace zelp::testing
