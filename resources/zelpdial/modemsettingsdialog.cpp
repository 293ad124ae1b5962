// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/modemsettingsdialog.h"

#include <array>

#include "platform/desktop/dialogtemplate.h"

namespace zelp {
namespace {

// Describes the Modem Settings dialog as one constant table and registers it under its name. The
// style constants keep the many labels, fields and lists alike, and each control adds only what
// sets it apart. The array's order is the tab order: the modem group at the upper left, then the
// phone number group on the right, then the dialing group at the lower left, and the buttons last.
// A control moved on the screen must therefore be moved in the array too if the keyboard is to
// follow.
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
constexpr uint32_t kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// Leaves SS_NOPREFIX out, so the "&" in a label marks the letter that leads to the next control.
// IDC_MSSTATUS adds SS_NOPREFIX because its text is set while the dialog runs. The mnemonic
// letters of this dialog are all different, so a new label needs a letter not yet taken.
constexpr uint32_t kLabel = kChild | SS_LEFT;
// ES_AUTOHSCROLL matters here because the fields are narrow: an initialization command soon
// outgrows its 37 units and has to scroll.
constexpr uint32_t kEdit = kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// CBS_DROPDOWNLIST allows only a choice from the list. The baud rate box spells out its own style
// with CBS_DROPDOWN instead, so a rate can also be typed. The height of a combo box in the
// template includes its opened list, which is why IDC_MSPORT is 92 units high in a dialog of 184.
constexpr uint32_t kList = kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// A group box only draws a frame and a title; the controls inside are its siblings, not its
// children. Moving a box does not move them, so their coordinates have to be changed as well.
constexpr uint32_t kGroup = kChild | BS_GROUPBOX;

// Left: the modem and the dialing behaviour; right: the parts of a phone number, then the buttons.
// clang-format off
constexpr std::array kModemSettingsControls = {
    ControlTemplate{IDC_STATIC, "BUTTON", "Modem Settings", kGroup, 5, 2, 108, 68},
    ControlTemplate{IDC_STATIC, "STATIC", "&Connection:", kLabel, 10, 15, 60, 8},
    ControlTemplate{IDC_MSPORT, "COMBOBOX", "", kList | WS_GROUP, 71, 13, 37, 92},
    ControlTemplate{IDC_STATIC, "STATIC", "&Baud rate:", kLabel, 10, 29, 60, 8},
    ControlTemplate{IDC_MSBAUD, "COMBOBOX", "", kChild | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 71, 27, 37, 80},
    ControlTemplate{IDC_STATIC, "STATIC", "&Telephone:", kLabel, 10, 43, 60, 8},
    ControlTemplate{IDC_MSTYPE, "COMBOBOX", "", kList, 71, 41, 37, 36},
    ControlTemplate{IDC_STATIC, "STATIC", "&Initialization:", kLabel, 10, 57, 60, 8},
    ControlTemplate{IDC_MSUSERINIT, "EDIT", "", kEdit, 71, 55, 37, 12},

    ControlTemplate{IDC_STATIC, "BUTTON", "Phone Numbers", kGroup, 118, 2, 102, 132},
    ControlTemplate{IDC_STATIC, "STATIC", "Dialing &Prefix:", kLabel, 123, 11, 92, 8},
    ControlTemplate{IDC_MSPREFIX, "EDIT", "", kEdit | WS_GROUP, 123, 19, 92, 12},
    ControlTemplate{IDC_STATIC, "STATIC", "Int&ernational Prefix:", kLabel, 123, 32, 92, 8},
    ControlTemplate{IDC_MSINTERNATIONAL, "EDIT", "", kEdit, 123, 40, 92, 12},
    ControlTemplate{IDC_STATIC, "STATIC", "&Long Distance Prefix:", kLabel, 123, 53, 92, 8},
    ControlTemplate{IDC_MSLONGDISTANCE, "EDIT", "", kEdit, 123, 61, 92, 12},
    ControlTemplate{IDC_STATIC, "STATIC", "Current Area C&ode:", kLabel, 123, 74, 92, 8},
    ControlTemplate{IDC_MSAREACODE, "EDIT", "", kEdit, 123, 82, 92, 12},
    ControlTemplate{IDC_STATIC, "STATIC", "Dialing Suffi&x:", kLabel, 123, 95, 92, 8},
    ControlTemplate{IDC_MSSUFFIX, "EDIT", "", kEdit, 123, 103, 92, 12},
    ControlTemplate{IDC_MSDIALALPHA, "BUTTON", "Dial Alphabetic Pho&ne #'s", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 123, 119, 94, 10},

    ControlTemplate{IDC_STATIC, "BUTTON", "Dialing", kGroup, 5, 72, 108, 96},
    ControlTemplate{IDC_STATIC, "STATIC", "&Dialing Timeout:", kLabel, 10, 85, 60, 8},
    ControlTemplate{IDC_MSDIALTIMEOUT, "EDIT", "", kEdit | WS_GROUP, 71, 83, 37, 12},
    ControlTemplate{IDC_STATIC, "STATIC", "&Speaker:", kLabel, 10, 99, 60, 8},
    ControlTemplate{IDC_MSSPEAKER, "COMBOBOX", "", kList, 71, 97, 37, 44},
    ControlTemplate{IDC_STATIC, "STATIC", "&Volume:", kLabel, 10, 113, 60, 8},
    ControlTemplate{IDC_MSVOLUME, "COMBOBOX", "", kList, 71, 111, 37, 44},
    ControlTemplate{IDC_MSREDIAL, "BUTTON", "Automatic &redial if busy", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 10, 126, 98, 10},
    ControlTemplate{IDC_STATIC, "STATIC", "Redial pa&use:", kLabel, 10, 141, 68, 8},
    ControlTemplate{IDC_MSREDIALPAUSE, "EDIT", "", kEdit, 80, 139, 28, 12},
    ControlTemplate{IDC_STATIC, "STATIC", "&Maximum attempts:", kLabel, 10, 155, 68, 8},
    ControlTemplate{IDC_MSREDIALMAXIMUM, "EDIT", "", kEdit, 80, 153, 28, 12},

    ControlTemplate{IDOK, "BUTTON", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 118, 138, 49, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 171, 138, 49, 14},
    ControlTemplate{IDC_MSAUTOCONFIG, "BUTTON", "&AutoConfig", kChild | BS_PUSHBUTTON | WS_TABSTOP, 118, 154, 49, 14},
    ControlTemplate{ID_HELP, "BUTTON", "&Help", kChild | BS_PUSHBUTTON | WS_TABSTOP, 171, 154, 49, 14},
    ControlTemplate{IDC_MSSTATUS, "STATIC", "", kLabel | SS_NOPREFIX, 5, 172, 215, 8},
};
// clang-format on

constexpr DialogTemplate kModemSettingsDialog{
    0,      kModemSettingsDialogName, kModal, 0, 0, 225, 184, "Modem Settings", 8,
    "Helv", kModemSettingsControls};

}  // namespace

// The template has number 0 and is found by kModemSettingsDialogName, the same constant that
// callers get from the header, so the two cannot drift apart.
void RegisterModemSettingsDialog() { RegisterDialogTemplate(kModemSettingsDialog); }

}  // namespace zelp
