// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/mmodem.h"

#include <algorithm>
#include <string>

#include "dialer/modem/commandchain.h"
#include "dialer/modem/initstringchains.h"
#include "platform/asciicase.h"
#include "platform/tickclock.h"

namespace zelp {

namespace {

// Windows ANSI (code page 1252) upper case: a-z and the accented small letters, but not the
// division sign or y with diaeresis.
char AnsiUpper(char c) {
  auto u = static_cast<unsigned char>(c);
  if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) u -= 0x20;
  return static_cast<char>(u);
}

bool StartsWithAt(std::string_view command) {
  return command.size() >= 2 && (command[0] == 'a' || command[0] == 'A') &&
         (command[1] == 't' || command[1] == 'T');
}

int ToNumber(std::string_view code) {
  int value = 0;
  for (char c : code) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

// A carriage return or line feed inside a dial string handed in from outside would otherwise end
// the command early and start a second one of the sender's choosing.
std::string CommandText(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7F) kept += c;
  }
  return kept;
}

int ResultCodeOf(std::string_view line) {
  std::string upper(line);
  for (char& c : upper) c = AnsiUpper(c);
  for (const ResultCode& r : kResultCodes)
    if (upper == r.verbal || upper == r.code) return ToNumber(r.code);
  return -1;
}

const MClass MModem::classMModem{"MModem", sizeof(MModem), nullptr, &MZelpComm::classMZelpComm};

const MClass& MModem::GetClass() const { return classMModem; }

MModem::MModem(int16_t portNumber, int32_t baudRate, PortHandover* ports)
    : MZelpComm(portNumber, baudRate, ports) {}

int MModem::SendCommand(const char* command) { return SendLine(command, nullptr); }

int MModem::QueryCommand(const char* command, std::vector<std::string>& lines) {
  lines.clear();
  return SendLine(command, &lines);
}

int MModem::SendLine(const char* command, std::vector<std::string>* lines) {
  std::string line;
  const int written = BeginCommand(command, &line);
  if (written != 0) return written;
  return WaitForResultLines(lines, line);
}

int MModem::BeginCommand(const char* command, std::string* sent) {
  const std::string given = CommandText(command ? command : "");
  const std::string line = StartsWithAt(given) ? given : "AT" + given;
  if (sent) *sent = line;
  if (!IsOpen() && !Open()) return -2;
  FlushInput();
  FlushOutput();
  if (!WriteLine(line.c_str())) return -3;
  return 0;
}

int MModem::WaitForResult() { return WaitForResultLines(nullptr, {}); }

int MModem::WaitForResultLines(std::vector<std::string>* lines, std::string_view echo) {
  if (!IsOpen() && !Open()) return -2;
  const uint32_t began = ReadTickCount();
  const uint32_t longestWaitMs =
      kLongestWaitInReplyTimeouts * static_cast<uint32_t>(std::max<int16_t>(replyTimeoutMs_, 0));
  uint32_t start = began;
  size_t unknownChars = 0;
  while (true) {
    MString line = ReadReplyLine();
    if (line.IsEmpty()) {
      if (!IsOpen()) return -2;  // the device went: no reply will come
      if (TicksSince(start) * kMsPerTick > static_cast<uint32_t>(replyTimeoutMs_)) return -1;
      WaitForInputWithin(start, replyTimeoutMs_);
      continue;
    }
    int code = ResultCodeOf(line.View());
    if (code >= 0) return code;
    if (lines && line.View() != echo) lines->emplace_back(line.View());
    // A device that never stops sending text outside the table must not hold the caller forever,
    // nor keep it reading: no modem's reply is that long.
    if (TicksSince(began) * kMsPerTick > longestWaitMs) return -1;
    unknownChars += static_cast<size_t>(line.GetLength()) + 2;
    if (unknownChars > kLongestReplyChars) {
      Trace("No result within %zu characters of text: the device sends no modem replies",
            kLongestReplyChars);
      return -1;
    }
    start = ReadTickCount();  // an echo or an unknown text: wait again from now
  }
}

int MModem::Dial(const char* dialString) {
  if (!BeginDial(dialString)) return 0;
  WaitForResult();
  return FinishDial(dialString);
}

bool MModem::BeginDial(const char* dialString) {
  if (CommandText(dialString ? dialString : "").empty()) return false;
  if (!IsOpen() && !Open()) return false;
  FlushInput();
  FlushOutput();
  if (WriteLine("")) return true;
  FlushOutput();
  return false;
}

int MModem::FinishDial(const char* dialString) {
  const std::string number = CommandText(dialString ? dialString : "");
  MString command(CommandText(dialPrefix_.View()));
  if (number.empty()) return 0;
  if (speakerMode_ == kSpeakerOn) {
    command += "M1L";
    command += volume_ == kVolumeLow ? '1' : volume_ == kVolumeHigh ? '3' : '2';
  } else if (speakerMode_ == kSpeakerOff) {
    command += "M0";
  }
  command += 'D';
  command += tone_ ? 'T' : 'P';
  if (!IsOpen()) return 0;
  // The command goes out whole or not at all: a prefix left in the modem without its carriage
  // return would run with the next command. Each part must fit one write.
  if (command.GetLength() > kQueueSize || number.size() > kQueueSize) {
    Trace("WriteBuffer overflow");
    return 0;
  }
  bool ok = WriteBuffer(command.GetText(), static_cast<uint16_t>(command.GetLength()));
  ok = ok && WriteLine(number.c_str());
  if (!ok) FlushOutput();
  return ok ? 1 : 0;
}

MString DeriveInitString(int16_t portNumber, int32_t baudRate, const MString& dialTimeout,
                         bool buildDcb, bool debug) {
  MModem modem(portNumber, baudRate);
  modem.SetBuildString(buildDcb);
  modem.SetTracing(debug);
  InitStringDerivation chain(dialTimeout);
  RunChain(modem, chain);
  return chain.Result();
}

std::vector<std::string> SplitInitCommands(std::string_view init) {
  // A command starts at a letter or at a prefix (&, \, %) and takes the digits, '=' and '?'
  // after it; a letter right after a prefix belongs to the prefix's command.
  auto isPrefix = [](char c) { return c == '&' || c == '\\' || c == '%'; };
  std::vector<std::string> commands;
  for (size_t i = 0; i < init.size(); ++i) {
    const char c = init[i];
    const bool afterPrefix = i > 0 && isPrefix(init[i - 1]);
    if (commands.empty() || ((IsAsciiLetter(c) || isPrefix(c)) && !afterPrefix))
      commands.emplace_back();
    commands.back() += c;
  }
  return commands;
}

MString CheckInitString(int16_t portNumber, int32_t baudRate, const MString& init, bool buildDcb,
                        bool debug) {
  MModem modem(portNumber, baudRate);
  modem.SetBuildString(buildDcb);
  modem.SetTracing(debug);
  InitStringCheck chain(modem, init);
  RunChain(modem, chain);
  return chain.Result();
}

}  // namespace zelp
