// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Menu resources as C++ data and their build into a QMenuBar. Item texts keep the resource form:
// "&File" mnemonics and "\t" before the accelerator text shown at the right ("&Clear Number\t
// Alt+C"); the text only shows the key, the accelerator table (acceleratortemplate.h) binds it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

class QAction;
class QMenuBar;
class QWidget;

namespace zelp {

// Item flags, with the platform's values.
constexpr uint16_t MF_GRAYED = 0x0001;
constexpr uint16_t MF_DISABLED = 0x0002;
constexpr uint16_t MF_CHECKED = 0x0008;
constexpr uint16_t MF_POPUP = 0x0010;
constexpr uint16_t MF_MENUBARBREAK = 0x0020;
constexpr uint16_t MF_MENUBREAK = 0x0040;
constexpr uint16_t MF_SEPARATOR = 0x0800;
constexpr uint16_t MF_HELP = 0x4000;

struct MenuItemTemplate {
  std::string_view text;
  uint16_t command;                         // 0 for pop-ups and separators
  uint16_t flags;                           // MF_*
  std::span<const MenuItemTemplate> popup;  // the items of an MF_POPUP entry
};

struct MenuTemplate {
  uint16_t number;
  std::span<const MenuItemTemplate> items;  // the menu bar's entries
};

// A later template with the same number replaces the earlier one; templates must be static data.
void RegisterMenuTemplate(const MenuTemplate& menu);
const MenuTemplate* FindMenuTemplate(unsigned number);

using CommandHandler = std::function<void(unsigned command)>;

// Builds the menu bar (owned by parent); choosing an item calls onCommand with its id.
// Each action carries its command as object name (decimal) and as property "zelpCommand".
QMenuBar* BuildMenuBar(const MenuTemplate& menu, QWidget* parent, CommandHandler onCommand);

// The action of a command anywhere in the bar and its pop-ups, nullptr if none.
QAction* FindMenuCommand(QMenuBar* bar, unsigned command);
// EnableMenuItem / CheckMenuItem; both return false when the bar has no such command.
bool EnableMenuCommand(QMenuBar* bar, unsigned command, bool enabled);
bool CheckMenuCommand(QMenuBar* bar, unsigned command, bool checked);

}  // namespace zelp
