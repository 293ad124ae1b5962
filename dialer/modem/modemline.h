// ModemLine: the Hayes voice modem as a Line. A dial reopens the port (raising DTR after the last
// attempt dropped it) and writes the dial command (MModem::Dial); from then on the modem's reply
// lines are read as they arrive, never waited for: the owner's notifier on InputDescriptor says
// when bytes came (InputReady), and where nobody watches the port (the simulated modem has no
// descriptor) a timer looks every kLookIntervalMs. BUSY, NO CARRIER, NO DIALTONE and ERROR end the
// call with an event; RING is told as ringing; every other reply (OK, CONNECT, NO ANSWER) lets the
// call go on, since the handset, not the modem, carries it. The modem cannot answer, reject or send
// tones.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dialer/modem/line.h"
#include "dialer/modem/mmodem.h"
#include "platform/timerqueue.h"

namespace zelp {

class ModemLine final : public Line, private TimerTarget {
 public:
  // Told the port's descriptor while a call is under way (-1 when it has none, and once the call
  // is over), so that an event loop can call InputReady when it becomes readable; true when it
  // will. A port nobody watches is looked at every kLookIntervalMs.
  class InputWatch {
   public:
    virtual bool WatchInput(int descriptor) = 0;

   protected:
    ~InputWatch() = default;
  };

  static constexpr unsigned kLookTimer = 1;
  static constexpr unsigned kSilenceTimer = 2;
  static constexpr uint32_t kLookIntervalMs = 200;

  // modem: configured by the owner (prefix, speaker, tone) before a dial. watch may be null.
  ModemLine(std::unique_ptr<MModem> modem, LineEvents& events, InputWatch* watch = nullptr);
  ~ModemLine() override;  // hangs up with the abort flag and closes the port
  ModemLine(const ModemLine&) = delete;
  ModemLine& operator=(const ModemLine&) = delete;

  // Close, Open, then MModem::Dial; false when any of them failed.
  bool Dial(std::string_view dialString) override;
  // Stops reading; abort first sends a carriage return. DTR is dropped, or "ATH" is sent where
  // the port has no DTR line.
  void HangUp(bool abort) override;
  bool Answer() override { return false; }
  bool Reject() override { return false; }
  bool SendTones(std::string_view) override { return false; }
  bool InCall() const override { return inCall_; }

  // Bytes arrived on the port: read the reply lines that are complete.
  void InputReady();

  MModem& Modem() { return *modem_; }
  const MModem& Modem() const { return *modem_; }

 private:
  void OnTimer(unsigned id) override;
  void ReadReplies();
  // A whole reply line; false once it ended the call.
  bool Reply(std::string_view line);
  // True when the owner watches the descriptor.
  bool Watch(int descriptor);

  std::unique_ptr<MModem> modem_;
  LineEvents& events_;
  InputWatch* watch_;
  bool inCall_ = false;
  bool watching_ = false;
  bool lost_ = false;    // the device failed or hung up during this call
  std::string partial_;  // a reply line still coming
};

}  // namespace zelp
