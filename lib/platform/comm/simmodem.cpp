// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/comm/simmodem.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "platform/asciicase.h"
#include "platform/asciitext.h"
#include "platform/tickclock.h"

namespace zelp {

namespace {

// Turns the bytes a port writes into the timed replies of a Hayes modem. Receive passes each byte
// to ReceiveByte, which collects a line until the S3 character and hands it to ExecuteLine; that
// runs the commands one by one or starts a dial. Replies, echoes and rings go into output_, sorted
// by the time they become readable, and TakeOutput hands out those already due. No timer runs:
// Catch and ReleaseDueCalls bring the dial state and the incoming calls up to date when somebody
// asks, so code that looks at mode_ or output_ has to call them first.
struct ResultText {
  int code;
  std::string_view text;
};
constexpr ResultText kResults[] = {{0, "OK"},    {1, "CONNECT"},     {2, "RING"}, {3, "NO CARRIER"},
                                   {4, "ERROR"}, {6, "NO DIALTONE"}, {7, "BUSY"}, {8, "NO ANSWER"}};

constexpr int kOk = 0, kNoCarrier = 3, kError = 4;

// How each dial outcome plays out. usualMs -1 waits S7 seconds for a carrier.
struct OutcomeRule {
  DialOutcome outcome;
  int code;          // -1: no result (silence, garbage)
  int usualMs;       // after the digits, or from the start when !afterDigits
  bool afterDigits;  // the outcome shows only once the number has been dialled
  bool ends;         // the dial ends with it
  bool online;       // a data connection follows
};
constexpr OutcomeRule kOutcomes[] = {
    {DialOutcome::NoCarrier, 3, -1, true, true, false},
    {DialOutcome::Busy, 7, 3000, true, true, false},
    {DialOutcome::NoDialtone, 6, 2000, false, true, false},
    {DialOutcome::NoAnswer, 8, -1, true, true, false},
    {DialOutcome::Error, 4, 0, false, true, false},
    {DialOutcome::Connect, 1, 8000, true, true, true},
    {DialOutcome::Silence, -1, 0, true, false, false},
    {DialOutcome::Garbage, -1, 1500, true, false, false},
};

// The table has a row for each DialOutcome; a value added without one would play out as NoCarrier,
// the first row.
const OutcomeRule& RuleFor(DialOutcome outcome) {
  for (const OutcomeRule& rule : kOutcomes)
    if (rule.outcome == outcome) return rule;
  return kOutcomes[0];
}

struct OutcomeName {
  std::string_view name;
  DialOutcome outcome;
};
constexpr OutcomeName kOutcomeNames[] = {
    {"nocarrier", DialOutcome::NoCarrier},   {"busy", DialOutcome::Busy},
    {"nodialtone", DialOutcome::NoDialtone}, {"noanswer", DialOutcome::NoAnswer},
    {"error", DialOutcome::Error},           {"connect", DialOutcome::Connect},
    {"silence", DialOutcome::Silence},       {"garbage", DialOutcome::Garbage},
};

// Factory S registers: rings to answer, escape '+', CR, LF, BS, dial-tone wait, carrier wait,
// comma pause, carrier detect, carrier loss, DTMF duration, escape guard time.
struct RegisterDefault {
  int number, value;
};
constexpr RegisterDefault kRegisterDefaults[] = {
    {0, 0},  {2, 43}, {3, 13}, {4, 10},  {5, 8},   {6, 2},
    {7, 50}, {8, 2},  {9, 6},  {10, 14}, {11, 95}, {12, 50},
};

// The spandsp interpreter's registers and the factory values where they differ from Hayes.
constexpr int kSpandspRegisters[] = {0, 3, 4, 5, 6, 7, 8, 10};
constexpr RegisterDefault kSpandspDefaults[] = {{6, 1}, {8, 5}, {10, 0}};

int64_t Now() { return CurrentClock().MonotonicMs(); }

// Drops blanks as well as raising case, so "at e0" and "ATE0" become the same command. Positions
// in the result no longer fit the line as sent; RawIndexOf maps them back.
std::string Upper(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += AsciiUpper(c);
  return out;
}

// Reads digits from `at` on and leaves `at` behind them. A missing number counts as 0, so "E"
// means "E0". Reading stops once the value reaches 1000, which keeps it from overflowing and still
// leaves it above every limit the callers check.
int ReadNumber(const std::string& body, size_t& at) {
  int value = 0;
  bool any = false;
  while (at < body.size() && std::isdigit(static_cast<unsigned char>(body[at])) && value < 1000) {
    value = value * 10 + (body[at++] - '0');
    any = true;
  }
  return any ? value : 0;
}

// Where the n-th non-blank character of a command stands in the line as sent.
size_t RawIndexOf(std::string_view raw, size_t n) {
  // n counts from 0 and goes down on non-blank characters only, because the blank test comes
  // first. In " DT 555" n = 0 gives index 1 and n = 2 gives index 4.
  for (size_t i = 0; i < raw.size(); ++i)
    if (raw[i] != ' ' && n-- == 0) return i;
  return raw.size();
}

// A count of milliseconds, nothing else on the text.
bool ParseMs(std::string_view text, int& ms) {
  int value = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "5s" fails because the parse ends before the text does, "-5" because it is negative, and an
  // empty or overflowing number through ec. ms is written on success only, so a caller keeps its
  // old value otherwise.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return false;
  ms = value;
  return true;
}

// A script line or a list item without its blanks and a CR LF file's carriage return.
std::string Trimmed(std::string_view text) { return std::string(Trim(text, " \t\r")); }

}  // namespace

SimModem::SimModem() { Reset(); }

// Restores the factory settings and drops a half-typed line. Queued output, scheduled calls,
// scripted replies and outcomes, the reply delay and the DTR level survive. resets_ also counts
// the call from the constructor.
void SimModem::Reset() {
  echo_ = true;
  quiet_ = false;
  verbose_ = true;
  toneDial_ = true;
  dtrMode_ = 2;
  speaker_ = 1;
  volume_ = 2;
  std::fill(std::begin(s_), std::end(s_), 0);
  // The Hayes values go in first, and the Spandsp ones then overwrite those that differ, so S7 is
  // 50 for both while S8 ends as 2 or 5.
  for (const RegisterDefault& r : kRegisterDefaults) s_[r.number] = r.value;
  if (interpreter_ == SimInterpreter::Spandsp)
    for (const RegisterDefault& r : kSpandspDefaults) s_[r.number] = r.value;
  mode_ = Mode::Command;
  line_.clear();
  callerIdMode_.clear();
  ++resets_;
}

// dialEndMs_ of 0 marks a dial that does not end by itself, as with Silence and Garbage. It is
// const, with mode_ mutable, so that Dialing() and Online() can bring the state up to date.
void SimModem::Catch() const {
  if (mode_ == Mode::Dialing && dialEndMs_ > 0 && Now() >= dialEndMs_) mode_ = afterDial_;
}

bool SimModem::Dialing() const {
  Catch();
  return mode_ == Mode::Dialing;
}

bool SimModem::Online() const {
  Catch();
  return mode_ == Mode::Online;
}

void SimModem::Queue(std::string_view bytes, int64_t delayMs, bool dialResult) {
  QueueAt(bytes, Now() + delayMs, dialResult);
}

void SimModem::QueueAt(std::string_view bytes, int64_t due, bool dialResult) const {
  // upper_bound puts new bytes behind those due at the same moment, so a reply queued later cannot
  // slip in front of an earlier one or split it. PendingBytes and NextOutputDue rely on this
  // order.
  auto at = std::upper_bound(output_.begin(), output_.end(), due,
                             [](int64_t d, const Output& o) { return d < o.due; });
  std::vector<Output> entries;
  for (char c : bytes) entries.push_back({due, c, dialResult});
  output_.insert(at, entries.begin(), entries.end());
}

// Q and V count as they stand when the result is queued, not when it is read: ATV0 already answers
// "0" and CR, and ATQ1 answers nothing. A negative delay stands for the usual reply delay.
void SimModem::Result(int code, int64_t delayMs, bool dialResult) {
  if (quiet_) return;
  if (delayMs < 0) delayMs = replyDelayMs_;
  std::string text;
  for (const ResultText& r : kResults)
    if (r.code == code)
      text = verbose_ ? "\r\n" + std::string(r.text) + "\r\n" : std::to_string(code) + "\r";
  Queue(text, delayMs, dialResult);
}

void SimModem::ReplyText(std::string_view text) {
  if (text.empty() || quiet_) return;
  // A text that is one of the standard results goes through Result, so a scripted "BUSY" turns
  // into "7" under V0. Other text keeps its words and changes its framing only.
  for (const ResultText& r : kResults)
    if (r.text == text) return Result(r.code);
  Queue(verbose_ ? "\r\n" + std::string(text) + "\r\n" : std::string(text) + "\r", replyDelayMs_);
}

void SimModem::QueueIncomingCall(const SimIncomingCall& call, int64_t delayMs) {
  // A negative delay counts as now. Calls are kept sorted by due time, so ReleaseDueCalls need
  // look at the front only.
  ScheduledCall scheduled{Now() + std::max<int64_t>(delayMs, 0), call};
  auto at = std::upper_bound(calls_.begin(), calls_.end(), scheduled.due,
                             [](int64_t d, const ScheduledCall& c) { return d < c.due; });
  calls_.insert(at, scheduled);
}

// Output is stamped with the call's own due time, not with the moment of release, so a late look
// finds the rings at the same times as an early one. callerIdMode_ is read here, at the release.
void SimModem::ReleaseDueCalls() const {
  const int64_t now = Now();
  while (!calls_.empty() && calls_.front().due <= now) {
    // A copy, because pop_front destroys the element while the call is still needed below.
    const ScheduledCall scheduled = calls_.front();
    calls_.pop_front();
    const SimIncomingCall& call = scheduled.call;
    auto line = [](std::string_view text) { return "\r\n" + std::string(text) + "\r\n"; };
    const bool formatted = !callerIdMode_.empty() && callerIdMode_ != "+CLIP";
    if (formatted) {
      std::string report = line("DATE=" + call.date) + line("TIME=" + call.time) +
                           line("NAME=" + call.name) + line("NMBR=" + call.number) +
                           line("ANID=<NONE>") + line("USER=A") + line("PASS=<NONE>") +
                           line("CDID=<NONE>") + line("NDID=" + call.called);
      // Due at the same moment as the first RING but queued before it, so the report is read
      // first.
      QueueAt(report, scheduled.due, false);
    }
    for (int ring = 0; ring < call.rings; ++ring) {
      std::string text = line("RING");
      if (callerIdMode_ == "+CLIP")
        text += line("+CLIP: \"" + call.number + "\",129,,,\"" + call.name + "\"");
      // With 3 rings 5000 ms apart the RINGs come 0, 5000 and 10000 ms after the call is due.
      QueueAt(text, scheduled.due + static_cast<int64_t>(ring) * call.ringIntervalMs, false);
    }
  }
}

size_t SimModem::PendingBytes() const {
  ReleaseDueCalls();
  int64_t now = Now();
  size_t count = 0;
  while (count < output_.size() && output_[count].due <= now) ++count;
  return count;
}

std::string SimModem::TakeOutput(size_t maxBytes) {
  size_t count = std::min(PendingBytes(), maxBytes);
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += output_[i].byte;
  output_.erase(output_.begin(), output_.begin() + static_cast<long>(count));
  return bytes;
}

// TakeOutput stops at the bytes already due, so replies whose time is still to come stay queued.
void SimModem::DiscardPendingOutput() { TakeOutput(output_.size()); }

// Gives the earliest time in either queue, which lies in the past while readable bytes are
// waiting. A call not yet released stands in with its own due time. Empty when nothing is
// scheduled.
std::optional<int64_t> SimModem::NextOutputDue() const {
  ReleaseDueCalls();
  std::optional<int64_t> due;
  if (!output_.empty()) due = output_.front().due;
  if (!calls_.empty() && (!due || calls_.front().due < *due)) due = calls_.front().due;
  return due;
}

void SimModem::SetDtr(bool high) {
  bool falling = dtr_ && !high;
  dtr_ = high;
  // Only the change from high to low acts, and &D0 ignores that too. The level is stored before
  // this test, since ReceiveByte checks it.
  if (!falling || dtrMode_ == 0) return;
  // A dial whose time has run out must count as connected or ended here, not as one still to be
  // abandoned.
  Catch();
  if (dtrMode_ == 1) {
    // &D1 goes back from data to commands and says OK; a dial in progress carries on.
    if (mode_ == Mode::Online) mode_ = Mode::Command, Result(kOk);
    return;
  }
  if (mode_ == Mode::Dialing) AbandonDial();
  mode_ = Mode::Command;
  line_.clear();
  // &D3 does what &D2 does and resets as well, which also sets the DTR mode back to 2.
  if (dtrMode_ == 3) Reset();
}

void SimModem::AbandonDial() {
  int64_t now = Now();
  // Takes back the dial's own bytes that are not yet readable. Echoes and other replies stay, and
  // so does a byte due exactly now, which PendingBytes already counts as readable.
  output_.erase(std::remove_if(output_.begin(), output_.end(),
                               [now](const Output& o) { return o.dialResult && o.due > now; }),
                output_.end());
  mode_ = Mode::Command;
}

void SimModem::Receive(std::string_view bytes) {
  // Recorded before any test, so Received() also shows bytes the modem ignored.
  received_ += bytes;
  for (char byte : bytes) ReceiveByte(byte);
}

void SimModem::ReceiveByte(char byte) {
  // A new modem has DTR low and &D2, so it takes no commands until SetDtr(true) has been called.
  if (!responding_ || (dtrMode_ >= 2 && !dtr_)) return;
  Catch();
  if (mode_ == Mode::Online) return;  // data for the far end
  if (mode_ == Mode::Dialing && interpreter_ == SimInterpreter::Hayes) {
    // The character that ends the dial is swallowed, neither echoed nor kept for the next line. A
    // LF sent right after the CR of a dial command has this effect too.
    AbandonDial();  // any character makes a dialing modem give up
    Result(kNoCarrier);
    return;
  }
  // Echoed before the byte is acted on, so the echo comes ahead of the reply, and the CR that ends
  // ATE0 is still echoed.
  if (echo_) Queue(std::string_view(&byte, 1), 0);
  if (byte == static_cast<char>(s_[3])) {
    // Copied and cleared before the line runs, because a Z in it calls Reset, which empties line_.
    std::string line = line_;
    line_.clear();
    ExecuteLine(line);
  } else if (byte == static_cast<char>(s_[5])) {
    if (!line_.empty()) line_.pop_back();
  } else if (byte != static_cast<char>(s_[4]) && line_.size() < 256) {
    line_ += byte;
  }
}

void SimModem::ExecuteLine(const std::string& line) {
  size_t start = 0;
  // Skips whatever stands before the first "AT", so noise ahead of a command does no harm: "xxATZ"
  // runs as "ATZ".
  while (start + 1 < line.size() &&
         !StartsWithNoCaseAscii(std::string_view(line).substr(start), "AT"))
    ++start;
  if (start + 1 >= line.size()) return;  // no "AT": not a command
  commandLines_.push_back(line.substr(start));
  std::string command = Upper(line.substr(start));
  // A scripted reply replaces the command altogether: nothing in the line is carried out. The
  // entry for the exact command wins over "*".
  if (auto it = scripted_.find(command); it != scripted_.end()) return ReplyText(it->second);
  if (auto it = scripted_.find("*"); it != scripted_.end()) return ReplyText(it->second);
  // ReceiveByte keeps up to 256 characters, one more than is allowed here, so an overlong line can
  // still be told from one that just fits.
  if (line.size() - start > 255) return Result(kError);
  std::string body = command.substr(2);
  size_t at = 0;
  // The whole line gets one result. When a command fails, those before it on the line have already
  // taken effect and those after it are not run.
  while (at < body.size()) {
    if (body[at] == 'D' && Dialing()) return Result(kError);  // spandsp: one call at a time
    if (body[at] == 'D') {
      // The dial string runs to the end of the line, in the case it was sent.
      std::string_view raw(line);
      raw.remove_prefix(start + 2);
      // `at` counts in the text without blanks, so it is mapped back first. For "AT DT 555" it is
      // 0, which stands at index 1 of " DT 555", and StartDial gets "T 555".
      return StartDial(raw.substr(RawIndexOf(raw, at) + 1), false);
    }
    // Answering has to be the last command on the line; an A with more behind it ends as an ERROR
    // from ExecuteCommand.
    if (body[at] == 'A' && at + 1 == body.size()) return StartDial("", true);
    if (body[at] == 'Z') {
      // Reset leaves output_ alone, so the result of the dial has to be withdrawn first. What
      // follows Z on the line is ignored.
      if (Dialing()) AbandonDial();
      return Reset(), Result(kOk);
    }
    if (body[at] == 'S') {
      ++at;
      const int done = SetRegister(body, at);
      if (done < 0) break;  // spandsp: the rest of the line is dropped
      if (done == 0) return Result(kError);
      continue;
    }
    if (!ExecuteCommand(body, at)) return Result(kError);
  }
  Result(kOk);
}

// "+VCID=1", "#CID=0", "%CCID=1", "+CLIP=1": switches the caller ID reports, for the commands
// the modem takes.
bool SimModem::CallerIdCommand(const std::string& body, size_t& at) {
  // For "+VCID=1" the name is "+VCID", and `at` moves past the "=" to the number.
  size_t equals = body.find('=', at);
  if (equals == std::string::npos) return false;
  std::string name = body.substr(at, equals - at);
  if (std::find(callerIdCommands_.begin(), callerIdCommands_.end(), name) ==
      callerIdCommands_.end())
    return false;
  at = equals + 1;
  int value = ReadNumber(body, at);
  if (value > 2) return false;
  // There is one mode at a time: a later command replaces the earlier one, 1 and 2 do the same,
  // and 0 from any accepted command switches the reports off.
  callerIdMode_ = value == 0 ? "" : name;
  return true;
}

// Expects `at` on the command's first character and leaves it behind the command and its number,
// ready for the next one. False makes the caller answer ERROR.
bool SimModem::ExecuteCommand(const std::string& body, size_t& at) {
  if (body[at] == '+' || body[at] == '#' || body[at] == '%') return CallerIdCommand(body, at);
  char c = body[at++];
  if (c == '&') {
    if (at >= body.size()) return false;
    char what = body[at++];
    int value = ReadNumber(body, at);
    const int highestDtrMode = interpreter_ == SimInterpreter::Spandsp ? 2 : 3;
    if (what == 'D' && value <= highestDtrMode) return dtrMode_ = value, true;
    if (what == 'F') return Reset(), true;
    // Taken for compatibility but not remembered. &W saves nothing, so Z goes back to the factory
    // settings.
    return (what == 'C' && value <= 1) || (what == 'K' && value <= 6) || what == 'W';
  }
  if (c == 'I') {
    ReadNumber(body, at);
    ReplyText(interpreter_ == SimInterpreter::Spandsp ? "spandsp" : "ZELP simulated Hayes modem");
    return true;
  }
  if (c == 'T' || c == 'P') return toneDial_ = c == 'T', true;
  int value = ReadNumber(body, at);
  switch (c) {
    // The range test comes first, so a refused value changes nothing; the comma makes the result
    // true even when the value stored is 0.
    case 'E': return value <= 1 && ((echo_ = value == 1), true);
    case 'Q': return value <= 1 && ((quiet_ = value == 1), true);
    case 'V': return value <= 1 && ((verbose_ = value == 1), true);
    case 'M': return value <= 3 && ((speaker_ = value), true);
    case 'L': return value <= 3 && ((volume_ = value), true);
    case 'X': return value <= 4;
    case 'H':
      if (value <= 1 && Dialing()) AbandonDial();
      return value <= 1;
    case 'O': return false;  // no connection to go back to
    default: return false;
  }
}

bool SimModem::HasRegister(int number) const {
  if (interpreter_ == SimInterpreter::Hayes) return true;
  return std::find(std::begin(kSpandspRegisters), std::end(kSpandspRegisters), number) !=
         std::end(kSpandspRegisters);
}

int SimModem::SetRegister(const std::string& body, size_t& at) {
  int number = ReadNumber(body, at);
  // Checked before the number is used as an index into s_, which has 256 entries.
  if (number > 255) return 0;
  if (!HasRegister(number)) return -1;
  if (at < body.size() && body[at] == '?') {
    ++at;
    char text[8];
    // Three digits, as in "007" for 7; the OK for the line follows separately.
    std::snprintf(text, sizeof text, "%03d", s_[number]);
    ReplyText(text);
    return 1;
  }
  if (at >= body.size() || body[at] != '=') return 0;
  ++at;
  // "S0=" without a number stores 0, as ReadNumber gives 0 when there are no digits.
  int value = ReadNumber(body, at);
  if (value > 255) return 0;
  s_[number] = value;
  return 1;
}

void SimModem::SetInterpreter(SimInterpreter interpreter) {
  interpreter_ = interpreter;
  // Comes after the assignment because Reset picks the register defaults by interpreter_.
  Reset();
}

// A tone digit takes a tone and an equal gap, 190 ms with S11 = 95. A pulse digit takes 100 ms a
// pulse plus 700, with 0 as ten pulses: "3" takes 1000 ms and "0" 1700; * and # count as one
// pulse. A comma adds S8 seconds, so "9,5" in tone mode with S8 = 2 takes 2380 ms. Other
// characters add nothing.
int SimModem::DialingTimeMs(std::string_view dialString) const {
  int time = 0;
  for (char c : dialString) {
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '*' || c == '#')
      time += toneDial_ ? 2 * s_[11] : 100 * (c == '0' ? 10 : std::max(1, c - '0')) + 700;
    else if (c == ',') time += s_[8] * 1000;
  }
  return time;
}

