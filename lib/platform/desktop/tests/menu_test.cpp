// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <vector>

#include "platform/desktop/acceleratortemplate.h"
#include "platform/desktop/menutemplate.h"

namespace zelp {
namespace {

// Builds real Qt menus and shortcuts from constant templates and checks the commands they deliver.
// A menu template holds popups whose items carry a text, a command number and flags; an
// accelerator table ties keys to command numbers. Both hand the chosen number to a callback, and
// the tests collect these numbers in a vector to compare their order. The accelerators are also
// given the menu bar, because the key of a command whose item is grayed must stay silent.
constexpr std::array kDialMenu = {
    MenuItemTemplate{"&Dial Number...\tEnter", 104, 0, {}},
    MenuItemTemplate{"&Clear Number\tAlt+C", 105, 0, {}},
    MenuItemTemplate{"", 0, MF_SEPARATOR, {}},
    MenuItemTemplate{"&Area Codes...", 107, MF_GRAYED, {}},
    MenuItemTemplate{"&Country Codes...", 108, MF_CHECKED, {}},
};
constexpr std::array kHelpMenu = {
    MenuItemTemplate{"&Contents\tF1", 109, 0, {}},
};
constexpr std::array kBar = {
    MenuItemTemplate{"&Dial", 0, MF_POPUP, kDialMenu},
    MenuItemTemplate{"&Help", 0, MF_POPUP, kHelpMenu},
};
// The menu and the accelerator table share the number 256 but are kept apart, each being found
// through its own registry function.
constexpr MenuTemplate kMenu{256, kBar};

constexpr std::array kKeys = {
    AcceleratorEntry{VK_F1, 57669, FVIRTKEY}, AcceleratorEntry{'C', 105, FVIRTKEY | FALT},
    AcceleratorEntry{VK_F1 + 1, 107, FVIRTKEY},  // its menu item is grayed
};
constexpr AcceleratorTemplate kAccelerators{256, kKeys};

TEST(MenuTemplate, PopupsAndItemsKeepTheirTextsAndOrder) {
  QMainWindow window;
  QMenuBar* bar = BuildMenuBar(kMenu, &window, {});
  ASSERT_EQ(bar->actions().size(), 2);
  EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("&Dial"));
  QMenu* dial = bar->actions()[0]->menu();
  ASSERT_NE(dial, nullptr);
  // The separator counts as an action too: four commands and one separator make five.
  ASSERT_EQ(dial->actions().size(), 5);
  EXPECT_EQ(dial->actions()[1]->text(), QStringLiteral("&Clear Number\tAlt+C"));
  EXPECT_TRUE(dial->actions()[2]->isSeparator());
  EXPECT_TRUE(dial->actions()[1]->shortcut().isEmpty());  // the accelerator table binds keys
}

TEST(MenuTemplate, ChoosingAnItemDeliversItsCommand) {
  QMainWindow window;
  std::vector<unsigned> commands;
  QMenuBar* bar = BuildMenuBar(kMenu, &window, [&](unsigned c) { commands.push_back(c); });
  FindMenuCommand(bar, 105)->trigger();
  FindMenuCommand(bar, 109)->trigger();
  EXPECT_EQ(commands, (std::vector<unsigned>{105, 109}));
  // The object name is the command number in decimal, so an item can be found by name as well.
  EXPECT_EQ(FindMenuCommand(bar, 105)->objectName(), QStringLiteral("105"));
  EXPECT_EQ(FindMenuCommand(bar, 999), nullptr);
}

TEST(MenuTemplate, GrayedAndCheckedFlagsAndTheirChanges) {
  QMainWindow window;
  QMenuBar* bar = BuildMenuBar(kMenu, &window, {});
  EXPECT_FALSE(FindMenuCommand(bar, 107)->isEnabled());
  EXPECT_TRUE(FindMenuCommand(bar, 108)->isChecked());
  EXPECT_FALSE(FindMenuCommand(bar, 104)->isChecked());
  EXPECT_TRUE(EnableMenuCommand(bar, 107, true));
  EXPECT_TRUE(FindMenuCommand(bar, 107)->isEnabled());
  EXPECT_TRUE(CheckMenuCommand(bar, 104, true));
  EXPECT_TRUE(FindMenuCommand(bar, 104)->isChecked());
  // No item has the number 4711, so the call changes nothing and reports false.
  EXPECT_FALSE(EnableMenuCommand(bar, 4711, true));
}

// Qt flips the mark of a checkable action when it is triggered. Item 108 starts checked, so a
// plain flip would leave it unchecked; the mark has to stay until CheckMenuCommand changes it.
TEST(MenuTemplate, ClickingACheckedItemLeavesTheMarkToTheProgram) {
  QMainWindow window;
  QMenuBar* bar = BuildMenuBar(kMenu, &window, {});
  FindMenuCommand(bar, 108)->trigger();
  EXPECT_TRUE(FindMenuCommand(bar, 108)->isChecked());
}

// The registry gives back the address it was given, not a copy, so a registered template must live
// as long as it can be looked up. The constants above last for the whole program.
TEST(MenuTemplate, RegistryFindsByNumber) {
  RegisterMenuTemplate(kMenu);
  RegisterAcceleratorTemplate(kAccelerators);
  EXPECT_EQ(FindMenuTemplate(256), &kMenu);
  EXPECT_EQ(FindMenuTemplate(257), nullptr);
  EXPECT_EQ(FindAcceleratorTemplate(256), &kAccelerators);
  EXPECT_EQ(FindAcceleratorTemplate(1), nullptr);
}

struct KeyCase {
  AcceleratorEntry entry;
  QKeySequence expected;
};

// With FVIRTKEY the key is a virtual key code, and VK_F1 + 11 gives F12. Without it the key is a
// character: 3 is a control character, and 3 + 64 = 67 is 'C', hence Ctrl+C. A code without a Qt
// counterpart gives an empty sequence. The command number 1 is the same throughout and does not
// affect the result.
TEST(Accelerators, EntriesBecomeKeySequences) {
  const KeyCase cases[] = {
      {{VK_F1, 1, FVIRTKEY}, QKeySequence(Qt::Key_F1)},
      {{'C', 1, FVIRTKEY | FALT}, QKeySequence(Qt::ALT | Qt::Key_C)},
      {{VK_DELETE, 1, FVIRTKEY | FSHIFT}, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
      {{VK_INSERT, 1, FVIRTKEY | FCONTROL}, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
      {{VK_RETURN, 1, FVIRTKEY}, QKeySequence(Qt::Key_Return)},
      {{VK_F1 + 11, 1, FVIRTKEY}, QKeySequence(Qt::Key_F12)},
      {{VK_NUMPAD0 + 5, 1, FVIRTKEY}, QKeySequence(Qt::KeypadModifier | Qt::Key_5)},
      {{3, 1, 0}, QKeySequence(Qt::CTRL | Qt::Key_C)},  // "^C"
      {{'a', 1, 0}, QKeySequence(QStringLiteral("a"))},
      {{0xE8, 1, FVIRTKEY}, QKeySequence()},  // no such key here
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(AcceleratorKeySequence(c.entry), c.expected)
        << c.entry.key << " flags " << int(c.entry.flags);
}

// Holds a shown, active window with both the menu and the accelerators installed. They share one
// callback, so commands records what arrives by either way.
class AcceleratorWindow : public ::testing::Test {
 protected:
  QMainWindow window;
  std::vector<unsigned> commands;
  QMenuBar* bar = nullptr;

  // The bar is built first, since InstallAccelerators takes it as an argument. The window must be
  // active before keys are sent, because Qt gives shortcuts to the active window; if it does not
  // become active, the ASSERT keeps the test body from running.
  void SetUp() override {
    auto deliver = [this](unsigned c) { commands.push_back(c); };
    bar = BuildMenuBar(kMenu, &window, deliver);
    window.setMenuBar(bar);
    InstallAccelerators(kAccelerators, &window, deliver, bar);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
};

TEST_F(AcceleratorWindow, KeysDeliverTheirCommandsToTheWindow) {
  QTest::keyClick(&window, Qt::Key_F1);
  QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
  // F1 delivers 57669 from the accelerator table and not 109, although the Contents item shows F1
  // in its text: that text binds nothing.
  EXPECT_EQ(commands, (std::vector<unsigned>{57669, 105}));
}

TEST_F(AcceleratorWindow, KeyOfAGrayedMenuCommandDoesNothing) {
  QTest::keyClick(&window, Qt::Key_F2);
  EXPECT_TRUE(commands.empty());
  // The accelerators are not installed again after this, so the item's state must be looked at
  // when the key is pressed.
  EnableMenuCommand(bar, 107, true);
  QTest::keyClick(&window, Qt::Key_F2);
  EXPECT_EQ(commands, (std::vector<unsigned>{107}));
}

}  // namespace
}  // namespace zelp
