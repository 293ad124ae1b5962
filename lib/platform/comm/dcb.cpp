// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/comm/dcb.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/asciicase.h"
#include "platform/asciitext.h"

namespace zelp {

namespace {

// The two-digit rate abbreviations of the DOS MODE command.
struct ShortRate {
  std::string_view text;
  long rate;
};
// Looked up before plain numbers are tried, so "11" means 110 and "96" means 9600, not 11 or 96
// bits per second.
constexpr ShortRate kShortRates[] = {{"11", 110},  {"15", 150},  {"30", 300},
                                     {"60", 600},  {"12", 1200}, {"24", 2400},
                                     {"48", 4800}, {"96", 9600}, {"19", 19200}};

bool ParseNumber(std::string_view text, long& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "8x" fails. A minus sign does parse, and the callers' range
  // checks turn such values down.
  return ec == std::errc() && end == text.data() + text.size();
}

std::vector<std::string> SplitFields(std::string_view text) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    fields.push_back(ToLowerAscii(Trim(text.substr(start, comma - start))));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

bool ParseRate(const std::string& text, long& rate) {
  for (const ShortRate& s : kShortRates)
    if (text == s.text) return rate = s.rate, true;
  return ParseNumber(text, rate) && EncodeBaudRate(rate) != 0;
}

bool ParseParity(const std::string& text, uint8_t& parity) {
  static constexpr std::string_view kLetters = "noems";
  if (text.size() != 1 || kLetters.find(text[0]) == std::string_view::npos) return false;
  // The position of the letter is the parity constant itself (n 0, o 1, e 2, m 3, s 4), so the
  // order of kLetters must follow the constants.
  parity = static_cast<uint8_t>(kLetters.find(text[0]));
  return true;
}

bool ParseStopBits(const std::string& text, uint8_t& stop) {
  if (text == "1") return stop = ONESTOPBIT, true;
  if (text == "1.5") return stop = ONE5STOPBITS, true;
  if (text == "2") return stop = TWOSTOPBITS, true;
  return false;
}

// "COMn" or "COMn:" at the start; returns the port number and leaves the rest in `rest`.
int ParseDevice(std::string_view definition, std::string_view& rest) {
  if (definition.size() < 4) return 0;
  std::string head = ToLowerAscii(definition.substr(0, 4));
  if (head.substr(0, 3) != "com" || head[3] < '1' || head[3] > '9') return 0;
  rest = definition.substr(4);
  if (!rest.empty() && rest[0] == ':') rest.remove_prefix(1);
  return head[3] - '0';
}

// Writes both groups of flags each time, so choosing one handshake, or none, clears what the DCB
// held before.
void SetHandshake(DCB& dcb, const std::string& mode) {
  bool hardware = mode == "p";
  bool xonxoff = mode == "x";
  dcb.fOutxCtsFlow = dcb.fOutxDsrFlow = dcb.fDtrflow = dcb.fRtsflow = hardware;
  dcb.fOutX = dcb.fInX = xonxoff;
}

}  // namespace

uint16_t CbrIndexForRate(long rate) {
  for (const CbrCode& code : kCbrCodes)
    if (code.rate == rate) return code.index;
  return 0;
}

long DecodeBaudRate(uint16_t baudRate) {
  if (baudRate < 0xFF00) return baudRate;
  for (const CbrCode& code : kCbrCodes)
    if (code.index == baudRate) return code.rate;
  return 0;
}

uint16_t EncodeBaudRate(long rate) {
  // 57600 is below 0xFF00 (65280) and stays plain. 128000 is not and becomes CBR_128000, while
  // 115200 has no index and gives 0.
  if (rate > 0 && rate < 0xFF00) return static_cast<uint16_t>(rate);
  return CbrIndexForRate(rate);
}

int CheckDcb(const DCB& dcb) {
  // DcbToTermios uses ByteSize - 5 as a table index and depends on this range.
  if (dcb.ByteSize < 5 || dcb.ByteSize > 8) return IE_BYTESIZE;
  if (dcb.Parity > SPACEPARITY || dcb.StopBits > TWOSTOPBITS) return IE_DEFAULT;
  if (DecodeBaudRate(dcb.BaudRate) == 0) return IE_BAUDRATE;
  return 0;
}

int BuildCommDCB(std::string_view definition, DCB* dcb) {
  if (dcb == nullptr) return -1;
  std::string_view rest;
  int port = ParseDevice(definition, rest);
  std::vector<std::string> fields = SplitFields(rest);
  if (port == 0 || fields.size() < 4 || fields.size() > 5) return -1;
  long rate = 0, dataBits = 0;
  uint8_t parity = 0, stop = 0;
  if (!ParseRate(fields[0], rate) || !ParseParity(fields[1], parity) ||
      !ParseNumber(fields[2], dataBits) || dataBits < 5 || dataBits > 8 ||
      !ParseStopBits(fields[3], stop))
    return -1;
  std::string handshake = fields.size() == 5 ? fields[4] : "";
  if (!handshake.empty() && handshake != "x" && handshake != "p") return -1;
  dcb->Id = static_cast<uint8_t>(port - 1);
  dcb->BaudRate = EncodeBaudRate(rate);
  dcb->Parity = parity;
  dcb->fParity = parity != NOPARITY;
  dcb->ByteSize = static_cast<uint8_t>(dataBits);
  dcb->StopBits = stop;
  dcb->fBinary = 1;
  SetHandshake(*dcb, handshake);
  return 0;
}

}  // namespace zelp