void SimModem::StartDial(std::string_view dialString, bool answer) {
  dialed_.clear();
  bool stayInCommand = false;
  // "T9,555-1234" leaves "9,5551234": punctuation goes, while commas stay because DialingTimeMs
  // needs them. T or P must be handled before the time is worked out, and stays in force for later
  // dials.
  for (char c : dialString) {
    char u = AsciiUpper(c);
    if (u == 'T' || u == 'P') toneDial_ = u == 'T';
    else if (u == ';') stayInCommand = true;
    else if (std::isdigit(static_cast<unsigned char>(u)) ||
             std::string_view("*#,ABCDW").find(u) != std::string_view::npos)
      dialed_ += c;
  }
  // Holds for a dial with nothing scripted and for every answer: NO CARRIER after S7 seconds.
  // Answering uses up no queued outcome.
  DialStep step{DialOutcome::NoCarrier, -1};
  if (!answer && !outcomes_.empty()) {
    step = outcomes_.front();
    if (outcomes_.size() > 1) outcomes_.pop_front();
  }
  const OutcomeRule& rule = RuleFor(step.outcome);
  int digits = rule.afterDigits ? DialingTimeMs(dialed_) : 0;
  // A scripted delay replaces the whole time, digits included. Otherwise a tone dial of "5" that
  // ends busy takes 190 + 3000 = 3190 ms, and BUSY is readable after the reply delay, at 3210 with
  // the usual 20.
  int delay = step.delayMs >= 0 ? step.delayMs
                                : digits + (rule.usualMs < 0 ? s_[7] * 1000 : rule.usualMs);
  mode_ = Mode::Dialing;
  afterDial_ = rule.online ? Mode::Online : Mode::Command;
  dialEndMs_ = rule.ends ? Now() + delay : 0;
  // Outcomes that show before any digit is dialled, NO DIALTONE and ERROR, still come out despite
  // the semicolon.
  if (stayInCommand && rule.afterDigits) {
    // "D...;" comes back to commands once the digits are out.
    afterDial_ = Mode::Command;
    dialEndMs_ = Now() + digits;
    // Marked as a dial result, so abandoning the dial before the digits are out withdraws this OK
    // as well.
    return Result(kOk, digits + replyDelayMs_, true);
  }
  if (rule.code >= 0) Result(rule.code, delay + replyDelayMs_, true);
  if (step.outcome == DialOutcome::Garbage)
    Queue("\r\n" + garbage_ + "\r\n", delay + replyDelayMs_, true);
}

