// Reply lines are cut as MZelpComm::ReadLine cuts them (a line feed ends one, carriage returns are
// dropped, a line ends after kLineSilenceMs without a byte or at 255 characters), but from what
// has arrived, so nothing here ever waits on the port.
#include "dialer/modem/modemline.h"

#include <string>

namespace zelp {
namespace {

constexpr size_t kLongestLine = 255;
// What one look reads at most before the event loop gets its turn: a device that floods the port
// is read a little at each event, and the program goes on serving meanwhile.
constexpr int kReadsPerLook = 16;

}  // namespace

ModemLine::ModemLine(std::unique_ptr<MModem> modem, LineEvents& events, InputWatch* watch)
    : modem_(std::move(modem)), events_(events), watch_(watch) {}

ModemLine::~ModemLine() {
  watch_ = nullptr;
  HangUp(true);
  if (modem_->IsOpen()) modem_->Close();
}

bool ModemLine::Dial(std::string_view dialString) {
  HangUp(true);
  const std::string number(dialString);
  // Reopening raises DTR again after the previous attempt dropped it.
  if (!(modem_->Close() && modem_->Open() && modem_->Dial(number.c_str()))) return false;
  inCall_ = true;
  lost_ = false;
  partial_.clear();
  if (!Watch(modem_->InputDescriptor())) Timers().Set(this, kLookTimer, kLookIntervalMs);
  return true;
}

void ModemLine::HangUp(bool abort) {
  Timers().Kill(this, kLookTimer);
  Timers().Kill(this, kSilenceTimer);
  if (!inCall_) return;
  inCall_ = false;
  partial_.clear();
  Watch(-1);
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
  if (inCall_) ReadReplies();
}

void ModemLine::OnTimer(unsigned id) {
  if (id == kLookTimer) {
    ReadReplies();
  } else if (id == kSilenceTimer) {
    Timers().Kill(this, kSilenceTimer);
    if (!inCall_ || partial_.empty()) return;
    const std::string line = std::move(partial_);
    partial_.clear();
    Reply(line);
  }
}

void ModemLine::ReadReplies() {
  char buffer[MZelpComm::kQueueSize];
  bool arrived = false;
  for (int reads = 0; inCall_ && !lost_ && reads < kReadsPerLook; ++reads) {
    const int got = modem_->ReadAvailable(buffer, static_cast<int>(sizeof buffer));
    if (got < 0) {
      // The device is gone: nothing more will come. The call runs on until the user or the
      // dial time-out ends it, as a modem that stopped answering would.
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
  if (!inCall_) return;
  if (partial_.empty()) {
    Timers().Kill(this, kSilenceTimer);
  } else if (arrived) {
    Timers().Set(this, kSilenceTimer, MZelpComm::kLineSilenceMs);
  }
}

bool ModemLine::Reply(std::string_view line) {
  const std::string text(line);
  modem_->Trace("ReadLine=\"%s\"", text.c_str());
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

bool ModemLine::Watch(int descriptor) {
  const bool on = descriptor >= 0;
  if (!on && !watching_) return false;
  watching_ = watch_ && watch_->WatchInput(descriptor) && on;
  return watching_;
}

}  // namespace zelp
