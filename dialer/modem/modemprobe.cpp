// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/modemprobe.h"

#include <utility>

#include "dialer/modem/initstringchains.h"

namespace zelp {

// Runs the modem checks and the search as a series of probes, one per turn of the step timer.
// CheckSettings and Search only note the job and arm that timer; OnTimer then leads through Step
// to StepCheck or StepSearch, which judges the chain just ended and calls Run for the next probe
// or Finish for the outcome. ChainDone, or a port that does not open, arms the timer again. The
// ended chain has to stay until that next step has read its result.
ModemProbe::ModemProbe(ModemProbeEvents& events, bool buildDcb, bool debug,
                       ModemLine::InputWatch* watch)
    : events_(events), buildDcb_(buildDcb), debug_(debug), watch_(watch) {}

ModemProbe::~ModemProbe() { Cancel(); }

void ModemProbe::CheckSettings(const SettingsCheck& check) {
  Cancel();
  job_ = Job::kCheck;
  check_ = check;
  stage_ = Stage::kNone;
  outcome_ = {};
  Timers().Set(this, kStepTimer, 0);
}

void ModemProbe::Search(int portCount, std::span<const MString> baudTexts) {
  Cancel();
  job_ = Job::kSearch;
  search_.emplace(portCount, baudTexts);
  Timers().Set(this, kStepTimer, 0);
}

void ModemProbe::Cancel() {
  Timers().Kill(this, kStepTimer);
  EndProbe();
  job_ = Job::kNone;
  probing_ = false;
  search_.reset();
}

void ModemProbe::InputReady() {
  if (sequencer_) sequencer_->InputReady();
}

void ModemProbe::OnTimer(unsigned id) {
  if (id != kStepTimer) return;
  // Killed before Step, since Run may arm the same timer again when a port does not open; a later
  // Kill would lose that turn and the job would stall.
  Timers().Kill(this, kStepTimer);
  Step();
}

// Told from inside the sequencer: the probe's modem goes, and the next probe starts, at the next
// turn.
void ModemProbe::ChainDone() { Timers().Set(this, kStepTimer, 0); }

void ModemProbe::Step() {
  if (job_ == Job::kCheck) StepCheck();
  else if (job_ == Job::kSearch) StepSearch();
}

void ModemProbe::StepCheck() {
  switch (stage_) {
    case Stage::kNone:
      if (!check_.userInit.IsEmpty()) {
        stage_ = Stage::kInitTest;
        return Run({ProbeStep::kInitTest, check_.port, check_.baud}, false,
                   [this](MModem&) -> std::unique_ptr<CommandChain> {
                     return std::make_unique<OneCommand>(check_.userInit.GetText());
                   });
      }
      break;
    case Stage::kInitTest:
      // The stage tells which chain Run last made, so the cast holds only while each stage is set
      // together with its own maker. chain_ is not null here, as the checks run with open false.
      if (static_cast<OneCommand&>(*chain_).Result() != kModemOk) {
        outcome_.initRefused = true;
        return Finish();
      }
      break;
    case Stage::kInitDerivation: {
      // A copy, because Run first destroys the chain it comes from; the maker may hold it by
      // reference since Run calls it before returning.
      const MString derived = static_cast<InitStringDerivation&>(*chain_).Result();
      stage_ = Stage::kInitCheck;
      return Run({ProbeStep::kInitCheck, check_.port, check_.baud}, false,
                 [&derived](MModem& modem) -> std::unique_ptr<CommandChain> {
                   return std::make_unique<InitStringCheck>(modem, derived);
                 });
    }
    case Stage::kInitCheck:
      outcome_.phoModemInit = static_cast<InitStringCheck&>(*chain_).Result();
      return Finish();
  }
  if (!check_.derive) return Finish();
  stage_ = Stage::kInitDerivation;
  Run({ProbeStep::kInitDerivation, check_.port, check_.baud}, false,
      [this](MModem&) -> std::unique_ptr<CommandChain> {
        return std::make_unique<InitStringDerivation>(check_.dialTimeout);
      });
}

void ModemProbe::StepSearch() {
  std::optional<ModemSearch::Probe> at;
  if (!probing_) {
    at = search_->First();
  } else {
    // No chain: the port did not open, which answers nothing.
    const bool answered = chain_ && static_cast<OneCommand&>(*chain_).Result() == kModemOk;
    at = search_->Next(answered);
  }
  if (!at) return Finish();
  Run({at->baudIndex < 0 ? ProbeStep::kPortSearch : ProbeStep::kBaudSearch, at->port, at->baud},
      true,
      [](MModem&) -> std::unique_ptr<CommandChain> { return std::make_unique<OneCommand>(""); });
}

void ModemProbe::Run(const ProbeStep& step, bool open, const ChainMaker& makeChain) {
  EndProbe();
  probing_ = true;
  modem_ = std::make_unique<MModem>(step.port, step.baud);
  modem_->SetBuildString(buildDcb_);
  modem_->SetTracing(debug_);
  events_.ProbeStarted(step);
  if (open && !OpenForProbe(*modem_)) {
    modem_.reset();
    // The step on the next turn finds chain_ null and counts the port as silent; calling Step here
    // would nest one Run inside another for each port that does not open.
    Timers().Set(this, kStepTimer, 0);
    return;
  }
  chain_ = makeChain(*modem_);
  sequencer_ = std::make_unique<CommandSequencer>(*modem_, watch_);
  sequencer_->Run(*chain_, *this);
}

void ModemProbe::EndProbe() {
  sequencer_.reset();
  chain_.reset();
  modem_.reset();  // closes the port; the modem saves its trace
}

void ModemProbe::Finish() {
  EndProbe();
  // job_ is cleared before the owner is told, so Busy() is already false in its handler and a new
  // search or check started there is not wiped afterwards.
  const Job job = std::exchange(job_, Job::kNone);
  probing_ = false;
  if (job == Job::kCheck) {
    events_.SettingsChecked(outcome_);
  } else if (job == Job::kSearch) {
    const AutoConfigResult result = search_->Result();
    search_.reset();
    events_.SearchDone(result);
  }
}

}  // namespace zelp
