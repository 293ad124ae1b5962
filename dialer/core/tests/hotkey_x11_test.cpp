// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The hot key grabbed on a real X server (Xvfb), pressed with xdotool as a user would.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include "dialer/core/core.h"
#include "dialer/core/hotkeyregistry.h"
#include "dialer/core/x11hotkey.h"
#include "platform/testing/waitfor.h"

namespace zelp {
namespace {

// Registers hot keys through the core functions, presses them with an external tool and counts the
// messages that reach a recording window. The fixture starts the core for each test and shuts it
// down after, and each window is local to its test, so its bindings go before the backend does.
// The last test checks the key mapping alone and needs no X server.
class RecordingWindow : public CoreWindow {
 public:
  void OnTimer(unsigned) override {}
  void OnCoreMessage(unsigned message, unsigned wParam, int32_t lParam) override {
    ++count;
    lastMessage = message;
    lastWParam = wParam;
  }
  int count = 0;
  unsigned lastMessage = 0;
  unsigned lastWParam = 0;
};

using testing::WaitFor;

// A failed assertion here leaves only this helper; the calling test carries on.
void Press(const char* keys) {
  ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", keys}), 0);
}

class HotKeyX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server (scripts/test)";
    ASSERT_EQ(CoreStartup(), 1);
    ASSERT_TRUE(HotKeys().HasBackend());
  }
  // Also runs after a skipped SetUp, where CoreShutdown returns at once because nothing was
  // started.
  void TearDown() override { CoreShutdown(); }
};

// 0x50000 is Ctrl (bit 16) with Alt (bit 18), and 0x44 is 'D'.
constexpr uint32_t kCtrlAltD = 0x10050044;

TEST_F(HotKeyX11Test, PressAnywhereDeliversTheRegisteredCommand) {
  RecordingWindow window;
  ASSERT_TRUE(CoreRegisterHotKey(&window, 273, 118, 0, kCtrlAltD));
  Press("ctrl+alt+d");
  ASSERT_TRUE(WaitFor([&] { return window.count == 1; }));
  EXPECT_EQ(window.lastMessage, 273u);
  EXPECT_EQ(window.lastWParam, 118u);
}

TEST_F(HotKeyX11Test, FiresWithNumLockOnAndNotWithOtherModifiers) {
  RecordingWindow window;
  ASSERT_TRUE(CoreRegisterHotKey(&window, 273, 118, 0, 0x10020074));  // Shift+F5
  // Pressed first, so a wrong match would raise the final count to 2.
  Press("F5");
  Press("shift+F5");
  ASSERT_TRUE(WaitFor([&] { return window.count >= 1; }));
  // Leaves time for a surplus message to arrive before the exact count is checked.
  testing::ServeFor(200);
  EXPECT_EQ(window.count, 1) << "plain F5 must not fire";
}

TEST_F(HotKeyX11Test, UnregisteredAndReleasedKeysNoLongerFire) {
  RecordingWindow window;
  ASSERT_TRUE(CoreRegisterHotKey(&window, 273, 118, 0, kCtrlAltD));
  CoreUnregisterHotKey(&window, kCtrlAltD);
  ASSERT_TRUE(CoreRegisterHotKey(&window, 273, 118, 0, 0x10040000 | 'K'));
  // The first key was dropped by its code, this one goes with the window's release. The window
  // itself lives on and could still count a press.
  CoreReleaseWindow(&window);
  Press("ctrl+alt+d");
  Press("alt+k");
  testing::ServeFor(300);
  EXPECT_EQ(window.count, 0);
}

TEST(HotKeyKeysym, VirtualKeysMapToKeysyms) {
  // A letter's virtual key is the capital, 0x44, while its keysym is the small letter, 0x64.
  EXPECT_EQ(KeysymForVirtualKey('D'), 0x64u);    // XK_d
  EXPECT_EQ(KeysymForVirtualKey('7'), 0x37u);    // XK_7
  EXPECT_EQ(KeysymForVirtualKey(116), 0xffc2u);  // F5
  EXPECT_EQ(KeysymForVirtualKey(13), 0xff0du);   // Return
  EXPECT_EQ(KeysymForVirtualKey(0), 0u);
}

}  // namespace
}  // namespace zelp
