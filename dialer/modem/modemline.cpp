// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Reply lines are cut as MZelpComm::ReadLine cuts them (a line feed ends one, carriage returns are
// dropped, a line ends after kLineSilenceMs without a byte or at 255 characters), but from what
// has arrived, so nothing here ever waits on the port.
#include "dialer/modem/modemline.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/tickclock.h"

namespace zelp {
namespace {

constexpr size_t kLongestLine = 255;
// What one look reads at most before the event loop gets its turn: a device that floods the port
// is read a little at each event, and the program goes on serving meanwhile.
constexpr int kReadsPerLook = 16;

}  // namespace

ModemLine::ModemLine(std::unique_ptr<MModem> modem, LineEvents& events, InputWatch* watch)
    : owned_(std::move(modem)), modem_(owned_.get()), events_(events), watch_(watch) {}

ModemLine::ModemLine(const ModemSettings& settings, PortHandover* ports, LineEvents& events,
                     InputWatch* watch)
    : ModemLine(std::make_unique<MModem>(settings.port, settings.BaudRate(), ports), events,
                watch) {
  modem_->SetBuildString(settings.buildDcb);
  modem_->SetTracing(settings.debug);
  modem_->SetDialPrefix("AT" + settings.phoModemInit);
  // Compared exactly with the texts the Modem Settings dialog stores.
  const std::string_view speaker = settings.speaker.View();
  const std::string_view volume = settings.volume.View();
  if (speaker == modem_value::kSpeakerOn) {
    modem_->SetSpeakerMode(kSpeakerOn);
    modem_->SetVolume(volume == modem_value::kVolumeHigh     ? kVolumeHigh
                      : volume == modem_value::kVolumeMedium ? kVolumeMedium
                                                             : kVolumeLow);
  } else if (speaker == modem_value::kSpeakerOff) {
    modem_->SetSpeakerMode(kSpeakerOff);
  }
  modem_->SetToneDialing(settings.type.View() != modem_value::kPulse);
}

ModemLine::ModemLine(MModem& modem, LineEvents& events, InputWatch* watch)
    : modem_(&modem), events_(events), watch_(watch) {}

ModemLine::~ModemLine() {
  watch_ = nullptr;
  HangUp(true);
  if (owned_ && modem_->IsOpen()) modem_->Close();
}

bool ModemLine::Dial(std::string_view dialString) {
  HangUp(true);
  waiting_ = Waiting::kNothing;  // a command's answer is not told once a dial took the port
  reply_ = nullptr;
  replyLines_ = nullptr;
  number_ = std::string(dialString);
  // Reopening raises DTR again after the previous attempt dropped it.
  if (!(modem_->Close() && modem_->Open() && modem_->BeginDial(number_.c_str()))) return false;
  lost_ = false;
  partial_.clear();
  waiting_ = Waiting::kPlacing;
  waitBegan_ = ReadTickCount();
  unknownChars_ = 0;
  StartReading();
  return true;
}

bool ModemLine::Take() {
  if (modem_->Open()) return true;
  problem_ = modem_->OpenProblem();
  return false;
}

bool ModemLine::SendSetUp(std::string_view command) {
  const std::string text(command);
  SendCommand(text.c_str(), setUpReply_);
  return true;
}

void ModemLine::SendCommand(const char* command, CommandReply& reply,
                            std::vector<std::string>* lines) {
  HangUp(false);
  waiting_ = Waiting::kNothing;
  reply_ = nullptr;
  replyLines_ = nullptr;
  if (lines) lines->clear();
  const int written = modem_->BeginCommand(command, &sent_);
  if (written != 0) return reply.CommandAnswered(written);
  lost_ = false;
  partial_.clear();
  waiting_ = Waiting::kCommand;
  reply_ = &reply;
  replyLines_ = lines;
  waitBegan_ = ReadTickCount();
  unknownChars_ = 0;
  StartReading();
}

void ModemLine::DropCommand() {
  if (waiting_ != Waiting::kCommand) return;
  waiting_ = Waiting::kNothing;
  reply_ = nullptr;
  replyLines_ = nullptr;
  if (!inCall_) StopReading();
}

void ModemLine::Shut() {
  waiting_ = Waiting::kNothing;
  reply_ = nullptr;
  replyLines_ = nullptr;
  HangUp(true);
  StopReading();
  modem_->Shut();
}

void ModemLine::StartReading() {
  Timers().Set(this, kReplyTimer,
               static_cast<uint32_t>(std::max<int16_t>(modem_->ReplyTimeout(), 1)));
  if (!Watch(modem_->InputDescriptor())) Timers().Set(this, kLookTimer, kLookIntervalMs);
}

void ModemLine::StopReading() {
  Timers().Kill(this, kLookTimer);
  Timers().Kill(this, kSilenceTimer);
  Timers().Kill(this, kReplyTimer);
  partial_.clear();
  Watch(-1);
}

void ModemLine::HangUp(bool abort) {
  const bool placing = waiting_ == Waiting::kPlacing;
  if (!inCall_ && !placing) return;
  inCall_ = false;
  if (placing) waiting_ = Waiting::kNothing;  // the dial command never goes out
  StopReading();
  if (abort) {
    modem_->FlushInput();
    modem_->WriteLine("");  // a lone carriage return stops a modem that is still dialing
  }
  // The modem lets go of the line; the handset keeps the call. A port without a DTR line (a pty:
  // software modems, network serial ports) cannot drop it, and not every modem gives up a dial on
  // a carriage return, so there the modem is told to hang up.
  if (!modem_->DropLine()) modem_->WriteLine("ATH");
}

void ModemLine::InputReady() {
  if (Active()) ReadReplies();
}

void ModemLine::OnTimer(unsigned id) {
  if (id == kLookTimer) {
    ReadReplies();
  } else if (id == kSilenceTimer) {
    Timers().Kill(this, kSilenceTimer);
    if (!Active() || partial_.empty()) return;
    const std::string line = std::move(partial_);
    partial_.clear();
    Reply(line);
  } else if (id == kReplyTimer) {
    Timers().Kill(this, kReplyTimer);
    if (waiting_ != Waiting::kNothing) EndWait(-1);  // silence: a bare carriage return's answer
  }
}

void ModemLine::ReadReplies() {
  char buffer[MZelpComm::kQueueSize];
  bool arrived = false;
  for (int reads = 0; Active() && !lost_ && reads < kReadsPerLook; ++reads) {
    const int got = modem_->ReadAvailable(buffer, static_cast<int>(sizeof buffer));
    if (got < 0) {
      // The device is gone: nothing more will come. The call runs on until the user or the
      // dial time-out ends it, as a modem that stopped answering would; a wait ends silent.
      lost_ = true;
      Watch(-1);
      Timers().Kill(this, kLookTimer);
      return;
    }
    if (got == 0) break;
    arrived = true;
    for (int i = 0; i < got; ++i) {
      const char byte = buffer[i];
      if (byte == '\r') continue;
      if (byte != '\n') partial_ += byte;
      if (byte != '\n' && partial_.size() < kLongestLine) continue;
      const std::string line = std::move(partial_);
      partial_.clear();
      if (!Reply(line)) return;
    }
  }
  if (!Active()) return;
  if (partial_.empty()) {
    Timers().Kill(this, kSilenceTimer);
  } else if (arrived) {
    Timers().Set(this, kSilenceTimer, MZelpComm::kLineSilenceMs);
  }
}

bool ModemLine::Reply(std::string_view line) {
  const std::string text(line);
  modem_->Trace("ReadLine=\"%s\"", text.c_str());
  if (waiting_ != Waiting::kNothing) {
    WaitReply(line);
    return Active();
  }
  switch (ResultCodeOf(line)) {
    case kModemBusy: events_.LineBusy(); break;
    case kModemNoCarrier: events_.LineFailed({LineFailure::kNoCarrier, text}); break;
    case kModemNoDialtone: events_.LineFailed({LineFailure::kNoDialtone, text}); break;
    case kModemError: events_.LineFailed({LineFailure::kLineError, text}); break;
    case kModemRing: events_.LineRinging(); return inCall_;
    default: return true;  // OK, CONNECT, NO ANSWER, an echo: the handset carries the call
  }
  // The owner has been told first (its status line shows the outcome at once); the line lets go
  // of the call now unless the owner already hung up.
  HangUp(false);
  return false;
}

// As MModem's wait: a result code answers; an echo or an unknown line makes the wait start
// again, for at most kLongestWaitInReplyTimeouts reply time-outs and kLongestReplyChars
// characters in all, so a device that sends only noise is given up quickly.
void ModemLine::WaitReply(std::string_view line) {
  const int code = ResultCodeOf(line);
  const uint32_t longestMs = MModem::kLongestWaitInReplyTimeouts *
                             static_cast<uint32_t>(std::max<int16_t>(modem_->ReplyTimeout(), 0));
  if (code >= 0) return EndWait(code);
  if (replyLines_ && waiting_ == Waiting::kCommand && !line.empty() && line != sent_)
    replyLines_->emplace_back(line);
  if (TicksSince(waitBegan_) * kMsPerTick > longestMs) return EndWait(-1);
  unknownChars_ += line.size() + 2;
  if (unknownChars_ > MModem::kLongestReplyChars) {
    modem_->Trace("No result within %zu characters of text: the device sends no modem replies",
                  MModem::kLongestReplyChars);
    return EndWait(-1);
  }
  Timers().Set(this, kReplyTimer,
               static_cast<uint32_t>(std::max<int16_t>(modem_->ReplyTimeout(), 1)));
}

void ModemLine::EndWait(int result) {
  const Waiting was = std::exchange(waiting_, Waiting::kNothing);
  Timers().Kill(this, kReplyTimer);
  if (was == Waiting::kPlacing) {
    if (modem_->FinishDial(number_.c_str()) == 1) {
      inCall_ = true;
      return events_.LinePlaced(true);
    }
    StopReading();
    return events_.LinePlaced(false);
  }
  if (was != Waiting::kCommand) return;
  if (!inCall_) StopReading();
  replyLines_ = nullptr;
  if (CommandReply* reply = std::exchange(reply_, nullptr)) reply->CommandAnswered(result);
}

bool ModemLine::Watch(int descriptor) {
  const bool on = descriptor >= 0;
  if (!on && !watching_) return false;
  watching_ = watch_ && watch_->WatchInput(descriptor) && on;
  return watching_;
}

}  // namespace zelp
