// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/acceleratortemplate.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcut>
#include <algorithm>

#include "platform/desktop/menutemplate.h"

namespace zelp {
namespace {

// Keeps accelerator tables by number and turns their entries into Qt shortcuts on a window. The
// registry stores pointers to the callers' tables and is created on first use, so tables can be
// registered during static initialisation in whatever order that runs. Installing a table converts
// each entry to a key sequence, then ties its shortcut to a callback that receives the command id.
std::vector<const AcceleratorTemplate*>& Registry() {
  static std::vector<const AcceleratorTemplate*> registry;
  return registry;
}

struct VirtualKeyName {
  uint16_t vk;
  Qt::Key key;
};

constexpr VirtualKeyName kVirtualKeys[] = {
    {VK_BACK, Qt::Key_Backspace},    {VK_TAB, Qt::Key_Tab},       {VK_RETURN, Qt::Key_Return},
    {VK_ESCAPE, Qt::Key_Escape},     {VK_SPACE, Qt::Key_Space},   {VK_PRIOR, Qt::Key_PageUp},
    {VK_NEXT, Qt::Key_PageDown},     {VK_END, Qt::Key_End},       {VK_HOME, Qt::Key_Home},
    {VK_LEFT, Qt::Key_Left},         {VK_UP, Qt::Key_Up},         {VK_RIGHT, Qt::Key_Right},
    {VK_DOWN, Qt::Key_Down},         {VK_INSERT, Qt::Key_Insert}, {VK_DELETE, Qt::Key_Delete},
    {VK_MULTIPLY, Qt::Key_Asterisk}, {VK_ADD, Qt::Key_Plus},      {VK_SUBTRACT, Qt::Key_Minus},
    {VK_DECIMAL, Qt::Key_Period},    {VK_DIVIDE, Qt::Key_Slash},
};

// Qt key of a virtual key; Qt::Key_unknown when there is none.
int VirtualKeyToQt(uint16_t vk, bool& keypad) {
  keypad = false;
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;  // same codes in Qt
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
    keypad = true;
    return Qt::Key_0 + (vk - VK_NUMPAD0);
  }
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
  for (const VirtualKeyName& name : kVirtualKeys)
    if (name.vk == vk) {
      // The operator keys from VK_MULTIPLY to VK_DIVIDE sit on the keypad; the table's other keys
      // do not.
      keypad = vk >= VK_MULTIPLY && vk <= VK_DIVIDE;
      return name.key;
    }
  return Qt::Key_unknown;
}

// A character entry: "^C" style control characters and plain printable characters.
QKeySequence CharacterKeySequence(uint16_t ch) {
  // Codes 1 to 26 stand for Ctrl+A to Ctrl+Z: 3 becomes Key_A + 2, which is Ctrl+C.
  if (ch >= 1 && ch <= 26) return QKeySequence(Qt::CTRL | (Qt::Key_A + ch - 1));
  // The remaining control codes (0, 27 to 31 and 127) give an empty sequence, which installation
  // skips.
  if (ch < 0x20 || ch == 0x7F) return {};
  return QKeySequence(QString(QChar(ch)));
}

}  // namespace

void RegisterAcceleratorTemplate(const AcceleratorTemplate& table) {
  auto& registry = Registry();
  // Removing the old entry first keeps one table per number, so the lookup's first match is the
  // latest.
  std::erase_if(registry, [&](const AcceleratorTemplate* t) { return t->number == table.number; });
  registry.push_back(&table);
}

const AcceleratorTemplate* FindAcceleratorTemplate(unsigned number) {
  for (const AcceleratorTemplate* t : Registry())
    if (t->number == number) return t;
  return nullptr;
}

QKeySequence AcceleratorKeySequence(const AcceleratorEntry& entry) {
  if (!(entry.flags & FVIRTKEY)) return CharacterKeySequence(entry.key);
  bool keypad = false;
  int key = VirtualKeyToQt(entry.key, keypad);
  if (key == Qt::Key_unknown) return {};
  int modifiers = 0;
  if (entry.flags & FSHIFT) modifiers |= Qt::SHIFT;
  if (entry.flags & FCONTROL) modifiers |= Qt::CTRL;
  if (entry.flags & FALT) modifiers |= Qt::ALT;
  // Sets keypad keys apart from their main-keyboard twins: VK_NUMPAD5 with FCONTROL becomes
  // Ctrl+Keypad+5, not Ctrl+5.
  if (keypad) modifiers |= Qt::KeypadModifier;
  return QKeySequence(modifiers | key);
}

std::vector<QShortcut*> InstallAccelerators(const AcceleratorTemplate& table, QWidget* window,
                                            std::function<void(unsigned)> onCommand,
                                            QMenuBar* menu) {
  std::vector<QShortcut*> shortcuts;
  for (const AcceleratorEntry& entry : table.entries) {
    QKeySequence keys = AcceleratorKeySequence(entry);
    // Entries without a key sequence are left out, so the result can be shorter than the table and
    // its indexes need not match.
    if (keys.isEmpty()) continue;
    // The window is the parent and deletes the shortcut; the returned pointers must not be used
    // after it is gone.
    auto* shortcut = new QShortcut(keys, window);
    shortcut->setContext(Qt::WindowShortcut);
    unsigned command = entry.command;
    QObject::connect(shortcut, &QShortcut::activated, window, [command, onCommand, menu] {
      // Looked up at each key press, so the item's present state decides. A command with no menu
      // item is still delivered, and menu must live as long as the shortcut can fire.
      QAction* item = FindMenuCommand(menu, command);
      if (item && !item->isEnabled()) return;
      if (onCommand) onCommand(command);
    });
    shortcuts.push_back(shortcut);
  }
  return shortcuts;
}

}  // namespace zelp
