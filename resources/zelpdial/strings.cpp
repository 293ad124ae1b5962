// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/strings.h"

#include <array>

#include "platform/stringtable.h"

namespace zelp {
namespace {

// Supplies the dialer's general texts by number and registers them as one table. The numbers
// repeat those of DialerString by hand, so both must change together. Hot-key names depend on
// position: F1 is 528, 16 places after "None" at 512, and dropping or moving one would pair later
// names with the wrong keys. Placeholders are a contract with callers: 9300 and 9301 take an
// integer (%d), other counts arrive as text (%s), and 9800 needs the command twice. Some entries
// are fragments: 11301 fills the first %s of 9901. Adjacent literals join without a gap, so the
// space ending a piece is needed.
constexpr std::array kDialerStrings = {
    StringResource{256, "ZELP Dialer"},
    StringResource{257, "ZELPDIAL.INI"},
    StringResource{258, "Version 3.01"},
    StringResource{259, "Copyright \xC2\xA9 1994 ZELP Software. Licence: GPL-3.0-or-later"},
    StringResource{260, "LastNumber"},
    StringResource{268, "DialHotkey"},
    StringResource{269, "ZELPDIAL.CSV"},
    StringResource{270, "DIALER.DPN"},
    StringResource{271, "Are you sure you want to delete this item?"},
    StringResource{272, "LastName"},
    StringResource{273, "FreeResources"},
    StringResource{274, "The phone list could not be saved to %s."},
    StringResource{290, "Help cannot be shown: the help viewer (zelphelp) is neither beside the "
                        "dialer nor on the PATH."},
    StringResource{291, "Help cannot be shown: the help viewer %s could not be started."},
    // Hot-key names, in the order of their virtual-key codes in the Preferences dialog.
    StringResource{512, "None"},
    StringResource{513, "Backspace"},
    StringResource{514, "Caps Lock"},
    StringResource{515, "Down"},
    StringResource{516, "End"},
    StringResource{517, "Enter"},
    StringResource{518, "Home"},
    StringResource{519, "Insert"},
    StringResource{520, "Left"},
    StringResource{521, "Num Lock"},
    StringResource{522, "Page Down"},
    StringResource{523, "Page Up"},
    StringResource{524, "Right"},
    StringResource{525, "Space"},
    StringResource{526, "Tab"},
    StringResource{527, "Up"},
    StringResource{528, "F1"},
    StringResource{529, "F2"},
    StringResource{530, "F3"},
    StringResource{531, "F4"},
    StringResource{532, "F5"},
    StringResource{533, "F6"},
    StringResource{534, "F7"},
    StringResource{535, "F8"},
    StringResource{536, "F9"},
    StringResource{537, "F10"},
    StringResource{538, "F11"},
    StringResource{539, "F12"},
    StringResource{540, "F13"},
    StringResource{541, "F14"},
    StringResource{542, "F15"},
    StringResource{543, "F16"},
    StringResource{544, "F17"},
    StringResource{545, "F18"},
    StringResource{546, "F19"},
    StringResource{547, "F20"},
    StringResource{548, "F21"},
    StringResource{549, "F22"},
    StringResource{550, "F23"},
    StringResource{551, "F24"},
    StringResource{552, " "},
    StringResource{7059, "ZELPPHO.COD"},
    StringResource{9000, "The settings could not be saved to %s."},
    StringResource{9001, "A hot key needs Ctrl or Alt (a function key may have Shift instead): a "
                         "key alone would open the Dial dialog whenever it is typed in any "
                         "program."},
    StringResource{9002, "The Dialing Timeout must be a number of seconds (0: no time-out)."},
    StringResource{9030, "--dial needs the number to dial."},
    StringResource{9032, "The running ZELP Dialer did not take the number %s:\n\n%s"},
    StringResource{9300, "A name can have at most %d characters; this one is longer. The "
                         "characters past that are selected."},
    StringResource{9301, "A number can have at most %d characters; this one is longer. The "
                         "characters past that are selected."},
    StringResource{9500, "ZELP Dialer cannot start: there is no display to show it on (DISPLAY is "
                         "not set)."},
    StringResource{9501, "ZELP Dialer cannot start: the display %s cannot be opened."},
    StringResource{9502, "It was started by the session bus, which passes its own environment on: "
                         "run \"dbus-update-activation-environment DISPLAY XAUTHORITY\" in your "
                         "desktop session, then try again."},
    StringResource{9800, "On Wayland no program may take a key for itself. To dial the text "
                         "selected in any program, bind a key (Ctrl+Alt+D, say) to the command\n"
                         "%s\n"
                         "in the desktop's keyboard shortcuts. GNOME: Settings, Keyboard, "
                         "Keyboard Shortcuts, Custom Shortcuts. KDE Plasma: System Settings, "
                         "Shortcuts, Add New, Command or Script. sway: the line "
                         "\"bindsym Ctrl+Alt+d exec %s\" in ~/.config/sway/config."},
    StringResource{9801, "This desktop lets no program take a system-wide key, so the dial hot key "
                         "does nothing here. Bind a key to the command\n%s\nin the desktop's "
                         "keyboard shortcut settings instead."},
    StringResource{9802, "The desktop bound \"Dial the selection\" to %s (it may differ from the "
                         "key above). Change it in the desktop's shortcut settings."},
    StringResource{9803, "The desktop took the shortcut \"Dial the selection\" but bound no key "
                         "to it: give it one in the desktop's shortcut settings (KDE Plasma: "
                         "System Settings, Shortcuts, ZELP Dialer)."},
    StringResource{9900, "%s cannot be imported: %s."},
    StringResource{9901, "From %s: %s numbers to add to the phone list; %s are in it already."},
    StringResource{9902, "From %s: nothing to add; every number is in the phone list already."},
    StringResource{9903, "The phone list cannot be exported to %s: %s."},
    StringResource{9904, "Exported %s entries to %s."},
    StringResource{9905, "Added %s entries to the phone list; %s numbers were in it already."},
    StringResource{9906, "%s needs the file to read or write."},
    StringResource{11300, "Reading the desktop's address book..."},
    StringResource{11301, "the desktop's address book"},
    StringResource{11302, "The desktop's address book is read through the package %s, which is "
                          "not installed. Install it (with %s, the address book service) and "
                          "choose this again."},
    StringResource{11303, "The desktop's address book cannot be read: its plugin could not be "
                          "loaded (%s). Reinstall the package %s."},
    StringResource{11304, "No address book service runs on this desktop, and none can be "
                          "started: install the package %s (the address book of GNOME and "
                          "others), or start the desktop's own.\n\n(%s)"},
    StringResource{11305, "The desktop's address book cannot be read: %s."},
    StringResource{11306, "Not read: %s."},
    StringResource{11400, "%s could not be handed to the ZELP Dialer that runs: %s."},
    StringResource{11401, "%s: %s values break the vCard rules (an invalid escape, say) and were "
                          "read as they are written."},
    StringResource{11520, "The dial hot key in %s has no Ctrl or Alt, so it is not used: a key "
                          "alone would open the Dial dialog whenever it is typed in any program. "
                          "Choose another in Preferences."},
    StringResource{11402, "%s numbers longer than %s characters were left out."},
};

}  // namespace

void RegisterDialerStrings() { RegisterStringTable(kDialerStrings); }

}  // namespace zelp
