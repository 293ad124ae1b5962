// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/hotkeyvalue.h"

#include "platform/stringtable.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// AnsiUpper over Latin-1: a-z and the accented small letters except the division sign; y with
// diaeresis has no capital inside Latin-1 and stays as it is.
char32_t LatinUpper(char32_t ch) {
  if (ch >= U'a' && ch <= U'z') return ch - 32;
  // Both ranges lie 32 above their capitals: 0xE9 becomes 0xC9. Without the exception 0xF7, the
  // division sign, would turn into 0xD7, the multiplication sign.
  if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return ch - 32;
  return ch;
}

// A typed character wins over the list position, even when it names no key. 0 means no key, which
// is also the code at position 0.
uint32_t KeyCodeOf(const HotKeyChoice& choice) {
  if (choice.typed) {
    // Upper-cased before the range test, since letter keys are coded by their capitals: a small p
    // is 112, the code of F1, while P is 80.
    char32_t ch = LatinUpper(*choice.typed);
    if (ch < 0x20 || ch == 0x7F || ch > 0xFF) return 0;
    return static_cast<uint32_t>(ch);
  }
  if (choice.selected < 0 || choice.selected >= static_cast<int>(kHotKeyCodes.size())) return 0;
  return kHotKeyCodes[static_cast<std::size_t>(choice.selected)];
}

}  // namespace

std::vector<std::string> LoadHotKeyNames() {
  std::vector<std::string> names;
  for (unsigned id = IDS_HOTKEYNAMES;
       id < IDS_HOTKEYNAMES_END && names.size() < kHotKeyCodes.size(); ++id) {
    char buffer[256];
    int length = LoadString(id, buffer, sizeof buffer);
    // Stops rather than skips: a skipped string would shift the later names against kHotKeyCodes.
    if (length <= 0) break;
    names.emplace_back(buffer, static_cast<std::size_t>(length));
  }
  return names;
}

// A stored 0 selects position 0, whose code is 0. 0x10050044 sets Ctrl and Alt; its code 0x44 is
// not in the column, so it goes to typedKey.
HotKeyDisplay DisplayHotKeyValue(uint32_t value) {
  HotKeyDisplay display;
  display.ctrl = (value & kHotKeyCtrl) != 0;
  display.shift = (value & kHotKeyShift) != 0;
  display.alt = (value & kHotKeyAlt) != 0;
  const uint16_t code = static_cast<uint16_t>(value & kHotKeyCodeMask);
  for (std::size_t i = 0; i < kHotKeyCodes.size(); ++i) {
    if (kHotKeyCodes[i] == code) {
      display.selected = static_cast<int>(i);
      return display;
    }
  }
  display.typedKey = code;
  return display;
}

// Ctrl, Alt and a typed d give 0x44 with bits 28, 16 and 18 added: 0x10050044.
uint32_t BuildHotKeyValue(const HotKeyChoice& choice) {
  const uint32_t key = KeyCodeOf(choice);
  if (key == 0) return 0;
  uint32_t value = key | kHotKeySavedBit;
  if (choice.ctrl) value |= kHotKeyCtrl;
  if (choice.shift) value |= kHotKeyShift;
  if (choice.alt) value |= kHotKeyAlt;
  return value;
}

bool TakesTypingKey(uint32_t value) {
  constexpr uint16_t kF1 = 112, kF24 = 135;
  if (value == 0 || (value & (kHotKeyCtrl | kHotKeyAlt)) != 0) return false;
  const uint32_t code = value & kHotKeyCodeMask;
  // Shift+F5 (116) gives false, F5 alone gives true.
  return !((value & kHotKeyShift) != 0 && code >= kF1 && code <= kF24);
}

}  // namespace zelp
