// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Modem Settings dialog template "DIALOGMODEM" and its control ids. Registered by
// RegisterDialerResources; the dialog fills its lists from the string table when it opens.
#pragma once

namespace zelp {

constexpr const char* kModemSettingsDialogName = "DIALOGMODEM";

enum ModemSettingsControl : unsigned {
  IDC_MSPORT = 8027,
  IDC_MSBAUD = 8028,
  IDC_MSTYPE = 8029,
  IDC_MSUSERINIT = 8030,
  IDC_MSPREFIX = 8031,
  IDC_MSDIALTIMEOUT = 8032,
  IDC_MSSPEAKER = 8033,
  IDC_MSVOLUME = 8034,
  IDC_MSREDIAL = 8035,
  IDC_MSREDIALPAUSE = 8036,
  IDC_MSAUTOCONFIG = 8039,
  IDC_MSREDIALMAXIMUM = 8040,
  IDC_MSSUFFIX = 8041,
  IDC_MSLONGDISTANCE = 8042,
  IDC_MSAREACODE = 8043,
  IDC_MSDIALALPHA = 8044,
  IDC_MSINTERNATIONAL = 8075,
  IDC_MSSTATUS = 8077,  // what OK or AutoConfig is asking the modem, while they do
};

void RegisterModemSettingsDialog();

}  // namespace zelp
