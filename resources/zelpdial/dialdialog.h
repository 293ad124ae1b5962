// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Dial dialog's resources: template "DIALOGDIAL" with its control ids, and the dialing
// texts of the string table (status line, button 1 and message boxes). Registered by
// RegisterDialerResources; the controls of classes ZELPDIL... need RegisterControlClasses first.
#pragma once

namespace zelp {

constexpr const char* kDialDialogName = "DIALOGDIAL";

enum DialDialogControl : unsigned {
  IDC_DIALNAME = 8045,    // the name being called
  IDC_DIALSTRING = 8046,  // the dial string, editable
  IDC_DIALREDIAL = 8047,  // "Redial if busy"
  IDC_DIALSTATUS = 8048,  // status line panel (ZELPDIL)
  IDC_DIALDATE = 8049,    // ZELPDILDATE
  IDC_DIALTIME = 8050,    // ZELPDILTIME
  IDC_DIALTIMER = 8051,   // ZELPDILTIMER, the call timer
  IDC_DIALCLOSE = 8076,   // "Close"
};

enum DialString : unsigned {
  IDS_LINEBUSY = 7026,
  IDS_BUSYRETRY = 7027,
  IDS_MODEMERROR = 7028,
  IDS_DIALING = 7029,
  IDS_NOCARRIER = 7030,
  IDS_NODIALTONE = 7031,
  IDS_DIALTIMEDOUT = 7032,
  IDS_PORTOPENFAILED = 7051,
  IDS_DIALBUTTON = 7052,
  IDS_HANGUPBUTTON = 7053,
  IDS_CANNOTDIAL = 7054,
  // The SIP line's own texts.
  IDS_SIPRINGING = 10000,
  IDS_SIPCONNECTED = 10001,
  IDS_SIPCALLENDED = 10002,
  IDS_SIPREFUSED = 10003,  // the server's reason follows
  IDS_SIPFAILED = 10004,   // the server's reason follows
  IDS_SIPUNAVAILABLE = 10005,
  IDS_SIPCANNOTDIAL = 10006,
  IDS_SIPINCOMING = 11100,  // "%s": the caller's name and number
  IDS_ANSWERBUTTON = 11101,
  IDS_SIPCUTOFF = 11200,  // the line's reason follows
};

// The template and the texts above; calling it again changes nothing.
void RegisterDialDialogResources();

}  // namespace zelp
