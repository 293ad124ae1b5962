// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in simulated Hayes modem: it takes command lines ("AT..." ended by S3, CR), echoes
// (E), answers in words or numbers (V) unless quiet (Q), keeps &D, M, L and the S registers,
// dials (DT/DP) with a scripted outcome after a delay, abandons a dial on any received character,
// and acts on DTR as &D says. Every delay runs on CurrentClock(): output bytes carry the time
// they become readable, so under a VirtualClock a wait simply moves the clock to the next one.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelp {

enum class DialOutcome { NoCarrier, Busy, NoDialtone, NoAnswer, Error, Connect, Silence, Garbage };

// Whose command interpreter the modem plays. Hayes: every S register, &D0-&D3, any character
// abandons a dial. Spandsp (the software modems' DSP library, as iaxmodem runs it): S0, S3-S8 and
// S10 only, and an S command on any other register answers OK but drops the rest of its line;
// &D0-&D2; factory S6=1, S8=5, S10=0; ATI says "spandsp"; a dial goes on while commands arrive,
// ended by H or Z, and a second D is an ERROR.
enum class SimInterpreter { Hayes, Spandsp };

// A call that rings the modem. With caller ID switched on (AT+VCID=1, AT#CID=1, AT%CCID=1) the
// modem reports it as the software modems do: DATE=, TIME=, NAME=, NMBR= and the other keys,
// each between CR LF pairs, before the first RING; with AT+CLIP=1 a +CLIP: line after each RING;
// otherwise RING alone. The caller hangs up after `rings` RINGs, ringIntervalMs apart.
struct SimIncomingCall {
  std::string number = "5550000";
  std::string name = "Alice";
  std::string called = "5551234";
  std::string date = "1221";  // month and day, as the modem reports them
  std::string time = "1439";  // hours and minutes
  int rings = 3;
  int ringIntervalMs = 5000;
};

class SimModem {
 public:
  SimModem();

  // The line as the port sees it.
  void Receive(std::string_view bytes);
  size_t PendingBytes() const;  // readable now
  std::string TakeOutput(size_t maxBytes);
  void DiscardPendingOutput();
  std::optional<int64_t> NextOutputDue() const;  // when the next byte not yet readable becomes so
  void SetDtr(bool high);
  bool Dtr() const { return dtr_; }

  // Scripting. Dials take the queued outcomes in order; the last one stays for later dials.
  // delayMs < 0 means the outcome's usual time (BUSY 3 s after the digits, NO CARRIER after S7 s).
  void QueueDialOutcome(DialOutcome outcome, int delayMs = -1);
  void SetReplyDelayMs(int ms) { replyDelayMs_ = ms; }
  // A modem that is switched off or not attached: no echo, no reply.
  void SetResponding(bool responding) { responding_ = responding; }
  // The whole command as sent ("AT", "ATQ0", upper case, blanks ignored) or "*" for any command
  // without its own entry, answered by `reply` ("" stays silent) instead of being carried out.
  void ScriptCommand(std::string_view command, std::string_view reply);
  void SetGarbage(std::string_view text) { garbage_ = text; }
  // Switches the interpreter and resets the modem to its factory settings.
  void SetInterpreter(SimInterpreter interpreter);
  // Sends bytes of the test's choosing (a RING, line noise, a reply cut short) after delayMs.
  void Transmit(std::string_view bytes, int64_t delayMs = 0) { Queue(bytes, delayMs); }
  // Rings the modem with the call delayMs from now; the caller ID it reports is decided by what
  // was switched on when the call comes.
  void QueueIncomingCall(const SimIncomingCall& call, int64_t delayMs = 0);
  // The caller ID commands the modem takes ("+VCID", "#CID", "%CCID", "+CLIP"); any other
  // answers ERROR. A new modem takes "+VCID" only, as a voice modem does.
  void SetCallerIdCommands(std::vector<std::string> commands) {
    callerIdCommands_ = std::move(commands);
  }
  // "" while off, else the command that switched it on ("+VCID").
  const std::string& CallerIdMode() const { return callerIdMode_; }
  // Reads the text of a dosdevices "sim" file (see docs/serial-ports.md); false with the reason.
  bool Configure(std::string_view script, std::string& problem);

  // What happened, for tests and the demo.
  const std::string& Received() const { return received_; }
  const std::vector<std::string>& CommandLines() const { return commandLines_; }
  bool Dialing() const;
  bool Online() const;
  const std::string& DialedNumber() const { return dialed_; }
  char DialMode() const { return toneDial_ ? 'T' : 'P'; }
  int SRegister(int n) const { return (n >= 0 && n < 256) ? s_[n] : -1; }
  bool EchoOn() const { return echo_; }
  bool VerboseResults() const { return verbose_; }
  bool QuietResults() const { return quiet_; }
  int DtrMode() const { return dtrMode_; }
  int Speaker() const { return speaker_; }
  int Volume() const { return volume_; }
  int Resets() const { return resets_; }

 private:
  enum class Mode { Command, Dialing, Online };
  struct Output {
    int64_t due;
    char byte;
    bool dialResult;  // dropped when the dial is abandoned
  };
  struct ScheduledCall {
    int64_t due;
    SimIncomingCall call;
  };
  struct DialStep {
    DialOutcome outcome;
    int delayMs;
  };

  void Reset();
  void Catch() const;  // moves a finished dial into its next mode
  void ReceiveByte(char byte);
  void ExecuteLine(const std::string& line);
  bool ExecuteCommand(const std::string& body, size_t& at);
  // 1 done, 0 refused (ERROR), -1 a register the modem lacks: OK, the rest of the line dropped.
  int SetRegister(const std::string& body, size_t& at);
  bool HasRegister(int number) const;
  void StartDial(std::string_view dialString, bool answer);
  void AbandonDial();
  void Queue(std::string_view bytes, int64_t delayMs, bool dialResult = false);
  void QueueAt(std::string_view bytes, int64_t due, bool dialResult) const;
  // Turns the calls whose time has come into output, with the caller ID of that moment.
  void ReleaseDueCalls() const;
  bool CallerIdCommand(const std::string& body, size_t& at);
  std::string QueueIncomingCalls(const std::string& value);
  void Result(int code, int64_t delayMs = -1, bool dialResult = false);
  void ReplyText(std::string_view text);
  int DialingTimeMs(std::string_view dialString) const;
  std::string QueueDialOutcomes(const std::string& list);
  std::string ApplySetting(const std::string& key, const std::string& value);

  mutable std::deque<Output> output_;
  mutable std::deque<ScheduledCall> calls_;
  std::vector<std::string> callerIdCommands_{"+VCID"};
  std::string callerIdMode_;
  mutable Mode mode_ = Mode::Command;
  mutable int64_t dialEndMs_ = 0;
  mutable Mode afterDial_ = Mode::Command;
  std::string line_;
  std::string received_;
  std::vector<std::string> commandLines_;
  std::string dialed_;
  std::deque<DialStep> outcomes_;
  std::map<std::string, std::string> scripted_;
  std::string garbage_ = "~\x7f#&%!\xfe@";
  int replyDelayMs_ = 20;
  SimInterpreter interpreter_ = SimInterpreter::Hayes;
  bool responding_ = true;
  bool dtr_ = false;
  bool echo_ = true, quiet_ = false, verbose_ = true, toneDial_ = true;
  int dtrMode_ = 2, speaker_ = 1, volume_ = 2, resets_ = 0;
  int s_[256] = {};
};

}  // namespace zelp
