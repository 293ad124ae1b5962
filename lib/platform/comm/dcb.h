// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The comm port's line settings (DCB) and queue status (COMSTAT) with the communications
// constants, laid out and numbered as the Windows 3.x comm functions use them, plus the baud-rate
// codes and the "COMn:baud,parity,data,stop" build string. A DCB's BaudRate is either a plain rate
// below 0xFF00 or a CBR_ index; DecodeBaudRate turns either into bits per second.
#pragma once

#include <cstdint>
#include <string_view>

namespace zelp {

#pragma pack(push, 1)
struct DCB {
  uint8_t Id;         // the port id of OpenComm
  uint16_t BaudRate;  // plain rate or CBR_ index
  uint8_t ByteSize;   // 5 to 8
  uint8_t Parity;     // NOPARITY ... SPACEPARITY
  uint8_t StopBits;   // ONESTOPBIT, ONE5STOPBITS, TWOSTOPBITS
  uint16_t RlsTimeout;
  uint16_t CtsTimeout;
  uint16_t DsrTimeout;
  uint16_t fBinary : 1;
  uint16_t fRtsDisable : 1;
  uint16_t fParity : 1;
  uint16_t fOutxCtsFlow : 1;
  uint16_t fOutxDsrFlow : 1;
  uint16_t fDummy : 2;
  uint16_t fDtrDisable : 1;
  uint16_t fOutX : 1;
  uint16_t fInX : 1;
  uint16_t fPeChar : 1;
  uint16_t fNull : 1;
  uint16_t fChEvt : 1;
  uint16_t fDtrflow : 1;
  uint16_t fRtsflow : 1;
  uint16_t fDummy2 : 1;
  char XonChar;
  char XoffChar;
  uint16_t XonLim;
  uint16_t XoffLim;
  char PeChar;
  char EofChar;
  char EvtChar;
  uint16_t TxDelay;
};

struct COMSTAT {
  uint8_t status;     // CSTF_ bits
  uint16_t cbInQue;   // received bytes waiting to be read
  uint16_t cbOutQue;  // bytes waiting to be sent
};
#pragma pack(pop)

static_assert(sizeof(DCB) == 25, "the DCB keeps its 25-byte layout");

// OpenComm errors.
constexpr int IE_BADID = -1;
constexpr int IE_OPEN = -2;
constexpr int IE_NOPEN = -3;
constexpr int IE_MEMORY = -4;
constexpr int IE_DEFAULT = -5;
constexpr int IE_HARDWARE = -10;
constexpr int IE_BYTESIZE = -11;
constexpr int IE_BAUDRATE = -12;

// GetCommError bits.
constexpr uint16_t CE_RXOVER = 0x0001;
constexpr uint16_t CE_OVERRUN = 0x0002;
constexpr uint16_t CE_RXPARITY = 0x0004;
constexpr uint16_t CE_FRAME = 0x0008;
constexpr uint16_t CE_BREAK = 0x0010;
constexpr uint16_t CE_CTSTO = 0x0020;
constexpr uint16_t CE_DSRTO = 0x0040;
constexpr uint16_t CE_RLSDTO = 0x0080;
constexpr uint16_t CE_TXFULL = 0x0100;
constexpr uint16_t CE_IOE = 0x0400;
constexpr uint16_t CE_MODE = 0x8000;

// COMSTAT status bits.
constexpr uint8_t CSTF_CTSHOLD = 0x01;
constexpr uint8_t CSTF_DSRHOLD = 0x02;
constexpr uint8_t CSTF_RLSDHOLD = 0x04;
constexpr uint8_t CSTF_XOFFHOLD = 0x08;

// Parity and stop bits.
constexpr uint8_t NOPARITY = 0, ODDPARITY = 1, EVENPARITY = 2, MARKPARITY = 3, SPACEPARITY = 4;
constexpr uint8_t ONESTOPBIT = 0, ONE5STOPBITS = 1, TWOSTOPBITS = 2;

// EscapeCommFunction.
constexpr int SETXOFF = 1, SETXON = 2, SETRTS = 3, CLRRTS = 4, SETDTR = 5, CLRDTR = 6, RESETDEV = 7,
              GETMAXLPT = 8, GETMAXCOM = 9;

// Baud-rate indexes.
constexpr uint16_t CBR_110 = 0xFF10, CBR_300 = 0xFF11, CBR_600 = 0xFF12, CBR_1200 = 0xFF13,
                   CBR_2400 = 0xFF14, CBR_4800 = 0xFF15, CBR_9600 = 0xFF16, CBR_14400 = 0xFF17,
                   CBR_19200 = 0xFF18, CBR_38400 = 0xFF1B, CBR_56000 = 0xFF1F, CBR_128000 = 0xFF23,
                   CBR_256000 = 0xFF27;

struct CbrCode {
  long rate;
  uint16_t index;
};
constexpr CbrCode kCbrCodes[] = {
    {110, CBR_110},       {300, CBR_300},     {600, CBR_600},     {1200, CBR_1200},
    {2400, CBR_2400},     {4800, CBR_4800},   {9600, CBR_9600},   {14400, CBR_14400},
    {19200, CBR_19200},   {38400, CBR_38400}, {56000, CBR_56000}, {128000, CBR_128000},
    {256000, CBR_256000},
};

// The CBR_ index of a listed rate, or 0 when the rate has none.
uint16_t CbrIndexForRate(long rate);
// Bits per second of a DCB BaudRate (plain or index); 0 for an unknown index or a zero rate.
long DecodeBaudRate(uint16_t baudRate);
// The BaudRate value that stands for a rate: the plain rate when it fits, else its index; 0 when
// the rate cannot be expressed.
uint16_t EncodeBaudRate(long rate);

// IE_ code for settings the ports cannot take (byte size, parity, stop bits, rate), 0 when valid.
int CheckDcb(const DCB& dcb);

// Fills Id, BaudRate, ByteSize, Parity, StopBits and the handshake flags from
// "COMn[:]baud,parity,data,stop[,x|p]" (the two-digit MODE rates "96", "24", ... included); the
// other fields keep their values. Returns 0, or -1 for a malformed string (the DCB is untouched).
int BuildCommDCB(std::string_view definition, DCB* dcb);

}  // namespace zelp
