// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The modem, dialing and codes part of the dialer's string table (7000 to 7066, 9010 to 9021,
// 9100 to 9104, 11000 to 11005): list items, messages and the key names of section "Modem
// Settings". Registered by RegisterModemStrings (through RegisterDialerResources); code loads
// entries by number through MString.
#pragma once

namespace zelp {

enum ModemString : unsigned {
  IDS_PORTNONE = 7000,    // "None", first item of the port list
  IDS_PORTFORMAT = 7001,  // "COM%ld"
  IDS_BAUDFIRST = 7003,   // "300" ... "19200" (7003 to 7010)
  IDS_BAUDLAST = 7010,
  IDS_TONE = 7011,
  IDS_PULSE = 7012,
  IDS_SPEAKERON = 7013,
  IDS_SPEAKEROFF = 7014,
  IDS_SPEAKERNONE = 7015,
  IDS_VOLUMEHIGH = 7016,
  IDS_VOLUMEMEDIUM = 7017,
  IDS_VOLUMELOW = 7018,
  IDS_AUTOCONFIGFOUND = 7021,
  IDS_AUTOCONFIGNONE = 7022,
  IDS_PREFIXHASAT = 7023,
  IDS_SUFFIXHASAT = 7024,
  // Section and key names of the modem settings, as the table has always held them; the code
  // names them by modem_key (dialer/modem/modemsettings.h).
  IDS_MODEMSECTION = 7033,
  IDS_KEYPORT = 7034,
  IDS_KEYBAUD = 7035,
  IDS_KEYTYPE = 7036,
  IDS_KEYUSERMODEMINIT = 7037,
  IDS_KEYPREFIX = 7038,
  IDS_KEYSUFFIX = 7039,
  IDS_KEYDIALTIMEOUT = 7040,
  IDS_KEYSPEAKER = 7041,
  IDS_KEYVOLUME = 7042,
  IDS_KEYREDIAL = 7043,
  IDS_KEYREDIALPAUSE = 7044,
  IDS_KEYREDIALMAXIMUM = 7045,
  IDS_KEYLONGDISTANCE = 7046,
  IDS_KEYAREACODE = 7047,
  IDS_INITFAILED = 7048,
  IDS_KEYENABLEDIALALPHA = 7049,
  IDS_KEYPHOMODEMINIT = 7050,
  IDS_CODEDELETE = 7055,       // "Are you sure you want to delete this item?"
  IDS_CODESSAVEFAILED = 7056,  // the codes file could not be written (%s: its path)
  IDS_AREACODES = 7057,        // caption and section "Area Codes"
  IDS_COUNTRYCODES = 7058,     // caption and section "Country Codes"
  IDS_KEYINTERNATIONAL = 7061,
  IDS_KEYBUILDDCB = 7062,
  IDS_KEYDEBUG = 7063,
  // Why the Add or Edit code dialog refuses a code the codes file cannot hold.
  IDS_CODEBLANK = 7064,
  IDS_CODEHASSEPARATOR = 7065,
  IDS_CODELEADINGMARK = 7066,
  // Why a telephone link or a number given on the command line is not dialled.
  IDS_LINKGLOBALDIGITSONLY = 9010,
  IDS_LINKCONTROL = 9011,
  IDS_LINKLETTERNOKEY = 9012,  // %s: the letter
  IDS_LINKPLUSINSIDE = 9013,
  IDS_LINKNOTKEYPAD = 9014,
  IDS_LINKTOOLONG = 9015,
  IDS_LINKNONUMBER = 9016,
  IDS_LINKCOUNTRYZERO = 9017,
  IDS_LINKBADPERCENT = 9018,
  IDS_LINKBADEXTENSION = 9019,  // %s: why
  IDS_LINKNOTTEL = 9020,
  IDS_LINKNOINTERNATIONAL = 9021,
  // A number the Dial dialog does not dial, from whatever source, and why (with the reasons
  // above).
  IDS_NUMBERREFUSED = 9100,
  IDS_DIALSTRINGTOOLONG = 9101,
  IDS_REASONLETTEROFF = 9102,  // %s: the letter
  IDS_REASONCHARACTER = 9103,  // %s: the character
  IDS_REASONTOOLONG = 9104,    // %s: the longest dial string the modem takes
  // What the Modem Settings dialog asks the modem while it works (%s: the port's number, then
  // the baud rate), and the word for a search or check the user stopped.
  IDS_PROBEPORT = 11000,
  IDS_PROBEBAUD = 11001,
  IDS_PROBEINITTEST = 11002,
  IDS_PROBEINITDERIVE = 11003,
  IDS_PROBEINITCHECK = 11004,
  IDS_PROBESTOPPED = 11005,
};

void RegisterModemStrings();

}  // namespace zelp
