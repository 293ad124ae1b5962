// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/calllogdialog.h"

#include <array>

#include "platform/desktop/dialogtemplate.h"
#include "platform/stringtable.h"

namespace zelp {
namespace {

constexpr uint32_t kLogChild = WS_CHILD | WS_VISIBLE;

// The calls on the left, newest first; the buttons down the right as in the names editor; the
// watch switch under the list.
// clang-format off
constexpr std::array kCallLogControls = {
    ControlTemplate{IDC_CALLLIST, "LISTBOX", "",
                    kLogChild | LBS_NOTIFY | LBS_USETABSTOPS | WS_BORDER | WS_VSCROLL | WS_TABSTOP,
                    6, 6, 250, 118},
    ControlTemplate{IDC_CALLWATCH, "BUTTON", "&Watch for incoming calls",
                    kLogChild | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 6, 128, 120, 10},
    ControlTemplate{IDC_CALLBACK, "BUTTON", "&Call Back",
                    kLogChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 262, 6, 56, 14},
    ControlTemplate{IDC_CALLADD, "BUTTON", "&Add to List", kLogChild | BS_PUSHBUTTON | WS_TABSTOP,
                    262, 24, 56, 14},
    ControlTemplate{IDC_CALLCLEAR, "BUTTON", "C&lear Log", kLogChild | BS_PUSHBUTTON | WS_TABSTOP,
                    262, 52, 56, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Close", kLogChild | BS_PUSHBUTTON | WS_TABSTOP, 262, 88,
                    56, 14},
    ControlTemplate{ID_HELP, "BUTTON", "&Help", kLogChild | BS_PUSHBUTTON | WS_TABSTOP, 262, 110,
                    56, 14},
};
// clang-format on

constexpr DialogTemplate kCallLogDialog{
    0,
    kCallLogDialogName,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0,
    324,
    144,
    "Call Log",
    8,
    "Helv",
    kCallLogControls};

constexpr std::array kCallLogStrings = {
    StringResource{IDS_CALLCLEARQUESTION, "Clear the call log? Every call in it will be lost."},
    StringResource{IDS_CALLINCOMING, "Incoming call"},
    StringResource{IDS_CALLBACKACTION, "Call back"},
    StringResource{IDS_CALLIN, "in"},
    StringResource{IDS_CALLOUT, "out"},
    StringResource{
        IDS_CALLLOGWRITEFAILED,
        "The call log %s could not be written; check the disk and the program directory."},
    StringResource{IDS_CALLUNKNOWN, "Unknown caller"},
    StringResource{IDS_CALLBACKWAITING, "Calling back once the ringing stops."},
    StringResource{IDS_SIPANSWERACTION, "Answer"},
    StringResource{IDS_SIPREJECTACTION, "Reject"},
    StringResource{IDS_SIPHANGUPACTION, "Hang up"},
    StringResource{IDS_SIPTALKING, "Answered: talk through the computer's headset."},
};

}  // namespace

// Both tables have static storage and outlive this call, so they stay valid for the whole run of
// the program.
void RegisterCallLogDialog() {
  RegisterDialogTemplate(kCallLogDialog);
  RegisterStringTable(kCallLogStrings);
}

}  // namespace zelp
