// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's dialogs, in resource order (which is also the tab order).
#include "installer/resources/installerdialogs.h"

#include <array>

#include "platform/desktop/dialogtemplate.h"

namespace zelp::installer {
namespace {

// The dialogs are constant tables: each control array gives id, window class, text, style and
// rectangle, and kDialogs joins each array to a dialog name, frame style, size and font.
// RegisterInstallerDialogs hands kDialogs to the platform, which finds a dialog by its name.
// Controls take kChild to be visible from the start. The exception is IDC_PREVIOUSLY, which leaves
// out WS_VISIBLE because it lies over IDC_INSTALL_TO; code that shows one should hide the other.
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
// WS_SYSMENU gives these dialogs a close box, and DS_SETFONT goes with the 8 point "Helv" named in
// kDialogs. The notes box in both is built from separate controls whose positions depend on each
// other: in the welcome dialog the heading spans 98 to 106, across the frame's top edge at 101,
// and the black rule follows at 107. Move them together.
constexpr uint32_t kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// Without WS_SYSMENU there is no close box, and the status dialog has no button either, so the
// user cannot dismiss it while files are handled. Its text lines use SS_NOPREFIX so that an
// ampersand in a file name is shown and not taken as a shortcut mark. The bar is centred: 16 + 156
// + 16 makes the dialog's width of 188.
constexpr uint32_t kStatus = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;

// clang-format off
constexpr std::array kWelcomeControls = {
    ControlTemplate{IDC_STATIC, "STATIC",
                    "Welcome to ZELP Dialer Install. The files will be installed in the directory "
                    "displayed below.  If this directory does not exist, Install will create it.",
                    kChild | SS_LEFT, 6, 8, 193, 32},
    ControlTemplate{IDC_STATIC, "STATIC",
                    "If you are installing for the first time, enter the name of the directory "
                    "where you want to install ZELP Dialer, then choose the Continue button.",
                    kChild | SS_LEFT, 12, 112, 183, 33},
    ControlTemplate{IDC_STATIC, "STATIC",
                    "If you want to install the files in a different directory and/or drive, type "
                    "the name of the directory and/or drive below.",
                    kChild | SS_LEFT, 6, 43, 192, 31},
    ControlTemplate{IDC_STATIC, "STATIC",
                    "If the files are already installed, you can use Install to remove ZELP Dialer.  "
                    "Choose the Continue button to add or remove ZELP Dialer.",
                    kChild | SS_LEFT, 12, 147, 183, 32},
    ControlTemplate{IDC_STATIC, "STATIC", "", kChild | SS_BLACKFRAME, 7, 101, 190, 78},
    ControlTemplate{IDC_STATIC, "STATIC", "ZELP NOTES", kChild | SS_CENTER, 11, 98, 53, 8},
    ControlTemplate{IDC_STATIC, "STATIC", "", kChild | SS_BLACKRECT, 11, 107, 53, 2},
    ControlTemplate{IDC_DESTINATION, "EDIT", "", kChild | ES_UPPERCASE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 49, 78, 147, 12},
    ControlTemplate{IDOK, "BUTTON", "&Continue", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 32, 186, 55, 15},
    ControlTemplate{IDCANCEL, "BUTTON", "E&xit Install", kChild | BS_PUSHBUTTON | WS_TABSTOP, 118, 186, 55, 15},
    ControlTemplate{IDC_INSTALL_TO, "STATIC", "Install to:", kChild | SS_LEFT, 6, 79, 33, 12},
    ControlTemplate{IDC_PREVIOUSLY, "STATIC", "Previously installed to:", SS_LEFT | WS_CHILD, 6, 76, 40, 17},
};
// clang-format on

// clang-format off
constexpr std::array kInstallTypeControls = {
    ControlTemplate{IDC_STATIC, "STATIC", "Choose the ZELP Dialer installation option you wish to perform.",
                    kChild | SS_LEFT, 6, 5, 154, 27},
    ControlTemplate{IDC_STATIC, "STATIC",
                    "Remember:  If you ever need to remove ZELP Dialer from your system, simply run "
                    "this install program and choose the 'Remove ZELP Dialer' button.",
                    kChild | SS_LEFT, 14, 133, 142, 42},
    ControlTemplate{IDC_STATIC, "STATIC", "", kChild | SS_BLACKFRAME, 7, 122, 153, 57},
    ControlTemplate{IDC_STATIC, "STATIC", "ZELP NOTES", kChild | SS_CENTER, 11, 118, 53, 8},
    ControlTemplate{IDC_STATIC, "STATIC", "", kChild | SS_BLACKRECT, 11, 127, 53, 2},
    ControlTemplate{IDC_INSTALL, "BUTTON", "Install ZELP &Dialer", kChild | BS_PUSHBUTTON | WS_TABSTOP, 7, 35, 153, 20},
    ControlTemplate{IDC_REMOVE, "BUTTON", "&Remove ZELP Dialer", kChild | BS_PUSHBUTTON | WS_TABSTOP, 7, 62, 153, 20},
    ControlTemplate{IDCANCEL, "BUTTON", "E&xit Install", kChild | BS_PUSHBUTTON | WS_TABSTOP, 7, 89, 153, 20},
};
// clang-format on

// clang-format off
constexpr std::array kStatusControls = {
    ControlTemplate{IDC_STATUS_PHASE, "STATIC", "", kChild | SS_CENTER | SS_NOPREFIX, 4, 4, 180, 8},
    ControlTemplate{IDC_STATUS_FILE, "STATIC", "", kChild | SS_CENTER | SS_NOPREFIX, 4, 16, 180, 12},
    ControlTemplate{IDC_STATUS_PROGRESS, "zelpr", "", kChild, 16, 28, 156, 12},
};
// clang-format on

// clang-format off
constexpr std::array kDialogs = {
    DialogTemplate{0, kWelcomeDialog, kModal, 0, 0, 205, 209, "", 8, "Helv", kWelcomeControls},
    DialogTemplate{0, kInstallTypeDialog, kModal, 0, 0, 168, 187, "", 8, "Helv", kInstallTypeControls},
    DialogTemplate{0, kStatusDialog, kStatus, 0, 0, 188, 48, "", 8, "Helv", kStatusControls},
};
// clang-format on

}  // namespace

// Call this before a dialog is built by name. The tables have static storage, so they stay valid
// for the whole run.
void RegisterInstallerDialogs() { RegisterDialogTemplates(kDialogs); }

}  // namespace zelp::installer