void SimModem::ScriptCommand(std::string_view command, std::string_view reply) {
  // The key is made by the same Upper that ExecuteLine uses for its lookup, so case and blanks in
  // the script do not matter.
  scripted_[command == "*" ? "*" : Upper(command)] = std::string(reply);
}

void SimModem::QueueDialOutcome(DialOutcome outcome, int delayMs) {
  outcomes_.push_back({outcome, delayMs});
}

// "busy:1500, nocarrier": outcomes with optional delays, queued in order; "" when all were known.
std::string SimModem::QueueDialOutcomes(const std::string& list) {
  // Running up to and including the end makes an empty list or a trailing comma yield an empty
  // item, which is reported as an unknown outcome. Outcomes ahead of a bad item have been queued
  // by then.
  for (size_t pos = 0; pos <= list.size();) {
    size_t comma = list.find(',', pos);
    std::string item = Trimmed(list.substr(pos, comma - pos));
    pos = comma == std::string::npos ? list.size() + 1 : comma + 1;
    size_t colon = item.find(':');
    std::string name = item.substr(0, colon);
    int delay = -1;
    if (colon != std::string::npos && !ParseMs(item.substr(colon + 1), delay))
      return "bad delay in \"" + item + "\"";
    auto known = std::find_if(std::begin(kOutcomeNames), std::end(kOutcomeNames),
                              [&](const OutcomeName& n) { return n.name == name; });
    if (known == std::end(kOutcomeNames)) return "unknown outcome \"" + name + "\"";
    QueueDialOutcome(known->outcome, delay);
  }
  return "";
}

