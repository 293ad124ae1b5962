// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A comm port wired to a simulated modem, and the table of simulated modems by COM number. A
// modem outlives the ports opened on it, as a real one stays powered: its settings survive a
// close and open, and opening raises DTR, closing lowers it. A modem attached here takes the
// place of whatever dosdevices/comN says.
#pragma once

#include <memory>
#include <string>

#include "platform/comm/commport.h"
#include "platform/comm/simmodem.h"

namespace zelp {

// Puts a fresh simulated modem on COMn (1 to 9), replacing any earlier one; tests script it.
std::shared_ptr<SimModem> AttachSimModem(int portNumber);
// Takes the simulated modem off COMn, so that dosdevices/comN counts again.
void DetachSimModem(int portNumber);
// The simulated modem on COMn, attached or kept, or null.
std::shared_ptr<SimModem> SimModemOn(int portNumber);
// The modem attached with AttachSimModem, which outranks dosdevices/comN, or null.
std::shared_ptr<SimModem> AttachedSimModem(int portNumber);
// Registers a modem made from a dosdevices "sim" file with that file's text, so that the next
// open finds it again while the entry still says the same; null forgets it.
void KeepSimModem(int portNumber, std::shared_ptr<SimModem> modem, const std::string& script = {});
// The kept modem of COMn when it was made from exactly this script, or null.
std::shared_ptr<SimModem> KeptSimModem(int portNumber, const std::string& script);

class SimPort : public CommPort {
 public:
  explicit SimPort(std::shared_ptr<SimModem> modem);
  ~SimPort() override;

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
  std::shared_ptr<SimModem> modem_;
  DCB state_{};
};

}  // namespace zelp
