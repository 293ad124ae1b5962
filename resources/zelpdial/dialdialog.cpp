// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/dialdialog.h"

#include <array>

#include "platform/desktop/dialogtemplate.h"
#include "platform/stringtable.h"

namespace zelp {
namespace {

constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
// Used by the four ZELPDIL panels. The SS_ values are STATIC styles, and the low style bits mean
// whatever a window class makes of them, so it is up to these classes to interpret them. The
// panels of the top row fill the dialog's width exactly: 80 + 40 + 40 = 160.
constexpr uint32_t kPanel = kChild | SS_CENTER | SS_NOPREFIX;

// Date, time and call timer across the top, the status line across the bottom; the name and
// the dial string centred between them.
// clang-format off
constexpr std::array kDialControls = {
    ControlTemplate{IDC_DIALDATE, "ZELPDILDATE", "", kPanel, 0, 0, 80, 12},
    ControlTemplate{IDC_DIALTIME, "ZELPDILTIME", "", kPanel, 80, 0, 40, 12},
    ControlTemplate{IDC_DIALTIMER, "ZELPDILTIMER", "", kPanel, 120, 0, 40, 12},
    ControlTemplate{IDC_STATIC, "STATIC", "Dialing:", kChild | SS_CENTER, 4, 16, 152, 8},
    ControlTemplate{IDC_DIALNAME, "STATIC", "", kChild | SS_CENTER | SS_NOPREFIX, 4, 26, 152, 8},
    ControlTemplate{IDC_DIALSTRING, "EDIT", "", kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 16, 37, 128, 12},
    ControlTemplate{IDC_DIALREDIAL, "BUTTON", "Redial if busy", kChild | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 48, 53, 64, 10},
    ControlTemplate{IDOK, "BUTTON", "Dial", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 8, 66, 44, 14},
    ControlTemplate{IDC_DIALCLOSE, "BUTTON", "Close", kChild | BS_PUSHBUTTON | WS_TABSTOP, 58, 66, 44, 14},
    ControlTemplate{ID_HELP, "BUTTON", "&Help", kChild | BS_PUSHBUTTON | WS_TABSTOP, 108, 66, 44, 14},
    ControlTemplate{IDC_DIALSTATUS, "ZELPDIL", "", kPanel, 0, 83, 160, 12},
};
// clang-format on

constexpr DialogTemplate kDialDialog{
    0,
    "DIALOGDIAL",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0,
    160,
    95,
    "Dial",
    8,
    "Helv",
    kDialControls};

// clang-format off
constexpr std::array kDialStrings = {
    StringResource{IDS_LINEBUSY, "Line is busy."},
    StringResource{IDS_BUSYRETRY, "Busy, will try again..."},
    StringResource{IDS_MODEMERROR, "Modem error, check your settings."},
    StringResource{IDS_DIALING, "Dialing, pickup your phone, click Hangup."},
    StringResource{IDS_NOCARRIER, "Line has no carrier."},
    StringResource{IDS_NODIALTONE, "No dial tone is detected."},
    StringResource{IDS_DIALTIMEDOUT, "Dialing timed out."},
    StringResource{IDS_PORTOPENFAILED, "Could not open the communications port, please check your modem settings."},
    StringResource{IDS_DIALBUTTON, "Dial"},
    StringResource{IDS_HANGUPBUTTON, "Hangup"},
    StringResource{IDS_CANNOTDIAL, "Cannot dial, check your modem settings."},
    StringResource{IDS_SIPRINGING, "Ringing..."},
    StringResource{IDS_SIPCONNECTED, "Connected: talk through the computer's headset."},
    StringResource{IDS_SIPCALLENDED, "Call ended."},
    StringResource{IDS_SIPREFUSED, "Number refused: "},
    StringResource{IDS_SIPFAILED, "Call failed: "},
    StringResource{IDS_SIPUNAVAILABLE, "The SIP line cannot be used."},
    StringResource{IDS_SIPCANNOTDIAL, "Cannot dial this on the SIP line."},
    StringResource{IDS_SIPINCOMING, "Call from %s: click Answer to talk."},
    StringResource{IDS_ANSWERBUTTON, "Answer"},
    StringResource{IDS_SIPCUTOFF, "Call cut off: "},
};
// clang-format on

}  // namespace

void RegisterDialDialogResources() {
  RegisterDialogTemplate(kDialDialog);
  // These ids, 7026 to 7032 and 7051 to 7054, lie in gaps of the table in modemstrings.cpp. A text
  // added to either table needs a number that the other does not use.
  RegisterStringTable(kDialStrings);
}

}  // namespace zelp
