// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/menus.h"

#include <array>

#include "platform/desktop/acceleratortemplate.h"
#include "platform/desktop/menutemplate.h"

namespace zelp {
namespace {

// Builds the main window's menu bar and accelerator table from constant arrays and registers both.
// The three popup arrays come first because kMenuBar refers to them, and kMenu then joins the bar
// to its number. A chosen item or a pressed accelerator yields a command id from menus.h; popups
// and separators have id 0, as they send no command.
constexpr std::array kFileMenu = {
    MenuItemTemplate{"&Edit List...", IDM_EDITLIST, 0, {}},
    MenuItemTemplate{"&Find Name...\tCtrl+F", IDM_FINDNAME, 0, {}},
    MenuItemTemplate{"Im&port Names...", IDM_IMPORTNAMES, 0, {}},
    MenuItemTemplate{"Import from &Address Book...", IDM_IMPORTADDRESSBOOK, 0, {}},
    MenuItemTemplate{"Expor&t Names...", IDM_EXPORTNAMES, 0, {}},
    MenuItemTemplate{"", 0, MF_SEPARATOR, {}},
    MenuItemTemplate{"P&references...", IDM_PREFERENCES, 0, {}},
    MenuItemTemplate{"&Modem Settings...", IDM_MODEMSETTINGS, 0, {}},
    MenuItemTemplate{"L&ine...", IDM_LINE, 0, {}},
    MenuItemTemplate{"", 0, MF_SEPARATOR, {}},
    MenuItemTemplate{"E&xit ZELP Dialer", IDM_EXIT, 0, {}},
};

// The text after "\t" is only shown at the right of the item and binds no key. Neither Enter nor
// Alt+C is in kAccelerators; Alt+C is the mnemonic of the dial form's "&Clear" button.
constexpr std::array kDialMenu = {
    MenuItemTemplate{"&Dial Number...\tEnter", IDM_DIAL, 0, {}},
    MenuItemTemplate{"&Clear Number\tAlt+C", IDM_CLEAR, 0, {}},
    MenuItemTemplate{"", 0, MF_SEPARATOR, {}},
    MenuItemTemplate{"&Area Codes...", IDM_AREACODES, 0, {}},
    MenuItemTemplate{"&Country Codes...", IDM_COUNTRYCODES, 0, {}},
    MenuItemTemplate{"", 0, MF_SEPARATOR, {}},
    MenuItemTemplate{"Call &Log...", IDM_CALLLOG, 0, {}},
};

constexpr std::array kHelpMenu = {
    MenuItemTemplate{"&Contents\tF1", IDM_HELPCONTENTS, 0, {}},
    MenuItemTemplate{"&Trouble Shooting", IDM_TROUBLESHOOTING, 0, {}},
    MenuItemTemplate{"&Search for Help on...", IDM_HELPSEARCH, 0, {}},
    MenuItemTemplate{"&How to Use Help", IDM_HELPONHELP, 0, {}},
    MenuItemTemplate{"", 0, MF_SEPARATOR, {}},
    MenuItemTemplate{"&About ZELP Dialer...", IDM_ABOUT, 0, {}},
    MenuItemTemplate{"&ZELP Software Products", IDM_PRODUCTS, 0, {}},
};

constexpr std::array kMenuBar = {
    MenuItemTemplate{"&File", 0, MF_POPUP, kFileMenu},
    MenuItemTemplate{"&Dial", 0, MF_POPUP, kDialMenu},
    MenuItemTemplate{"&Help", 0, MF_POPUP, kHelpMenu},
};

constexpr MenuTemplate kMenu{kMainMenu, kMenuBar};

// FVIRTKEY makes 'F' a key code instead of a character, so Ctrl+F works whatever the state of Caps
// Lock. A changed key here also needs a new "\tCtrl+F" text in kFileMenu.
constexpr std::array kAccelerators = {
    AcceleratorEntry{VK_F1, IDM_HELP, FVIRTKEY},
    AcceleratorEntry{'F', IDM_FINDNAME, FVIRTKEY | FCONTROL},
};

constexpr AcceleratorTemplate kAcceleratorTable{kMainAccelerators, kAccelerators};

}  // namespace

void RegisterDialerMenus() {
  RegisterMenuTemplate(kMenu);
  RegisterAcceleratorTemplate(kAcceleratorTable);
}

}  // namespace zelp
