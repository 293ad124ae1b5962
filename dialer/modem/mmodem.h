// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MModem: the Hayes modem on an MZelpComm port. It sends "AT" commands, reads the reply lines
// until one is in the result-code table (kResultCodes, words or digits), sends the dial command
// and works out once which initialisation commands the modem takes. Results are the numeric
// result code, -1 when no recognised reply came within the reply time-out, -2 when the port
// cannot be opened, -3 when the command was not written; lines outside the table restart the wait
// (for at most kLongestWaitInReplyTimeouts reply time-outs and kLongestReplyChars characters in
// all, so a device that sends only noise is given up quickly). Control characters in command
// and dial text are dropped, so outside text can never end a command line and start another.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialer/modem/mzelpcomm.h"

namespace zelp {

class PortHandover;

struct ResultCode {
  std::string_view verbal;
  std::string_view code;
};
// Searched in this order; the numbers are this program's own ("CONNECT 4800" is 12).
constexpr ResultCode kResultCodes[] = {
    {"OK", "0"},
    {"CONNECT", "1"},
    {"RING", "2"},
    {"NO CARRIER", "3"},
    {"ERROR", "4"},
    {"CONNECT 1200", "5"},
    {"NO DIALTONE", "6"},
    {"BUSY", "7"},
    {"NO ANSWER", "8"},
    {"CONNECT 0600", "9"},
    {"CONNECT 2400", "10"},
    {"CONNECT 4800", "12"},
    {"CONNECT 9600", "13"},
    {"CONNECT 7200", "14"},
    {"CONNECT 19200", "15"},
    {"CONNECT 38400", "28"},
    {"CARRIER 300", "40"},
    {"CARRIER 600", "42"},
    {"CARRIER 1200", "46"},
    {"CARRIER 2400", "47"},
    {"CARRIER 4800", "48"},
    {"CARRIER 7200", "49"},
    {"CARRIER 9600", "50"},
};

// The codes of kResultCodes that the dialing logic acts on.
enum ModemResult : int {
  kModemOk = 0,
  kModemConnect = 1,
  kModemRing = 2,
  kModemNoCarrier = 3,
  kModemError = 4,
  kModemNoDialtone = 6,
  kModemBusy = 7,
  kModemNoAnswer = 8,
};

// What SetSpeakerMode takes: leave the modem's own setting, speaker on while dialing, or off.
enum SpeakerMode : int16_t { kSpeakerLeave = 0, kSpeakerOn = 1, kSpeakerOff = 2 };
// What SetVolume takes; any other value dials at medium volume.
enum SpeakerVolume : int16_t { kVolumeLow = 1, kVolumeMedium = 2, kVolumeHigh = 3 };

// Text as it may go into a command line: its control characters (below 0x20, and DEL) dropped.
std::string CommandText(std::string_view text);

// The code of a reply line (compared whole after Windows ANSI upper-casing), or -1.
int ResultCodeOf(std::string_view line);

class MModem : public MZelpComm {
 public:
  static const MClass classMModem;
  static constexpr int16_t kDefaultReplyTimeoutMs = 2000;
  // Lines outside the table keep a wait going only this many reply time-outs from its start.
  static constexpr uint32_t kLongestWaitInReplyTimeouts = 10;
  // More text than the longest listing a modem gives (AT&V, ATI) without a result code.
  static constexpr size_t kLongestReplyChars = 4096;

  MModem(int16_t portNumber, int32_t baudRate, PortHandover* ports = nullptr);
  const MClass& GetClass() const override;

  // Set by the owner from the settings before dialing.
  void SetToneDialing(bool tone) { tone_ = tone ? 1 : 0; }
  void SetSpeakerMode(int16_t mode) { speakerMode_ = mode; }  // a SpeakerMode
  void SetVolume(int16_t volume) { volume_ = volume; }        // a SpeakerVolume
  void SetReplyTimeout(int16_t ms) { replyTimeoutMs_ = ms; }
  void SetDialPrefix(const MString& prefix) { dialPrefix_ = prefix; }
  int16_t ReplyTimeout() const { return replyTimeoutMs_; }
  const MString& DialPrefix() const { return dialPrefix_; }

  // command may be null or empty ("AT" alone); "ATZ"/"atz" go as they are, "Z" as "ATZ".
  int SendCommand(const char* command);
  // SendCommand that also hands back the modem's other reply lines, in order: every line before
  // the result that is neither blank, nor the command's echo, nor a result code ("013" for "S3?").
  int QueryCommand(const char* command, std::vector<std::string>& lines);
  int WaitForResult();
  // Writes the dial command and the dial string; does not wait for the outcome. A dial string
  // with nothing but control characters counts as empty: nothing is sent, the result is 0.
  int Dial(const char* dialString);
  // Dial in the steps around its wait, for an owner that must not block: BeginDial writes the
  // lone carriage return (false when the dial string is empty or the port cannot be used), the
  // owner waits for the modem's answer to it (or its silence, a reply time-out long), and
  // FinishDial writes the dial command and the dial string (1, or 0 when they were not written).
  bool BeginDial(const char* dialString);
  int FinishDial(const char* dialString);
  // SendCommand's first half: writes the command line (its text, "AT" included, in sent when
  // given) and returns 0, or -2 when the port cannot be opened, -3 when it was not written. The
  // owner then reads the reply lines as they come.
  int BeginCommand(const char* command, std::string* sent = nullptr);

 private:
  int16_t tone_ = 1;
  int16_t speakerMode_ = kSpeakerLeave;
  int16_t volume_ = kVolumeHigh;
  int16_t replyTimeoutMs_ = kDefaultReplyTimeoutMs;
  MString dialPrefix_{"AT"};

  int SendLine(const char* command, std::vector<std::string>* lines);
  int WaitForResultLines(std::vector<std::string>* lines, std::string_view echo);
};

// Probes the modem on (port, baud) with its own temporary MModem and returns the accepted
// initialisation commands run together ("Q0E&D3S11=55S7=50"), or "Q0E&D3" when the modem does
// not answer "AT" at all. dialTimeout is the Modem Settings dialog's text, used as typed.
MString DeriveInitString(int16_t portNumber, int32_t baudRate, const MString& dialTimeout,
                         bool buildDcb, bool debug);

// The query that checks an init string: S3 holds the carriage return on every Hayes modem, and
// no init command changes it.
constexpr const char* kInitCheckQuery = "S3?";

// Checks an init string as the dial line runs it, all on one line: some modems take a command
// alone but drop the rest of a line after it (an S register they do not have answers OK and ends
// the line, dial command included). Each command of init, in order, is kept only when init so far
// plus it plus kInitCheckQuery is still answered as the query alone is; the kept ones come back.
// A modem that does not answer the query alone with a value cannot be checked: init comes back
// as it is. Call it on what DeriveInitString returns, before "PhoModemInit" is stored.
MString CheckInitString(int16_t portNumber, int32_t baudRate, const MString& init, bool buildDcb,
                        bool debug);
// The single commands of an init string, in order: "Q0E&D3S11=55" gives Q0, E, &D3, S11=55.
std::vector<std::string> SplitInitCommands(std::string_view init);

}  // namespace zelp
