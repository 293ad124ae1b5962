// A host serial device (or any tty: USB and ACM modems, ptys from socat or ser2net) as a comm
// port. Opening takes the UUCP lock, an flock and TIOCEXCL, so a device in use elsewhere is
// refused rather than shared; the device's termios settings found at open are put back on close.
// All I/O is non-blocking; WaitForInput blocks in poll(2).
#pragma once

#include <memory>
#include <string>
#include <termios.h>

#include "platform/comm/commport.h"
#include "platform/comm/portlock.h"

namespace zelp {

class SerialPort : public CommPort {
 public:
  // Opens the device; on failure returns null with an IE_ code and the reason in words.
  static std::unique_ptr<SerialPort> Open(const std::string& devicePath, int& error,
                                          std::string& problem);
  ~SerialPort() override;

  DCB InitialState() override;
  int ApplyState(const DCB& dcb) override;
  int Write(const uint8_t* bytes, int count) override;
  int Read(uint8_t* bytes, int count) override;
  uint16_t TakeErrors(COMSTAT* status) override;
  int Flush(int queue) override;
  long Escape(int function) override;
  int WaitForInput(int64_t timeoutMs) override;
  int Close() override;

 private:
  SerialPort(int fd, termios saved, UucpLock&& lock);
  uint16_t LineErrors();
  bool SetModemLine(int line, bool high);

  int fd_;
  termios saved_;
  UucpLock lock_;
  uint16_t errors_ = 0;
  bool ctsFlow_ = false;
  struct Counts {
    int frame = 0, overrun = 0, parity = 0, brk = 0, bufOverrun = 0;
  } counts_;
};

}  // namespace zelp
