// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/comm/dcb.h"

#include <gtest/gtest.h>

namespace zelp {
namespace {

// Pins down the DCB and the functions around it: its byte layout, the coding of rates in a 16-bit
// field, the check of its settings and the parser for mode strings. A rate is stored either as its
// plain number or as an index from 0xFF10 upwards, with 0 for a rate that cannot be expressed. The
// parser is held to two rules, that fields the string does not name keep their values and that a
// failed parse changes nothing.
TEST(Dcb, KeepsItsTwentyFiveByteLayout) {
  // An odd size requires a packed struct: normal alignment of the 16-bit fields would round it up
  // to 26.
  EXPECT_EQ(sizeof(DCB), 25u);
  EXPECT_EQ(offsetof(DCB, XonChar), 14u);
  EXPECT_EQ(offsetof(DCB, TxDelay), 23u);
}

TEST(Dcb, ListedRatesHaveTheirIndexAndOthersNone) {
  struct Case {
    long rate;
    uint16_t index;
  } cases[] = {{110, 0xFF10},    {2400, 0xFF14},  {9600, 0xFF16},  {14400, 0xFF17},
               {19200, 0xFF18},  {38400, 0xFF1B}, {56000, 0xFF1F}, {128000, 0xFF23},
               {256000, 0xFF27}, {7200, 0},       {57600, 0},      {0, 0}};
  // An index of 0 does not mean the rate is unusable: 7200 and 57600 have none, yet they fit the
  // field as plain numbers.
  for (const Case& c : cases) EXPECT_EQ(CbrIndexForRate(c.rate), c.index) << c.rate;
}

TEST(Dcb, BaudRateFieldDecodesPlainRatesAndIndexes) {
  EXPECT_EQ(DecodeBaudRate(7200), 7200);
  EXPECT_EQ(DecodeBaudRate(CBR_2400), 2400);
  EXPECT_EQ(DecodeBaudRate(CBR_256000), 256000);
  EXPECT_EQ(DecodeBaudRate(0xFF19), 0);  // no rate has this index
  EXPECT_EQ(DecodeBaudRate(0), 0);
  EXPECT_EQ(EncodeBaudRate(57600), 57600);
  // 128000 is above 65535, so its index is the one way to store it.
  EXPECT_EQ(EncodeBaudRate(128000), CBR_128000);
  EXPECT_EQ(EncodeBaudRate(115200), 0);  // a 16-bit field cannot say it
}

TEST(Dcb, CheckRefusesSettingsNoPortTakes) {
  DCB dcb{};
  dcb.BaudRate = CBR_9600;
  dcb.ByteSize = 8;
  EXPECT_EQ(CheckDcb(dcb), 0);
  // Each bad value is put back before the next one is tried, so every error code belongs to a
  // single field.
  dcb.ByteSize = 9;
  EXPECT_EQ(CheckDcb(dcb), IE_BYTESIZE);
  dcb.ByteSize = 8;
  dcb.Parity = 5;
  EXPECT_EQ(CheckDcb(dcb), IE_DEFAULT);
  dcb.Parity = 0;
  dcb.BaudRate = 0;
  EXPECT_EQ(CheckDcb(dcb), IE_BAUDRATE);
}

TEST(BuildCommDcb, FillsTheFieldsTheStringNames) {
  // The short rates 96 and 19 mean 9600 and 19200, a blank after the colon is accepted, and 128000
  // comes back as its index because the number itself does not fit.
  struct Case {
    const char* text;
    uint8_t id;
    uint16_t baud;
    uint8_t parity, byteSize, stopBits;
  } cases[] = {
      {"COM1:2400,n,8,1", 0, 2400, NOPARITY, 8, ONESTOPBIT},
      {"com3:7200,n,8,1", 2, 7200, NOPARITY, 8, ONESTOPBIT},
      {"COM9: 96,E,7,2", 8, 9600, EVENPARITY, 7, TWOSTOPBITS},
      {"COM2:128000,o,8,1.5", 1, CBR_128000, ODDPARITY, 8, ONE5STOPBITS},
      {"COM4:19,m,5,1", 3, 19200, MARKPARITY, 5, ONESTOPBIT},
      {"COM5:300,s,6,1", 4, 300, SPACEPARITY, 6, ONESTOPBIT},
  };
  for (const Case& c : cases) {
    DCB dcb{};
    dcb.CtsTimeout = 30;
    ASSERT_EQ(BuildCommDCB(c.text, &dcb), 0) << c.text;
    EXPECT_EQ(dcb.Id, c.id) << c.text;
    EXPECT_EQ(dcb.BaudRate, c.baud) << c.text;
    EXPECT_EQ(dcb.Parity, c.parity) << c.text;
    EXPECT_EQ(dcb.ByteSize, c.byteSize) << c.text;
    EXPECT_EQ(dcb.StopBits, c.stopBits) << c.text;
    EXPECT_EQ(dcb.CtsTimeout, 30) << "fields the string does not name stay";
  }
}

TEST(BuildCommDcb, HandshakeLetterChoosesHardwareOrXonXoffOrNone) {
  DCB dcb{};
  ASSERT_EQ(BuildCommDCB("COM1:2400,n,8,1,p", &dcb), 0);
  EXPECT_TRUE(dcb.fOutxCtsFlow && dcb.fRtsflow && !dcb.fOutX && !dcb.fInX);
  // The same DCB is used again, so each parse has to clear the flags the previous letter set, and
  // a string without a letter clears both kinds.
  ASSERT_EQ(BuildCommDCB("COM1:2400,n,8,1,x", &dcb), 0);
  EXPECT_TRUE(!dcb.fOutxCtsFlow && !dcb.fRtsflow && dcb.fOutX && dcb.fInX);
  ASSERT_EQ(BuildCommDCB("COM1:2400,n,8,1", &dcb), 0);
  EXPECT_TRUE(!dcb.fOutxCtsFlow && !dcb.fRtsflow && !dcb.fOutX && !dcb.fInX);
}

TEST(BuildCommDcb, MalformedStringsLeaveTheDcbAlone) {
  const char* bad[] = {"",
                       "COM0:2400,n,8,1",
                       "LPT1:2400,n,8,1",
                       "COM1:2400,n,8",
                       "COM1:2400,q,8,1",
                       "COM1:2400,n,9,1",
                       "COM1:2400,n,8,3",
                       "COM1:115200,n,8,1",
                       "COM1:abc,n,8,1",
                       "COM1:2400,n,8,1,z",
                       "COM1:2400,n,8,1,p,1"};
  for (const char* text : bad) {
    DCB dcb{};
    // A marker value: the string ending in z fails at its last field, long after the rate was
    // read, and still must not have overwritten it.
    dcb.BaudRate = 1234;
    EXPECT_EQ(BuildCommDCB(text, &dcb), -1) << text;
    EXPECT_EQ(dcb.BaudRate, 1234) << text;
  }
  EXPECT_EQ(BuildCommDCB("COM1:2400,n,8,1", nullptr), -1);
}

}  // namespace
}  // namespace zelp
