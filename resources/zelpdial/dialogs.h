// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer's own dialog templates: the dial form (300), the names editor (302), the entry
// dialog (303), Find Name (304), the import's
// preview (305) and the About box ("DIALOGABOUT"), with the ids of their controls.
// Registered by RegisterDialerResources; code finds them by number or name through the dialog
// registry.
#pragma once

namespace zelp {

enum DialerDialog : unsigned {
  IDD_DIALFORM = 300,
  IDD_NAMELIST = 302,
  IDD_NAMENUMBER = 303,
  IDD_FINDNAME = 304,
  IDD_IMPORTNAMES = 305,
};

constexpr const char* kAboutDialogName = "DIALOGABOUT";

enum DialerControl : unsigned {
  // dial form
  IDC_NAMES = 500,
  IDC_NUMBER = 501,
  IDC_CLEAR = 502,
  IDC_RELOADLIST = 503,  // a command the form posts to itself, no control
  // names editor
  IDC_LINES = 700,
  IDC_ADD = 701,
  IDC_EDIT = 702,
  IDC_DELETE = 703,
  IDC_SAVE = 704,
  // entry dialog
  IDC_NAME = 800,
  IDC_PHONE = 801,
  // Find Name
  IDC_FINDTEXT = 900,
  IDC_FOUND = 901,
  // Import preview
  IDC_IMPORTSUMMARY = 910,
  IDC_IMPORTLIST = 911,
  // About box
  IDC_ABOUTLINE1 = 8000,
  IDC_ABOUTLINE2 = 8001,
  IDC_ABOUTLINE3 = 8002,
  IDC_ABOUTLOGO = 8005,
};

// Bitmap resource of the About box's logo.
constexpr unsigned IDB_LOGO = 100;

void RegisterDialerDialogs();

}  // namespace zelp
