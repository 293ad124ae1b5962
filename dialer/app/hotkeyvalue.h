// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dial hot key's value as "DialHotkey" stores it: bits 0-15 the virtual-key code, 16 Ctrl,
// 17 Shift, 18 Alt, and bit 28 set in every non-zero value the Preferences dialog saves; 0 means
// no hot key. The key names come from the string table (512 onwards) and pair by position with
// the fixed code column below, so the table and the strings must keep the same order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialer/core/hotkeyregistry.h"

namespace zelp {

constexpr uint32_t kHotKeyCodeMask = 0xFFFF;
constexpr uint32_t kHotKeySavedBit = 1u << 28;
constexpr uint32_t kDefaultDialHotkeyValue = 0x10050044;  // Ctrl+Alt+D

// The code of the key named at each position of the names list: "None", "Backspace", ...,
// "Up", then "F1" to "F24".
constexpr std::array<uint16_t, 40> kHotKeyCodes = {
    0,   8,   20,  40,  35,  13,  36,  45,  37,  144, 34,  33,  39,  32,
    9,   38,  112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,
    124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135,
};

// Strings 512 onwards up to the first empty one or string 552, whichever comes first (at most
// as many names as the code column holds).
std::vector<std::string> LoadHotKeyNames();

// What the Preferences dialog shows for a stored value.
struct HotKeyDisplay {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  int selected = -1;                 // position in the names list, -1 for none
  std::optional<uint16_t> typedKey;  // a code the list does not name, shown as its character
};
HotKeyDisplay DisplayHotKeyValue(uint32_t value);

// What the user chose. typed: the one character in the combo's edit field, if it holds exactly
// one (as a Unicode code point); selected: the chosen list position or -1.
struct HotKeyChoice {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  std::optional<char32_t> typed;
  int selected = -1;
};
// The value to save. A typed character is upper-cased (Latin-1) and its code is the key; a
// character outside Latin-1 or a control character names no key. A key of 0 gives 0 whatever
// the boxes say.
uint32_t BuildHotKeyValue(const HotKeyChoice& choice);

// True for a value that would take a key from the user's typing in every program: a key without
// Ctrl or Alt, except a function key (F1 to F24) with Shift, which types nothing. 0 (no hot key)
// takes nothing.
bool TakesTypingKey(uint32_t value);

}  // namespace zelp
