// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Line dialog's template (330) and its control ids: the line calls go on (the modem or a SIP
// account), the SIP account's fields, and the registration's state in words, with the dialog's
// own texts; and the template (331) that asks for the password when the server wants one and the
// desktop keeps none. Registered by RegisterDialerResources.
#pragma once

namespace zelp {

constexpr unsigned IDD_LINE = 330;
// Asks for the SIP account's password when the server wants one and the desktop keeps none.
constexpr unsigned IDD_SIPPASSWORD = 331;

enum LineControl : unsigned {
  IDC_LINEMODEM = 10010,
  IDC_LINESIP = 10011,
  IDC_SIPADDRESS = 10012,
  IDC_SIPREGISTRAR = 10013,
  IDC_SIPUSER = 10014,
  IDC_SIPPASSWORD = 10015,
  IDC_SIPAUDIODEVICE = 10016,
  IDC_SIPSTATE = 10017,        // the registration's state, or why there is none
  IDC_SIPCHECK = 10018,        // registers with the fields as they stand
  IDC_SIPASKTEXT = 11110,      // who asks, for which account
  IDC_SIPASKPASSWORD = 11111,  // the password typed
};

enum LineString : unsigned {
  IDS_LINEMODEMSTATE = 10020,
  IDS_LINENOTCHECKED = 10021,
  IDS_LINECHECKING = 10022,
  IDS_LINENOSECRETSERVICE = 10023,  // the Secret Service's problem follows
  IDS_LINEPASSWORDNOTSTORED = 10024,
  IDS_SIPPASSWORDASKED = 11102,    // "%s": the account, "%s": the server
  IDS_SIPPASSWORDREFUSED = 11103,  // "%s": the account, "%s": the server
  IDS_SIPPASSWORDKEPT = 11104,
};

// The template and the texts above.
void RegisterLineDialog();

}  // namespace zelp
