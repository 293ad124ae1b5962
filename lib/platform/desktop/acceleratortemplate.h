// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Accelerator tables as C++ data (virtual key or character + Ctrl/Alt/Shift -> command id) and
// their installation on a window as shortcuts. A key whose command is a grayed or disabled item
// of the window's menu bar does nothing, as the platform's accelerator translation does.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class QKeySequence;
class QMenuBar;
class QShortcut;
class QWidget;

namespace zelp {

// Entry flags, with the platform's values. Without FVIRTKEY, key is a character code.
constexpr uint8_t FVIRTKEY = 0x01;
constexpr uint8_t FNOINVERT = 0x02;
constexpr uint8_t FSHIFT = 0x04;
constexpr uint8_t FCONTROL = 0x08;
constexpr uint8_t FALT = 0x10;

// Virtual keys the tables use beyond '0'-'9' and 'A'-'Z' (whose codes are their characters).
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;
constexpr uint16_t VK_NEXT = 0x22;
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_NUMPAD0 = 0x60;  // to VK_NUMPAD9 = 0x69
constexpr uint16_t VK_MULTIPLY = 0x6A;
constexpr uint16_t VK_ADD = 0x6B;
constexpr uint16_t VK_SUBTRACT = 0x6D;
constexpr uint16_t VK_DECIMAL = 0x6E;
constexpr uint16_t VK_DIVIDE = 0x6F;
constexpr uint16_t VK_F1 = 0x70;  // to VK_F24 = 0x87

struct AcceleratorEntry {
  uint16_t key;
  uint16_t command;
  uint8_t flags;  // F*
};

struct AcceleratorTemplate {
  uint16_t number;
  std::span<const AcceleratorEntry> entries;
};

// A later table with the same number replaces the earlier one; tables must be static data.
void RegisterAcceleratorTemplate(const AcceleratorTemplate& table);
const AcceleratorTemplate* FindAcceleratorTemplate(unsigned number);

// The key sequence of an entry; empty for a key this desktop has no equivalent of.
QKeySequence AcceleratorKeySequence(const AcceleratorEntry& entry);

// Installs one window shortcut per entry on window (active while the window is). menu may be
// nullptr; otherwise a command it shows grayed or disabled is not delivered.
std::vector<QShortcut*> InstallAccelerators(const AcceleratorTemplate& table, QWidget* window,
                                            std::function<void(unsigned command)> onCommand,
                                            QMenuBar* menu = nullptr);

}  // namespace zelp
