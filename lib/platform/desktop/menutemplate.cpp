// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/menutemplate.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <vector>

#include "platform/desktop/uitext.h"

namespace zelp {
namespace {

// Turns static menu tables into a QMenuBar with nested pop-ups, and later finds, enables or checks
// an entry by its command number. AddItems and AddPopup call each other once per menu level, while
// AddCommand makes the entries that can be chosen. The property named here ties the two halves
// together: AddCommand writes it and FindIn reads it back.
constexpr const char* kCommandProperty = "zelpCommand";

std::vector<const MenuTemplate*>& Registry() {
  static std::vector<const MenuTemplate*> registry;
  return registry;
}

void AddItems(QWidget* menu, std::span<const MenuItemTemplate> items,
              const CommandHandler& onCommand);

// Either gray flag disables the entry. Items without MF_CHECKED start out not checkable;
// CheckMenuCommand changes that when needed.
QAction* AddCommand(QWidget* menu, const MenuItemTemplate& item, const CommandHandler& onCommand) {
  auto* action = new QAction(TextToQString(item.text), menu);
  action->setObjectName(QString::number(item.command));
  action->setProperty(kCommandProperty, static_cast<unsigned>(item.command));
  action->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
  action->setCheckable((item.flags & MF_CHECKED) != 0);
  action->setChecked((item.flags & MF_CHECKED) != 0);
  unsigned command = item.command;
  // Qt has flipped a checkable action before triggered arrives, so flipping it back lets the
  // handler see the state from before the click. The closure holds its own copy of the handler.
  QObject::connect(action, &QAction::triggered, menu, [action, command, onCommand] {
    // The check mark is the program's to set, not a toggle on each click.
    if (action->isCheckable()) action->setChecked(!action->isChecked());
    if (onCommand) onCommand(command);
  });
  menu->addAction(action);
  return action;
}

void AddPopup(QWidget* menu, const MenuItemTemplate& item, const CommandHandler& onCommand) {
  auto* popup = new QMenu(TextToQString(item.text), menu);
  // Disabling the QMenu disables its menuAction too, which is the entry the user sees.
  popup->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
  AddItems(popup, item.popup, onCommand);
  menu->addAction(popup->menuAction());
}

void AddItems(QWidget* menu, std::span<const MenuItemTemplate> items,
              const CommandHandler& onCommand) {
  for (const MenuItemTemplate& item : items) {
    if (item.flags & MF_POPUP) {
      AddPopup(menu, item, onCommand);
    } else if (item.flags & MF_SEPARATOR) {
      // A separator directly in the menu bar is skipped, as the cast gives null there.
      if (auto* popup = qobject_cast<QMenu*>(menu)) popup->addSeparator();
    } else {
      AddCommand(menu, item, onCommand);
    }
  }
}

// Searches depth first and returns the first match. Entries that open a pop-up are searched, not
// compared.
QAction* FindIn(QWidget* menu, unsigned command) {
  for (QAction* action : menu->actions()) {
    if (QMenu* sub = action->menu()) {
      if (QAction* found = FindIn(sub, command)) return found;
    } else if (action->property(kCommandProperty).isValid() &&
               action->property(kCommandProperty).toUInt() == command) {
      return action;
    }
  }
  return nullptr;
}

}  // namespace

void RegisterMenuTemplate(const MenuTemplate& menu) {
  auto& registry = Registry();
  std::erase_if(registry, [&](const MenuTemplate* m) { return m->number == menu.number; });
  // Stores the address, not a copy; the erase above keeps one entry per number.
  registry.push_back(&menu);
}

const MenuTemplate* FindMenuTemplate(unsigned number) {
  for (const MenuTemplate* m : Registry())
    if (m->number == number) return m;
  return nullptr;
}

QMenuBar* BuildMenuBar(const MenuTemplate& menu, QWidget* parent, CommandHandler onCommand) {
  auto* bar = new QMenuBar(parent);
  bar->setNativeMenuBar(false);  // the menu belongs to the window, as the program shows it
  AddItems(bar, menu.items, onCommand);
  return bar;
}

QAction* FindMenuCommand(QMenuBar* bar, unsigned command) {
  // A null bar counts as having no such command, so the two functions below return false for it.
  return bar ? FindIn(bar, command) : nullptr;
}

bool EnableMenuCommand(QMenuBar* bar, unsigned command, bool enabled) {
  QAction* action = FindMenuCommand(bar, command);
  if (action) action->setEnabled(enabled);
  return action != nullptr;
}

bool CheckMenuCommand(QMenuBar* bar, unsigned command, bool checked) {
  QAction* action = FindMenuCommand(bar, command);
  if (action) {
    // Must be checkable to show a mark; the click handler tests this at click time, so it also
    // covers items made checkable here.
    action->setCheckable(true);
    action->setChecked(checked);
  }
  return action != nullptr;
}

}  // namespace zelp
