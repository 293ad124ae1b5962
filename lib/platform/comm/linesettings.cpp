// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/comm/linesettings.h"

namespace zelp {

namespace {

// Translates line settings both ways between a DCB and termios, working on structures in memory
// and leaving it to the caller to apply them to a port. Towards termios, the DCB is checked, raw
// mode is laid down, and rate, framing and handshake are then written over it. On the way back the
// same flags are read into a zeroed DCB. Both directions share one rate table and one table of
// character sizes.
struct SpeedCode {
  long rate;
  speed_t speed;
};
constexpr SpeedCode kSpeeds[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

// Indexed by data bits minus 5, so the order matters: ByteSize 7 picks entry 2, CS7, and
// DcbFromTermios adds the 5 back.
constexpr tcflag_t kCharSizes[] = {CS5, CS6, CS7, CS8};

void MakeRaw(termios& tio) {
  tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXANY | IMAXBEL);
  tio.c_oflag &= ~OPOST;
  tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  tio.c_cflag |= CREAD | CLOCAL;
  // With VMIN and VTIME both zero a read returns at once with what has arrived, even if that is
  // nothing.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
}

}  // namespace

speed_t SpeedConstantFor(long rate) {
  for (const SpeedCode& s : kSpeeds)
    if (s.rate == rate) return s.speed;
  return B0;
}

long RateForSpeedConstant(speed_t speed) {
  for (const SpeedCode& s : kSpeeds)
    if (s.speed == speed) return s.rate;
  return 0;
}

int DcbToTermios(const DCB& dcb, termios& tio) {
  // A refused DCB returns before tio is touched, so the caller's settings stay as they were.
  if (int problem = CheckDcb(dcb)) return problem;
  MakeRaw(tio);
  speed_t speed = SpeedConstantFor(DecodeBaudRate(dcb.BaudRate));
  // An exact rate is set afterwards through termios2; keep a standard one here meanwhile.
  if (speed != B0) {
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
  }
  tio.c_cflag = (tio.c_cflag & ~CSIZE) | kCharSizes[dcb.ByteSize - 5];
  // tio may come from a live port, so old framing bits are cleared before the new ones are added.
  tio.c_cflag &= ~(PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  if (dcb.Parity != NOPARITY) tio.c_cflag |= PARENB;
  if (dcb.Parity == ODDPARITY || dcb.Parity == MARKPARITY) tio.c_cflag |= PARODD;
  // CMSPAR makes the parity bit constant, and PARODD then selects its value: mark is PARENB,
  // PARODD and CMSPAR, space the same without PARODD.
  if (dcb.Parity == MARKPARITY || dcb.Parity == SPACEPARITY) tio.c_cflag |= CMSPAR;
  if (dcb.StopBits != ONESTOPBIT) tio.c_cflag |= CSTOPB;
  if (dcb.fOutxCtsFlow || dcb.fRtsflow) tio.c_cflag |= CRTSCTS;
  tio.c_iflag &= ~(INPCK | IXON | IXOFF);
  if (dcb.fParity && dcb.Parity != NOPARITY) tio.c_iflag |= INPCK;
  if (dcb.fOutX) tio.c_iflag |= IXON;
  if (dcb.fInX) tio.c_iflag |= IXOFF;
  tio.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
  tio.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
  return 0;
}

DCB DcbFromTermios(const termios& tio) {
  DCB dcb{};
  long rate = RateForSpeedConstant(cfgetospeed(&tio));
  dcb.BaudRate = EncodeBaudRate(rate != 0 ? rate : 9600);
  // 9600 stands in both for a speed outside the table and for a rate that EncodeBaudRate answers
  // with 0.
  if (dcb.BaudRate == 0) dcb.BaudRate = EncodeBaudRate(9600);
  for (int i = 0; i < 4; ++i)
    if ((tio.c_cflag & CSIZE) == kCharSizes[i]) dcb.ByteSize = static_cast<uint8_t>(5 + i);
  bool odd = tio.c_cflag & PARODD, stick = tio.c_cflag & CMSPAR;
  if (tio.c_cflag & PARENB)
    dcb.Parity = stick ? (odd ? MARKPARITY : SPACEPARITY) : (odd ? ODDPARITY : EVENPARITY);
  dcb.StopBits = (tio.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
  dcb.fBinary = 1;
  dcb.fParity = (tio.c_iflag & INPCK) != 0;
  dcb.fOutxCtsFlow = dcb.fRtsflow = (tio.c_cflag & CRTSCTS) != 0;
  dcb.fOutX = (tio.c_iflag & IXON) != 0;
  dcb.fInX = (tio.c_iflag & IXOFF) != 0;
  dcb.XonChar = static_cast<char>(tio.c_cc[VSTART]);
  dcb.XoffChar = static_cast<char>(tio.c_cc[VSTOP]);
  return dcb;
}

}  // namespace zelp
