// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ModemProbe: the Modem Settings dialog's talks with the modem, on the port's events: the checks
// behind OK (the user's init command, then "PhoModemInit" derived and checked) and AutoConfig's
// search. Each probe has a modem of its own on its port and baud rate and lets the port go when
// it is done, as the waiting forms (MModem::SendCommand, DeriveInitString, CheckInitString,
// AutoConfigModem) do, and sends the same commands. The owner hears what is being asked, so that
// it can say so, and the outcome, never from inside its own call; Cancel stops at once, lets the
// port go and tells nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "dialer/modem/commandchain.h"
#include "dialer/modem/commandsequencer.h"
#include "dialer/modem/mmodem.h"
#include "dialer/modem/modemline.h"
#include "dialer/modem/modemsettings.h"
#include "foundation/mstring.h"
#include "platform/timerqueue.h"

namespace zelp {

struct ProbeStep {
  enum Kind { kPortSearch, kBaudSearch, kInitTest, kInitDerivation, kInitCheck };
  Kind kind;
  int16_t port;
  int32_t baud;
};

// What OK has checked on the modem.
struct SettingsCheck {
  int16_t port = 0;
  int32_t baud = 0;
  MString userInit;     // sent first when not empty: any result but OK refuses it
  bool derive = false;  // then "PhoModemInit" is derived and checked
  MString dialTimeout;  // as typed, for the derivation's S7
};

struct SettingsCheckOutcome {
  bool initRefused = false;
  std::optional<MString> phoModemInit;  // derived and checked, when asked for
};

class ModemProbeEvents {
 public:
  virtual void ProbeStarted(const ProbeStep& step) = 0;
  virtual void SettingsChecked(const SettingsCheckOutcome& outcome) = 0;
  virtual void SearchDone(const AutoConfigResult& result) = 0;

 protected:
  ~ModemProbeEvents() = default;
};

class ModemProbe final : private CommandSequencer::Done, private TimerTarget {
 public:
  static constexpr unsigned kStepTimer = 1;

  // buildDcb, debug: as the settings say, for every probe's modem. watch (may be null) is told
  // each port's descriptor while an answer is awaited; bytes that come then go to InputReady.
  ModemProbe(ModemProbeEvents& events, bool buildDcb, bool debug,
             ModemLine::InputWatch* watch = nullptr);
  ~ModemProbe();
  ModemProbe(const ModemProbe&) = delete;
  ModemProbe& operator=(const ModemProbe&) = delete;

  // A probe going on is dropped untold.
  void CheckSettings(const SettingsCheck& check);
  void Search(int portCount, std::span<const MString> baudTexts);
  void Cancel();
  bool Busy() const { return job_ != Job::kNone; }
  void InputReady();

 private:
  enum class Job { kNone, kCheck, kSearch };
  enum class Stage { kNone, kInitTest, kInitDerivation, kInitCheck };

  void OnTimer(unsigned id) override;
  void ChainDone() override;
  // The next probe, at the program's next turn after the last one ended.
  void Step();
  void StepCheck();
  void StepSearch();
  using ChainMaker = std::function<std::unique_ptr<CommandChain>(MModem& modem)>;
  // Runs the chain made for a modem of its own on the step's port and baud rate. open: the port
  // is opened first, and the probe is over (with no chain) when it does not open.
  void Run(const ProbeStep& step, bool open, const ChainMaker& makeChain);
  void EndProbe();
  void Finish();

  ModemProbeEvents& events_;
  bool buildDcb_;
  bool debug_;
  ModemLine::InputWatch* watch_;
  Job job_ = Job::kNone;
  // The probe going on: its modem, what it asks, and the sequencer asking it (the last goes first).
  std::unique_ptr<MModem> modem_;
  std::unique_ptr<CommandChain> chain_;
  std::unique_ptr<CommandSequencer> sequencer_;
  bool probing_ = false;  // a probe was run since the job began, and its answer is in chain_

  SettingsCheck check_;
  Stage stage_ = Stage::kNone;
  SettingsCheckOutcome outcome_;

  std::optional<ModemSearch> search_;
};

}  // namespace zelp
