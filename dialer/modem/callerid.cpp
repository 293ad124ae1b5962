// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/callerid.h"

#include <algorithm>
#include <cctype>

#include "platform/asciicase.h"
#include "platform/asciitext.h"

namespace zelp {
namespace {

// The fields of "+CLIP: "5551234",129,"",,"Alice"": quoted fields without their quotes.
std::vector<std::string> ClipFields(std::string_view text) {
  // Starting with one empty field keeps back() valid and lets callers read fields[0] even when the
  // text is empty.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    else if (c == ',' && !quoted) fields.emplace_back();
    else fields.back() += c;
  }
  for (std::string& field : fields) field = std::string(Trim(field));
  return fields;
}

// Which field of the call a formatted caller ID key fills; null for keys the call does not keep.
std::string* FieldFor(IncomingCall& call, std::string_view key) {
  if (EqualsNoCaseAscii(key, "DATE")) return &call.date;
  if (EqualsNoCaseAscii(key, "TIME")) return &call.time;
  if (EqualsNoCaseAscii(key, "NMBR")) return &call.number;
  if (EqualsNoCaseAscii(key, "NAME")) return &call.name;
  if (EqualsNoCaseAscii(key, "MESG")) return &call.message;
  return nullptr;
}

}  // namespace

std::string DisplayNumber(const IncomingCall& call) {
  if (EqualsNoCaseAscii(call.number, "O")) return "Out of area";
  if (EqualsNoCaseAscii(call.number, "P")) return "Private";
  return call.number;
}

// One digit is enough; "O", "P" and an empty number have none.
bool CanCallBack(const IncomingCall& call) {
  return std::any_of(call.number.begin(), call.number.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::vector<CallEvent> CallerIdReader::Feed(std::string_view bytes, int64_t nowMs) {
  // Silence is checked before the new bytes are read: with the last RING at 1000, a RING at 9000
  // ends the old call and begins another.
  std::vector<CallEvent> events = Tick(nowMs);
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      // CR LF makes an empty second line, which is skipped. A cut line is still read, from its
      // first 256 characters.
      if (!line_.empty()) Line(line_, nowMs, events);
      line_.clear();
      lineCut_ = false;
    } else if (line_.size() < kLongestLine && !lineCut_) {
      line_ += c;
    } else {
      lineCut_ = true;  // the rest of an endless line is dropped, not read as a new line
    }
  }
  // Caller ID lines come in a burst: one event tells of all of them.
  if (call_ && changed_) events.push_back({CallEvent::Kind::Ringing, *call_});
  changed_ = false;
  return events;
}

std::vector<CallEvent> CallerIdReader::Tick(int64_t nowMs) {
  std::vector<CallEvent> events;
  // The limit is inclusive to match NextDeadline: an owner that wakes exactly then finds the call
  // ended and need not wait again.
  if (call_ && nowMs - call_->lastRingMs >= kCallEndsAfterMs) {
    events.push_back({CallEvent::Kind::Ended, *call_});
    call_.reset();
    changed_ = false;
  }
  return events;
}

std::vector<CallEvent> CallerIdReader::EndCall() {
  std::vector<CallEvent> events;
  if (call_) events.push_back({CallEvent::Kind::Ended, *call_});
  call_.reset();
  changed_ = false;
  return events;
}

std::optional<int64_t> CallerIdReader::NextDeadline() const {
  if (!call_) return std::nullopt;
  return call_->lastRingMs + kCallEndsAfterMs;
}

IncomingCall& CallerIdReader::Begin(int64_t nowMs) {
  if (!call_) {
    call_ = IncomingCall{};
    // Setting lastRingMs too gives a call that has only caller ID a deadline, so it ends even if
    // no RING follows.
    call_->startMs = call_->lastRingMs = nowMs;
  }
  return *call_;
}

void CallerIdReader::Line(std::string_view raw, int64_t nowMs, std::vector<CallEvent>& events) {
  std::string_view line = Trim(raw);
  if (EqualsNoCaseAscii(line, "RING")) {
    IncomingCall& call = Begin(nowMs);
    ++call.rings;
    call.lastRingMs = nowMs;
    events.push_back({CallEvent::Kind::Ringing, call});
    changed_ = false;
    return;
  }
  if (line.size() > 6 && EqualsNoCaseAscii(line.substr(0, 6), "+CLIP:")) {
    std::vector<std::string> fields = ClipFields(line.substr(6));
    IncomingCall& call = Begin(nowMs);
    call.number = fields[0];
    if (fields.size() > 4 && !fields[4].empty()) call.name = fields[4];
    changed_ = true;
    return;
  }
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  std::string_view key = Trim(line.substr(0, equals));
  IncomingCall probe;
  if (!FieldFor(probe, key)) return;
  // A date after the rings of a call that had one already is the next call's.
  if (call_ && EqualsNoCaseAscii(key, "DATE") && !call_->date.empty() && call_->rings > 0) {
    events.push_back({CallEvent::Kind::Ended, *call_});
    call_.reset();
  }
  IncomingCall& call = Begin(nowMs);
  *FieldFor(call, key) = std::string(Trim(line.substr(equals + 1)));
  changed_ = true;
}

}  // namespace zelp
