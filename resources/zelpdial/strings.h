// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer's string table: every user-visible text, by number (the table keeps the INI key
// names too; the code names its keys in dialer/app/dialersettings.h). Register it
// once at start-up (RegisterDialerStrings); code loads entries through MString or LoadString.
#pragma once

namespace zelp {

enum DialerString : unsigned {
  IDS_APPNAME = 256,  // the program's name, as captions show it
  IDS_INIFILE = 257,
  IDS_VERSION = 258,
  IDS_LEGAL = 259,
  IDS_LASTNUMBER = 260,
  IDS_DIALHOTKEY = 268,
  IDS_PHONELIST = 269,
  IDS_OLDPHONELIST = 270,
  IDS_CONFIRMDELETE = 271,
  IDS_LASTNAME = 272,
  IDS_FREERESOURCES = 273,
  IDS_SAVEFAILED = 274,      // the names editor could not write the phone list (%s: its path)
  IDS_NOHELPVIEWER = 290,    // a help request found no viewer to start
  IDS_HELPNOTSTARTED = 291,  // the viewer (%s: its path) did not start
  IDS_HOTKEYNAMES = 512,     // 512..551, ended by the first empty entry or 552
  IDS_HOTKEYNAMES_END = 552,
  IDS_CODESFILE = 7059,
  IDS_SETTINGSSAVEFAILED = 9000,    // a settings write failed (%s: the settings file's path)
  IDS_HOTKEYNEEDSMODIFIER = 9001,   // Preferences refuses a key the user's typing needs
  IDS_DIALTIMEOUTNOTNUMBER = 9002,  // Modem Settings refuses a time-out it could not read back
  IDS_DIALNEEDSNUMBER = 9030,       // "--dial" given without a number
  IDS_HANDOVERFAILED = 9032,        // %s: the number as given, %s: why the dialer did not take it
  IDS_NAMETOOLONG = 9300,           // the entry dialog's name is too long (%d: the limit)
  IDS_NUMBERTOOLONG = 9301,         // the same for the number
  IDS_NODISPLAY = 9500,             // no DISPLAY to show the dialer on
  IDS_DISPLAYSHUT = 9501,           // the display (%s: its name) cannot be opened
  IDS_BUSSTARTED = 9502,            // appended when the session bus started the dialer for a client
  IDS_WAYLANDHOTKEY = 9800,         // Preferences on Wayland: bind the command (%s) on the desktop
  IDS_NOGRABHOTKEY = 9801,          // the same where no key can be grabbed for another reason
  IDS_PORTALBOUND = 9802,           // the desktop's portal bound the dial shortcut to %s
  IDS_PORTALNOKEY = 9803,           // the portal took the shortcut but left the key to the user
  IDS_IMPORTFAILED = 9900,          // %s: the file, %s: why it cannot be read
  IDS_IMPORTSUMMARY = 9901,         // %s: the source, %s: numbers to add, %s: numbers the list has
  IDS_IMPORTNOTHING = 9902,         // the same, when there is nothing to add
  IDS_EXPORTFAILED = 9903,          // %s: the file, %s: why it cannot be written
  IDS_EXPORTED = 9904,              // %s: how many entries, %s: the file
  IDS_IMPORTED = 9905,              // %s: entries added, %s: numbers the list had
  IDS_IMPORTOPTION = 9906,          // %s: the option given without its file
  IDS_ADDRESSBOOKREADING = 11300,   // the import's preview while the address book is read
  IDS_ADDRESSBOOKSOURCE = 11301,    // the address book, as the preview's summary names it
  IDS_ADDRESSBOOKNOTINSTALLED = 11302,  // %s: the plugin's package, %s: the service's package
  IDS_ADDRESSBOOKNOTLOADED = 11303,     // %s: why the plugin did not load, %s: its package
  IDS_ADDRESSBOOKNOSERVICE = 11304,     // %s: the service's package, %s: the bus's answer
  IDS_ADDRESSBOOKFAILED = 11305,        // %s: the service's error
  IDS_ADDRESSBOOKUNREAD = 11306,        // %s: the books that could not be read, with why
  IDS_IMPORTHANDOVERFAILED = 11400,     // %s: the file, %s: why the running dialer did not take it
  IDS_IMPORTMALFORMED = 11401,          // %s: the file, %s: how many values broke the vCard rules
  IDS_IMPORTTOOLONG = 11402,            // %s: numbers left out as too long, %s: the longest taken
  IDS_HOTKEYNOTUSED = 11520,  // the stored hot key has no Ctrl or Alt (%s: the settings file)
};

void RegisterDialerStrings();

}  // namespace zelp
