// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/modemsettings.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "foundation/inirecords.h"
#include "platform/asciicase.h"
#include "platform/asciitext.h"
#include "platform/profile.h"

namespace zelp {
namespace {

// Turns the section's texts into a ModemSettings and back, reads numbers out of them, and decides
// the order of AutoConfig's probes. The reader keeps only a reference to the file name, which must
// outlive it. Texts stay as typed in the struct and are parsed when BaudRate, DialTimeoutSeconds
// and their like are called, so a malformed number can still be written back unchanged.
// AutoConfigModem alternates between ModemSearch, which holds the position and the result so far,
// and ProbeModem, which asks the modem.
class SectionReader {
 public:
  explicit SectionReader(const MString& file) : file_(file) {}
  MString Text(const char* key, const MString& defaultValue) const {
    MIniString record(file_, section_, MString(key), defaultValue);
    return record.Get();
  }
  bool Bool(const char* key, bool defaultValue) const {
    MIniBool record(file_, section_, MString(key), defaultValue);
    return record.Get();
  }
  int16_t Int(const char* key, int16_t defaultValue) const {
    MIniInt record(file_, section_, MString(key), defaultValue);
    return record.Get();
  }

 private:
  const MString& file_;
  MString section_{modem_key::kSection};
};

std::string BoolText(bool value) { return value ? "Yes" : "No"; }
std::string Text(const MString& value) { return std::string(value.View()); }

}  // namespace

int32_t ModemSettings::BaudRate() const { return BaudFromText(baud.View()); }

int32_t ModemSettings::DialTimeoutSeconds() const {
  // "30s" gives 30, while an empty text and "-5" give no value and so 50; "0" is a number and
  // stays 0.
  return SecondsFromText(dialTimeout.View()).value_or(kDefaultDialTimeout);
}

int32_t ModemSettings::RedialPauseSeconds() const {
  return SecondsFromText(redialPause.View()).value_or(kDefaultRedialPause);
}

int16_t ModemSettings::RedialMaximumCount() const {
  // Clamped before narrowing: "40000" becomes 32767, where a plain cast would give -25536.
  return static_cast<int16_t>(
      std::clamp<int32_t>(ParseLeadingLong(redialMaximum.View()), INT16_MIN, INT16_MAX));
}

ModemSettings ReadModemSettings(const MString& file) {
  using namespace modem_key;
  const SectionReader read(file);
  // The defaults passed below come from this fresh value, so a key missing from the file leaves
  // the struct's own default.
  ModemSettings settings;
  settings.port = read.Int(kPort, settings.port);
  settings.baud = read.Text(kBaud, settings.baud);
  settings.type = read.Text(kType, settings.type);
  settings.userModemInit = read.Text(kUserModemInit, settings.userModemInit);
  settings.dialTimeout = read.Text(kDialTimeout, settings.dialTimeout);
  settings.speaker = read.Text(kSpeaker, settings.speaker);
  settings.volume = read.Text(kVolume, settings.volume);
  settings.redial = read.Bool(kRedial, settings.redial);
  settings.redialPause = read.Text(kRedialPause, settings.redialPause);
  settings.redialMaximum = read.Text(kRedialMaximum, settings.redialMaximum);
  DialStringSettings& dialing = settings.dialing;
  dialing.prefix = read.Text(kPrefix, dialing.prefix);
  dialing.suffix = read.Text(kSuffix, dialing.suffix);
  dialing.longDistance = read.Text(kLongDistance, dialing.longDistance);
  dialing.international = read.Text(kInternational, dialing.international);
  dialing.areaCode = read.Text(kAreaCode, dialing.areaCode);
  dialing.enableDialAlpha = read.Bool(kEnableDialAlpha, dialing.enableDialAlpha);
  settings.phoModemInit = read.Text(kPhoModemInit, settings.phoModemInit);
  settings.buildDcb = read.Bool(kBuildDcb, settings.buildDcb);
  settings.debug = read.Bool(kDebug, settings.debug);
  return settings;
}

// A setting added to ReadModemSettings is saved only when it gets an entry in this list too.
bool WriteModemSettings(const MString& file, const ModemSettings& settings) {
  using namespace modem_key;
  const DialStringSettings& dialing = settings.dialing;
  // In the order a fresh file has always had them.
  const std::vector<std::pair<std::string, std::string>> keys = {
      {kPhoModemInit, Text(settings.phoModemInit)},
      {kPort, std::to_string(settings.port)},
      {kBaud, Text(settings.baud)},
      {kType, Text(settings.type)},
      {kUserModemInit, Text(settings.userModemInit)},
      {kPrefix, Text(dialing.prefix)},
      {kSuffix, Text(dialing.suffix)},
      {kDialTimeout, Text(settings.dialTimeout)},
      {kSpeaker, Text(settings.speaker)},
      {kVolume, Text(settings.volume)},
      {kRedial, BoolText(settings.redial)},
      {kRedialPause, Text(settings.redialPause)},
      {kRedialMaximum, Text(settings.redialMaximum)},
      {kLongDistance, Text(dialing.longDistance)},
      {kInternational, Text(dialing.international)},
      {kAreaCode, Text(dialing.areaCode)},
      {kEnableDialAlpha, BoolText(dialing.enableDialAlpha)},
  };
  return WritePrivateProfileKeys(kSection, keys, file.GetText());
}

bool IsModemConfigured(const MString& file) {
  // -1 rather than the struct's default of 1 tells a missing key from a stored port; a stored 0,
  // meaning no port, still counts as configured.
  MIniInt port(file, MString(modem_key::kSection), MString(modem_key::kPort), -1);
  return port.Get() != -1;
}

bool HasAtPrefix(std::string_view text) { return StartsWithNoCaseAscii(text, "at"); }

int32_t BaudFromText(std::string_view text) { return ParseLeadingLong(text); }

std::optional<int32_t> SecondsFromText(std::string_view text) {
  // For blanks alone find_first_not_of returns npos, which min cuts to the length, so the text
  // becomes empty and then counts as no number.
  text.remove_prefix(std::min(text.find_first_not_of(kAsciiBlanks), text.size()));
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Tested before the general error check, which would otherwise turn an overlong count into the
  // default.
  if (error == std::errc::result_out_of_range) return INT32_MAX;
  if (error != std::errc() || end == text.data() || value < 0) return std::nullopt;
  // A value that fits 64 bits but not 32 is capped: "3000000000" gives 2147483647.
  return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

bool IsSecondsText(std::string_view text) {
  // Stricter than SecondsFromText: "50" passes, "50s" and "+50" do not.
  return Trim(text, kAsciiBlanks).find_first_not_of("0123456789") == std::string_view::npos;
}

bool OpenForProbe(MModem& modem) {
  if (modem.Open()) return true;
  modem.Trace("AutoConfig: COM%d skipped, it could not be opened (in use by another program, "
              "missing or not a modem)",
              modem.PortNumber());
  return false;
}

bool ProbeModem(MModem& modem) {
  if (!OpenForProbe(modem)) return false;
  const bool answered = modem.SendCommand("") == kModemOk;
  modem.Close();
  return answered;
}

ModemSearch::ModemSearch(int portCount, std::span<const MString> baudTexts)
    : portCount_(portCount) {
  // A text without a number becomes 0 and keeps its place, so an index into bauds_ is also the
  // index into baudTexts.
  for (const MString& text : baudTexts) bauds_.push_back(BaudFromText(text.View()));
}

std::optional<ModemSearch::Probe> ModemSearch::First() {
  probe_ = {1, kPortSearchBaud, -1};
  result_ = {};
  if (portCount_ < 1) return std::nullopt;
  return probe_;
}

// With two ports and the rates 300, 1200 and 2400: silence on COM1 moves to COM2, and an answer
// there sets port 2 and starts at 300. If 300 and 1200 answer but 2400 does not, baudIndex ends at
// 1.
std::optional<ModemSearch::Probe> ModemSearch::Next(bool answered) {
  if (probe_.baudIndex < 0) {
    if (!answered) {
      if (probe_.port >= portCount_) return std::nullopt;
      probe_.port = static_cast<int16_t>(probe_.port + 1);
      return probe_;
    }
    result_.port = probe_.port;
  } else if (answered) {
    result_.baudIndex = probe_.baudIndex;
  }
  // In the port search baudIndex is -1, so the same sum starts the baud search at 0. Silence at
  // one rate does not stop the search.
  const size_t next = static_cast<size_t>(probe_.baudIndex + 1);
  if (next >= bauds_.size()) return std::nullopt;
  probe_ = {probe_.port, bauds_[next], static_cast<int>(next)};
  return probe_;
}

AutoConfigResult AutoConfigModem(int portCount, std::span<const MString> baudTexts, bool buildDcb,
                                 bool debug) {
  auto probe = [buildDcb, debug](const ModemSearch::Probe& at) {
    MModem modem(at.port, at.baud);
    modem.SetBuildString(buildDcb);
    modem.SetTracing(debug);
    return ProbeModem(modem);
  };
  ModemSearch search(portCount, baudTexts);
  // The body is empty because the probing happens in the step expression: the probe at the old
  // position is finished before Next replaces it.
  for (std::optional<ModemSearch::Probe> at = search.First(); at; at = search.Next(probe(*at))) {
  }
  return search.Result();
}

}  // namespace zelp