// One "key value" (or "key = value") line after the first; "" when it was understood.
std::string SimModem::ApplySetting(const std::string& key, const std::string& value) {
  if (key == "dial") return QueueDialOutcomes(value);
  if (key == "reply-delay") return ParseMs(value, replyDelayMs_) ? "" : "bad reply delay";
  if (key == "responding") {
    if (value != "yes" && value != "no") return "responding takes yes or no";
    responding_ = value == "yes";
    return "";
  }
  if (key == "reply") {
    // The command ends at the first blank, so it has to be written without any; the rest is the
    // reply. "reply ATI" alone makes ATI stay silent.
    size_t blank = value.find_first_of(" \t");
    ScriptCommand(value.substr(0, blank),
                  blank == std::string::npos ? "" : Trimmed(value.substr(blank + 1)));
    return "";
  }
  if (key == "garbage") return garbage_ = value, "";
  if (key == "incoming") return QueueIncomingCalls(value);
  if (key == "interpreter") {
    if (value != "hayes" && value != "spandsp") return "interpreter takes hayes or spandsp";
    SetInterpreter(value == "spandsp" ? SimInterpreter::Spandsp : SimInterpreter::Hayes);
    return "";
  }
  return "unknown setting \"" + key + "\"";
}

// "10000 5550000 Alice Smith": a call 10 s from now from that number and name, ringing 4 times.
std::string SimModem::QueueIncomingCalls(const std::string& value) {
  size_t blank = value.find_first_of(" \t");
  int delay = 0;
  if (!ParseMs(value.substr(0, blank), delay))
    return "incoming takes a delay in ms, a number, a name";
  std::string rest = blank == std::string::npos ? "" : Trimmed(value.substr(blank));
  size_t nameAt = rest.find_first_of(" \t");
  SimIncomingCall call;
  call.number = rest.substr(0, nameAt);
  // A call without a name gets an empty one, not the default from SimIncomingCall; called number,
  // date and time do keep their defaults.
  call.name = nameAt == std::string::npos ? "" : Trimmed(rest.substr(nameAt));
  call.rings = 4;
  if (call.number.empty()) return "incoming takes a delay in ms, a number, a name";
  QueueIncomingCall(call, delay);
  return "";
}

bool SimModem::Configure(std::string_view script, std::string& problem) {
  size_t lineNumber = 0;
  bool sawSim = false;
  while (!script.empty()) {
    size_t end = script.find('\n');
    std::string line = Trimmed(script.substr(0, end));
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    // Blank lines and comments count too, so the number in a problem matches the line in the file.
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    size_t space = line.find_first_of(" \t=");
    std::string key = line.substr(0, space);
    // The value may still begin with the "=" that ended the key: "dial = busy" gives "= busy" here
    // and "busy" after the next step.
    std::string value = space == std::string::npos ? "" : Trimmed(line.substr(space));
    if (!value.empty() && value[0] == '=') value = Trimmed(value.substr(1));
    if (!sawSim) {
      if (key != "sim") break;
      sawSim = true;
      continue;
    }
    // Stops at the first bad line; the settings before it have already been applied.
    if (std::string why = ApplySetting(key, value); !why.empty()) {
      problem = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    }
  }
  // Also reached by an empty script or one with nothing but comments.
  if (!sawSim) problem = "the first line must say \"sim\"";
  return sawSim;
}

}  // namespace zelp
