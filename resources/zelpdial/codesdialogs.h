// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog templates of the area and country code lists: the list dialog "DIALOGCODES" and the
// two small entry dialogs "DIALOGCODEADD" and "DIALOGCODEEDIT", with their control ids.
// Registered by RegisterDialerResources; the codes dialogs find them by name.
#pragma once

namespace zelp {

constexpr const char* kCodesDialogName = "DIALOGCODES";
constexpr const char* kCodeAddDialogName = "DIALOGCODEADD";
constexpr const char* kCodeEditDialogName = "DIALOGCODEEDIT";

enum CodesControl : unsigned {
  IDC_CODELIST = 8052,
  IDC_CODEADD = 8053,
  IDC_CODEDELETE = 8054,
  IDC_CODESORT = 8055,
  IDC_CODEEDIT = 8056,
  IDC_CODEFIELD = 8057,
  IDC_CODETEXT = 8058,
  IDC_CODESHOWN = 8059,
};

void RegisterCodesDialogs();

}  // namespace zelp
