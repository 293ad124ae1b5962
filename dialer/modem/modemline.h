// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ModemLine: the Hayes voice modem as a Line. A dial reopens the port (raising DTR after the last
// attempt dropped it), writes a lone carriage return, gives the modem a reply time-out to answer
// it, and then writes the dial command (MModem::Dial in steps; LinePlaced tells the outcome). The
// modem's reply lines are read as they arrive, never waited for: the owner's notifier on
// InputDescriptor says when bytes came (InputReady), and where nobody watches the port (the
// simulated modem has no descriptor) a timer looks every kLookIntervalMs; the reply time-out is
// a timer too. A command (the user's init string) is sent and answered the same way. BUSY, NO
// CARRIER, NO DIALTONE and ERROR end the call with an event; RING is told as ringing; every other
// reply (OK, CONNECT, NO ANSWER) lets the call go on, since the handset, not the modem, carries it.
// The modem cannot answer, reject or send tones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialer/modem/line.h"
#include "dialer/modem/mmodem.h"
#include "dialer/modem/modemsettings.h"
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
  // Told the answer to SendCommand: a result code of MModem::SendCommand.
  class CommandReply {
   public:
    virtual void CommandAnswered(int result) = 0;

   protected:
    ~CommandReply() = default;
  };

  static constexpr unsigned kLookTimer = 1;
  static constexpr unsigned kSilenceTimer = 2;
  static constexpr unsigned kReplyTimer = 3;
  static constexpr uint32_t kLookIntervalMs = 200;

  // modem: configured by the owner (prefix, speaker, tone) before a dial. watch may be null.
  ModemLine(std::unique_ptr<MModem> modem, LineEvents& events, InputWatch* watch = nullptr);
  // The modem of the settings: their port and baud rate (claimed through ports, when given),
  // BuildDCB, Debug, and for the dial the init string, speaker, volume, and tone or pulse.
  ModemLine(const ModemSettings& settings, PortHandover* ports, LineEvents& events,
            InputWatch* watch = nullptr);
  // On a modem the owner keeps (it must outlive the line), for its commands only: the line
  // leaves the port as it finds it, open or closed.
  ModemLine(MModem& modem, LineEvents& events, InputWatch* watch = nullptr);
  ~ModemLine() override;  // hangs up with the abort flag and closes the port it owns
  ModemLine(const ModemLine&) = delete;
  ModemLine& operator=(const ModemLine&) = delete;

  // Close, Open, then the carriage return of MModem::Dial; false when any of them failed. The
  // dial command follows the modem's answer, and LinePlaced says whether it went out.
  bool Dial(std::string_view dialString) override;
  // Stops reading; a dial still being placed is not. abort first sends a carriage return. DTR is
  // dropped, or "ATH" is sent where the port has no DTR line. A command's answer still comes.
  void HangUp(bool abort) override;
  // Sends command (MModem::SendCommand's rules) and returns at once: reply is told the result
  // code when the modem answers, -1 after its silence, -2 or -3 at once when it could not be
  // sent. No call may be under way; a dial drops the wait (reply is not told then). lines (when
  // given) gets the other reply lines first, as MModem::QueryCommand gives them.
  void SendCommand(const char* command, CommandReply& reply,
                   std::vector<std::string>* lines = nullptr);
  // The answer awaited is dropped untold (the port stays as it is).
  void DropCommand();
  // The line's owner is done with it: every wait is dropped untold, the call hung up, and the
  // port let go for good (MZelpComm::Shut).
  void Shut() override;
  // A dial is being placed: the modem has the carriage return, not yet the dial command.
  bool Placing() const override { return waiting_ == Waiting::kPlacing; }
  bool Answer() override { return false; }
  bool Reject() override { return false; }
  bool SendTones(std::string_view) override { return false; }
  bool InCall() const override { return inCall_; }

  // Bytes arrived on the port: read the reply lines that are complete.
  void InputReady() override;
  // Opens the port (false: LastProblem() says why, as the open's message has it).
  bool Take() override;
  // Sends command as SendCommand does; LineSetUpAnswered tells whether the modem answered OK.
  bool SendSetUp(std::string_view command) override;
  bool HandsetCarriesCalls() const override { return true; }
  std::string LastProblem() const override { return problem_; }

  MModem& Modem() { return *modem_; }
  const MModem& Modem() const { return *modem_; }
  // A command's answer is awaited.
  bool Commanding() const { return waiting_ == Waiting::kCommand; }

 private:
  enum class Waiting { kNothing, kPlacing, kCommand };

  void OnTimer(unsigned id) override;
  // Reading goes on while a call or a wait is under way.
  bool Active() const { return inCall_ || waiting_ != Waiting::kNothing; }
  void StartReading();
  void StopReading();
  void ReadReplies();
  // A whole reply line; false once it ended the call.
  bool Reply(std::string_view line);
  // A reply line while the modem's answer is awaited.
  void WaitReply(std::string_view line);
  void EndWait(int result);
  // True when the owner watches the descriptor.
  bool Watch(int descriptor);

  std::unique_ptr<MModem> owned_;  // null on a modem the owner keeps
  MModem* modem_;
  LineEvents& events_;
  InputWatch* watch_;
  bool inCall_ = false;
  bool watching_ = false;
  bool lost_ = false;    // the device failed or hung up during this call
  std::string partial_;  // a reply line still coming
  Waiting waiting_ = Waiting::kNothing;
  uint32_t waitBegan_ = 0;                          // tick count
  size_t unknownChars_ = 0;                         // of the lines that did not answer the wait
  std::string number_;                              // being placed
  CommandReply* reply_ = nullptr;                   // told that answer
  std::vector<std::string>* replyLines_ = nullptr;  // and given these
  std::string sent_;                                // the command line, whose echo is no reply
  std::string problem_;                             // why the port could not be taken
  // Tells the owner the set-up command's answer.
  struct SetUpReply final : CommandReply {
    explicit SetUpReply(LineEvents& events) : events(events) {}
    void CommandAnswered(int result) override { events.LineSetUpAnswered(result == kModemOk); }
    LineEvents& events;
  } setUpReply_{events_};
};

}  // namespace zelp
