// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Section "Modem Settings" as one value: read where a dial or the call watch starts and handed to
// what dials and watches, written whole by the Modem Settings dialog. Also the probes behind that
// dialog's AutoConfig in its waiting form: the port search COM1 to COM9 at 1200 baud and the
// baud search (the dialog runs them on events: modemprobe.h). Probes wait
// for the modem (up to the 2 s reply time-out for each silent port) and never take a port
// another program holds: it is skipped and traced.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialer/modem/dialstring.h"
#include "dialer/modem/mmodem.h"
#include "foundation/mstring.h"

namespace zelp {

// The section's name and key names, and the values the dialer compares with (the Modem Settings
// dialog's list items store exactly these texts).
namespace modem_key {
inline constexpr char kSection[] = "Modem Settings";
inline constexpr char kPort[] = "Port";
inline constexpr char kBaud[] = "Baud";
inline constexpr char kType[] = "Type";
inline constexpr char kUserModemInit[] = "UserModemInit";
inline constexpr char kPrefix[] = "Prefix";
inline constexpr char kSuffix[] = "Suffix";
inline constexpr char kDialTimeout[] = "DialTimeout";
inline constexpr char kSpeaker[] = "Speaker";
inline constexpr char kVolume[] = "Volume";
inline constexpr char kRedial[] = "Redial";
inline constexpr char kRedialPause[] = "RedialPause";
inline constexpr char kRedialMaximum[] = "RedialMaximum";
inline constexpr char kLongDistance[] = "LongDistance";
inline constexpr char kInternational[] = "International";
inline constexpr char kAreaCode[] = "AreaCode";
inline constexpr char kEnableDialAlpha[] = "EnableDialAlpha";
inline constexpr char kPhoModemInit[] = "PhoModemInit";
inline constexpr char kBuildDcb[] = "BuildDCB";
inline constexpr char kDebug[] = "Debug";
}  // namespace modem_key

namespace modem_value {
inline constexpr char kTone[] = "Tone";
inline constexpr char kPulse[] = "Pulse";
inline constexpr char kSpeakerOn[] = "On";
inline constexpr char kSpeakerOff[] = "Off";
inline constexpr char kSpeakerNone[] = "None";
inline constexpr char kVolumeHigh[] = "High";
inline constexpr char kVolumeMedium[] = "Medium";
inline constexpr char kVolumeLow[] = "Low";
}  // namespace modem_value

// The whole section as one value, with the defaults of a fresh file. Texts are kept as the file
// holds them (the dialog shows them so); the readers below give the numbers the dialer uses.
struct ModemSettings {
  static constexpr int32_t kDefaultDialTimeout = 50;  // seconds: fresh file, or not a number
  static constexpr int32_t kDefaultRedialPause = 1;   // seconds: none set, or not a number

  int16_t port = 1;  // 0: none
  MString baud{"2400"};
  MString type{modem_value::kTone};
  MString userModemInit;
  MString dialTimeout{std::to_string(kDefaultDialTimeout)};
  MString speaker{modem_value::kSpeakerNone};
  MString volume{modem_value::kVolumeHigh};
  bool redial = false;
  MString redialPause;
  MString redialMaximum;
  DialStringSettings dialing;  // Prefix, Suffix, LongDistance, International, AreaCode, letters
  MString phoModemInit;
  bool buildDcb = false;  // set by hand only: the dialog never writes them
  bool debug = false;

  int32_t BaudRate() const;
  // A count of seconds as typed: leading blanks and "+", digits, whatever follows ignored. Not a
  // number, or negative: the default above, rather than a time-out that never ends or a pause
  // that wraps around to weeks.
  int32_t DialTimeoutSeconds() const;
  int32_t RedialPauseSeconds() const;
  // The leading number; 0 (no limit) when there is none.
  int16_t RedialMaximumCount() const;
};

ModemSettings ReadModemSettings(const MString& file);
// Writes the keys the dialog edits (all but BuildDCB and Debug) in one atomic write of the file:
// false when it could not be written, and then nothing of it changed.
[[nodiscard]] bool WriteModemSettings(const MString& file, const ModemSettings& settings);

// True when "Port" of "Modem Settings" has been written (read with -1 as the default).
bool IsModemConfigured(const MString& file);

// True for a text that begins with "AT" in any case (the dialer adds "AT" itself).
bool HasAtPrefix(std::string_view text);

// The baud field's text as a long integer: its leading decimal number, 0 when it has none.
int32_t BaudFromText(std::string_view text);

// The seconds of a text as ModemSettings reads them (see DialTimeoutSeconds).
std::optional<int32_t> SecondsFromText(std::string_view text);
// True for a text that is wholly a count of seconds (blanks around it allowed), or empty (the
// default): what the Modem Settings dialog stores as a time-out.
bool IsSecondsText(std::string_view text);

// Opens the modem's port and sends "AT": true when it answered OK. A port that does not open
// (held by another program, missing, not a modem) is left alone, with a line in the trace.
bool ProbeModem(MModem& modem);

struct AutoConfigResult {
  int16_t port = 0;    // 1 to 9, 0 when no modem answered
  int baudIndex = -1;  // index into the baud texts of the last rate that answered, or -1
};

// The baud rate of the port search.
constexpr int32_t kPortSearchBaud = 1200;

// Which probe comes next: the port search over COM1 to COMportCount at kPortSearchBaud until a
// port answers, then, on the port found, every baud text in order (the last that answers wins).
class ModemSearch {
 public:
  struct Probe {
    int16_t port;
    int32_t baud;
    int baudIndex;  // into the baud texts; -1 in the port search
  };
  ModemSearch(int portCount, std::span<const MString> baudTexts);
  std::optional<Probe> First();
  // The probe after the one just made, which the modem answered or not.
  std::optional<Probe> Next(bool answered);
  const AutoConfigResult& Result() const { return result_; }

 private:
  int portCount_;
  std::vector<int32_t> bauds_;
  Probe probe_{1, kPortSearchBaud, -1};
  AutoConfigResult result_;
};

// Opens the port for a probe: false, with a line in the trace, when it does not open (held by
// another program, missing, not a modem).
bool OpenForProbe(MModem& modem);

// ModemSearch with ProbeModem on a modem of its own for each probe, waiting for each answer.
// buildDcb and debug as the settings say.
AutoConfigResult AutoConfigModem(int portCount, std::span<const MString> baudTexts, bool buildDcb,
                                 bool debug);

}  // namespace zelp
