// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer's menu 256 and accelerator table 256 (F1 asks for help on the active window), and
// the command ids the main window routes.
#pragma once

namespace zelp {

enum DialerCommand : unsigned {
  IDM_NOTHING_100 = 100,
  IDM_NOTHING_101 = 101,
  IDM_PREFERENCES = 102,
  IDM_EXIT = 103,
  IDM_DIAL = 104,
  IDM_CLEAR = 105,
  IDM_MODEMSETTINGS = 106,
  IDM_AREACODES = 107,
  IDM_COUNTRYCODES = 108,
  IDM_HELPCONTENTS = 109,
  IDM_TROUBLESHOOTING = 110,
  IDM_HELPSEARCH = 111,
  IDM_HELPONHELP = 112,
  IDM_ABOUT = 113,
  IDM_PRODUCTS = 114,
  IDM_HOTKEY = 118,
  IDM_EDITLIST = 119,
  IDM_ACTIVATE = 120,
  IDM_CALLLOG = 121,  // the Call Log window, after the dial menu's own items
  IDM_FINDNAME = 122,
  IDM_LINE = 10030,  // the Line dialog, next to Modem Settings
  IDM_IMPORTNAMES = 123,
  IDM_EXPORTNAMES = 124,
  IDM_IMPORTADDRESSBOOK = 11300,  // the desktop's address book into the import's preview
  IDM_HELP = 57669,
};

constexpr unsigned kMainMenu = 256;
constexpr unsigned kMainAccelerators = 256;

void RegisterDialerMenus();

}  // namespace zelp
