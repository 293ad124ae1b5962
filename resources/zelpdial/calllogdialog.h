// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Call Log window's template ("DIALOGCALLLOG"), its control ids and texts, and the texts of
// an incoming call's notification. Registered by RegisterDialerResources.
#pragma once

namespace zelp {

constexpr const char* kCallLogDialogName = "DIALOGCALLLOG";

enum CallLogControl : unsigned {
  IDC_CALLLIST = 8100,
  IDC_CALLBACK = 8101,
  IDC_CALLADD = 8102,
  IDC_CALLCLEAR = 8103,
  IDC_CALLWATCH = 8104,
};

enum CallLogString : unsigned {
  IDS_CALLCLEARQUESTION = 7100,
  IDS_CALLINCOMING = 7101,
  IDS_CALLBACKACTION = 7102,
  IDS_CALLIN = 7103,
  IDS_CALLOUT = 7104,
  IDS_CALLLOGWRITEFAILED = 7105,
  IDS_CALLUNKNOWN = 7106,
  IDS_CALLBACKWAITING = 9200,  // a Call back asked for while the caller still rings
  // A call on the SIP line: it can be answered and turned away from the notification.
  IDS_SIPANSWERACTION = 10040,
  IDS_SIPREJECTACTION = 10041,
  IDS_SIPHANGUPACTION = 10042,
  IDS_SIPTALKING = 10043,
};

void RegisterCallLogDialog();

}  // namespace zelp
