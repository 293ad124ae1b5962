// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/linedialog.h"

#include <array>

#include "platform/desktop/dialogtemplate.h"
#include "platform/stringtable.h"

namespace zelp {
namespace {

// Describes the Line dialog and the SIP password prompt as constant tables, together with the
// texts they show, and registers both kinds of resource in one call. Controls whose text depends
// on the state, such as IDC_SIPSTATE and IDC_SIPASKTEXT, start empty and carry SS_NOPREFIX, so
// that an "&" in an address or a message is shown as it is and not taken as a mnemonic. The code
// that opens the dialogs reaches templates, controls and texts through the ids in linedialog.h.
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
// Captioned popup frame for both dialogs. DS_SETFONT goes with the 8 point "Helv" in their
// entries, and both are 256 units wide with the buttons in a column at x = 200.
constexpr uint32_t kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// Style of a one-line entry field. ES_AUTOHSCROLL lets an address longer than the 134-unit field
// scroll; without it Win32 stops accepting characters at the field's edge. The two password fields
// add ES_PASSWORD to mask what is typed. WS_GROUP is left to single fields: on IDC_SIPADDRESS it
// ends the group that IDC_LINEMODEM opens, so the two radio buttons exclude each other and nothing
// after them joins in.
constexpr uint32_t kEdit = kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// clang-format off
constexpr std::array kLineControls = {
    ControlTemplate{IDC_STATIC, "BUTTON", "Calls go through", kChild | BS_GROUPBOX, 6, 4, 188, 24},
    ControlTemplate{IDC_LINEMODEM, "BUTTON", "the &modem", kChild | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 14, 14, 60, 10},
    ControlTemplate{IDC_LINESIP, "BUTTON", "a &SIP account", kChild | BS_AUTORADIOBUTTON, 84, 14, 80, 10},
    ControlTemplate{IDC_STATIC, "STATIC", "&Address:", kChild | SS_LEFT, 6, 36, 50, 8},
    ControlTemplate{IDC_SIPADDRESS, "EDIT", "", kEdit | WS_GROUP, 60, 34, 134, 12},
    ControlTemplate{IDC_STATIC, "STATIC", "&Registrar:", kChild | SS_LEFT, 6, 52, 50, 8},
    ControlTemplate{IDC_SIPREGISTRAR, "EDIT", "", kEdit, 60, 50, 134, 12},
    ControlTemplate{IDC_STATIC, "STATIC", "&User:", kChild | SS_LEFT, 6, 68, 50, 8},
    ControlTemplate{IDC_SIPUSER, "EDIT", "", kEdit, 60, 66, 134, 12},
    ControlTemplate{IDC_STATIC, "STATIC", "&Password:", kChild | SS_LEFT, 6, 84, 50, 8},
    ControlTemplate{IDC_SIPPASSWORD, "EDIT", "", kEdit | ES_PASSWORD, 60, 82, 134, 12},
    ControlTemplate{IDC_STATIC, "STATIC", "Au&dio device:", kChild | SS_LEFT, 6, 100, 52, 8},
    ControlTemplate{IDC_SIPAUDIODEVICE, "EDIT", "", kEdit, 60, 98, 134, 12},
    ControlTemplate{IDC_SIPSTATE, "STATIC", "", kChild | SS_LEFT | SS_NOPREFIX, 6, 116, 188, 26},
    ControlTemplate{IDOK, "BUTTON", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 200, 6, 50, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 200, 24, 50, 14},
    ControlTemplate{IDC_SIPCHECK, "BUTTON", "Chec&k", kChild | BS_PUSHBUTTON | WS_TABSTOP, 200, 42, 50, 14},
    ControlTemplate{ID_HELP, "BUTTON", "&Help", kChild | BS_PUSHBUTTON | WS_TABSTOP, 200, 60, 50, 14},
};
// clang-format on

// clang-format off
constexpr std::array kSipPasswordControls = {
    ControlTemplate{IDC_SIPASKTEXT, "STATIC", "", kChild | SS_LEFT | SS_NOPREFIX, 6, 6, 188, 40},
    ControlTemplate{IDC_STATIC, "STATIC", "&Password:", kChild | SS_LEFT, 6, 52, 50, 8},
    ControlTemplate{IDC_SIPASKPASSWORD, "EDIT", "", kEdit | ES_PASSWORD | WS_GROUP, 60, 50, 134, 12},
    ControlTemplate{IDOK, "BUTTON", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 200, 6, 50, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 200, 24, 50, 14},
};
// clang-format on

// clang-format off
constexpr std::array kLineDialogs = {
    DialogTemplate{IDD_LINE, "", kModal, 0, 0, 256, 146, "Line", 8, "Helv", kLineControls},
    DialogTemplate{IDD_SIPPASSWORD, "", kModal, 0, 0, 256, 70, "SIP Password", 8, "Helv", kSipPasswordControls},
};
// clang-format on

constexpr std::array kLineStrings = {
    StringResource{IDS_LINEMODEMSTATE, "Calls go through the modem set up in Modem Settings."},
    StringResource{IDS_LINENOTCHECKED,
                   "Not checked yet: Check registers with the fields as they stand."},
    StringResource{IDS_LINECHECKING, "Registering..."},
    StringResource{IDS_LINENOSECRETSERVICE, "The password cannot be kept on this desktop: "},
    StringResource{IDS_LINEPASSWORDNOTSTORED,
                   "The password could not be stored in the desktop's Secret Service."},
    StringResource{IDS_SIPPASSWORDASKED, "The SIP server %s asks for the password of %s."},
    StringResource{IDS_SIPPASSWORDREFUSED,
                   "The SIP server %s refused the password of %s: type it again."},
    StringResource{IDS_SIPPASSWORDKEPT,
                   "It is kept in memory until the dialer ends, never in a file: this desktop "
                   "keeps no password for the account."},
};

}  // namespace

void RegisterLineDialog() {
  RegisterDialogTemplates(kLineDialogs);
  // These ids, 10020 to 10024 and 11102 to 11104, go in through the same function as the modem's
  // texts, which use 11000 to 11005 nearby; a new text needs a number that no other table has
  // taken.
  RegisterStringTable(kLineStrings);
}

}  // namespace zelp
