// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The SIP line's part of the dialer's string table (11500 to 11599): why a dial string is not
// dialled on the SIP line, why the line cannot be had and why its password cannot be kept.
// Registered by RegisterSipStrings (through RegisterDialerResources); the SIP line loads entries by
// number through MString, so this header is plain constants.
#pragma once

namespace zelp {

enum SipString : unsigned {
  // Why ComposeSipTarget refuses a dial string (the reason IDS_SIPNOTDIALLED shows).
  IDS_SIPADDRESSTOOLONG = 11500,
  IDS_SIPADDRESSHEADERS = 11501,
  IDS_SIPADDRESSCHARACTER = 11502,
  IDS_SIPADDRESSNOHOST = 11503,
  IDS_SIPNUMBERCHARACTER = 11504,
  IDS_SIPNONUMBER = 11505,
  IDS_SIPNUMBERTOOLONG = 11506,
  IDS_SIPACCOUNTNOHOST = 11507,
  // The SIP line's problems.
  IDS_SIPNOTDIALLED = 11510,     // %s: one of the reasons above
  IDS_SIPNOTINSTALLED = 11511,   // %s: the package to install
  IDS_SIPNOTLOADED = 11512,      // %s: the loader's error, %s: the package to reinstall
  IDS_SIPNOTSTARTED = 11513,     // %s: why the plugin did not start
  IDS_SIPCALLNOTPLACED = 11514,  // %s: the address
  // Why the account's password cannot be kept.
  IDS_SIPNOSECRETSERVICE = 11515,  // %s: the Secret Service's own words
  IDS_SIPNOPASSWORDS = 11516,      // a build without libsecret
};

void RegisterSipStrings();

}  // namespace zelp
