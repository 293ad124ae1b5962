// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/iniwindowpos.h"

#include <gtest/gtest.h>

#include "platform/metrics.h"
#include "platform/profile.h"
#include "temp_settings_file.h"

namespace zelp {
namespace {

// Checks that a window's top left corner is stored in an INI section and read back only when it
// lies on the desktop. FakeWindow stands in for a real frame, so each test sets the rectangle and
// the minimized and maximized flags directly. Store and Stored reach the file without the class
// under test, while system metrics supply the bounds. Positions outside them turn into the value
// that lets the system choose, both on reading and on saving.
class FakeWindow : public MPlacedWindow {
 public:
  MRect GetWindowRect() const override { return rect; }
  bool IsIconic() const override { return iconic; }
  bool IsZoomed() const override { return zoomed; }

  MRect rect{100, 50, 400, 300};
  bool iconic = false;
  bool zoomed = false;
};

class MIniWindowPosTest : public ::testing::Test {
 protected:
  void Store(const char* key, int value) {
    WritePrivateProfileString("Frame", key, std::to_string(value).c_str(), file.path().GetText());
  }
  int Stored(const char* key) {
    // 12345 marks a missing key; no test stores or expects it.
    return GetPrivateProfileInt("Frame", key, 12345, file.path().GetText());
  }

  testing::TempSettingsFile file;
  FakeWindow window;
  // Declared last because members are constructed in order and this one is built from the file's
  // path and the window.
  MIniWindowPos position{file.path(), "Frame", window};
};

// The built-in metrics are a 640 x 480 screen, a 20-pixel caption and a 17-pixel scroll bar.
TEST_F(MIniWindowPosTest, TopOutsideTheScreenReadsAsSystemChosen) {
  // Accepted values run from minus the caption height to one less than the screen height, here -20
  // to 479; 480 and -21 are the first ones refused.
  const struct {
    int stored;
    int top;
  } cases[] = {{5000, -32768}, {480, -32768}, {479, 479},      {0, 0},
               {-20, -20},     {-21, -32768}, {-32768, -32768}};
  for (const auto& c : cases) {
    Store("Top", c.stored);
    EXPECT_EQ(position.ReadTop(), c.top) << c.stored;
  }
}

TEST_F(MIniWindowPosTest, LeftIsBoundedByScreenWidthAndScrollBar) {
  // The same rule sideways, with the scroll bar's 17 pixels as the margin on the left: -17 to 639.
  const struct {
    int stored;
    int left;
  } cases[] = {{640, -32768}, {639, 639}, {-17, -17}, {-18, -32768}};
  for (const auto& c : cases) {
    Store("Left", c.stored);
    EXPECT_EQ(position.ReadLeft(), c.left) << c.stored;
  }
}

TEST_F(MIniWindowPosTest, MissingKeysLetTheSystemChoose) {
  EXPECT_EQ(position.ReadTop(), kDefaultWindowPos);
  EXPECT_EQ(position.ReadLeft(), kDefaultWindowPos);
}

TEST_F(MIniWindowPosTest, BoundsFollowTheScreen) {
  SetSystemMetricsProvider([](int index) {
    switch (index) {
      case SM_CXSCREEN:
      case SM_CXVIRTUALSCREEN: return 1280;
      case SM_CYSCREEN:
      case SM_CYVIRTUALSCREEN: return 1024;
      case SM_XVIRTUALSCREEN:
      case SM_YVIRTUALSCREEN: return 0;
      // Every other metric, caption and scroll bar among them, is 20 pixels.
      default: return 20;
    }
  });
  Store("Top", 1000);
  Store("Left", 1279);
  EXPECT_EQ(position.ReadTop(), 1000);
  EXPECT_EQ(position.ReadLeft(), 1279);
  Store("Top", 5000);
  EXPECT_EQ(position.ReadTop(), kDefaultWindowPos);
}

// A primary screen of 1600 x 900 with a second one of 1280 x 1024 to its left: the desktop runs
// from x -1280 to 1600 and from y 0 to 1024. A window on the second monitor keeps its place.
TEST_F(MIniWindowPosTest, PositionOnASecondMonitorIsKept) {
  SetSystemMetricsProvider([](int index) {
    switch (index) {
      case SM_CXSCREEN: return 1600;
      case SM_CYSCREEN: return 900;
      case SM_XVIRTUALSCREEN: return -1280;
      case SM_YVIRTUALSCREEN: return 0;
      case SM_CXVIRTUALSCREEN: return 2880;
      case SM_CYVIRTUALSCREEN: return 1024;
      default: return 20;
    }
  });
  // The margin now counts from the desktop's left edge: -1280 - 20 = -1300 is still kept and -1301
  // is not. On the right, -1280 + 2880 = 1600 is the first value refused.
  const struct {
    int stored;
    int left;
  } lefts[] = {{-1000, -1000}, {-1300, -1300}, {-1301, -32768}, {1599, 1599}, {1600, -32768}};
  for (const auto& c : lefts) {
    Store("Left", c.stored);
    EXPECT_EQ(position.ReadLeft(), c.left) << c.stored;
  }
  // 950 lies below the 900 lines of the primary screen but within the desktop's 1024.
  Store("Top", 950);
  EXPECT_EQ(position.ReadTop(), 950);
  // Saving has to use the same desktop bounds as reading, or this corner would be stored as system
  // chosen.
  window.rect = {-900, 950, -600, 1000};
  position.SaveLeft();
  position.SaveTop();
  EXPECT_EQ(Stored("Left"), -900);
  EXPECT_EQ(Stored("Top"), 950);
}

TEST_F(MIniWindowPosTest, SavesTheTopLeftCorner) {
  position.SaveTop();
  position.SaveLeft();
  EXPECT_EQ(Stored("Top"), 50);
  EXPECT_EQ(Stored("Left"), 100);
}

TEST_F(MIniWindowPosTest, WindowOffTheScreenIsSavedAsSystemChosen) {
  // Both edges are past the 640 x 480 screen, so each of the two keys is replaced.
  window.rect = {700, 500, 900, 700};
  position.SaveTop();
  position.SaveLeft();
  EXPECT_EQ(Stored("Top"), -32768);
  EXPECT_EQ(Stored("Left"), -32768);
}

TEST_F(MIniWindowPosTest, MinimizedOrMaximizedWindowLeavesThePositionAlone) {
  // These differ from the window's 50 and 100, so a save that went through would show.
  Store("Top", 10);
  Store("Left", 20);
  window.iconic = true;
  position.SaveTop();
  position.SaveLeft();
  window.iconic = false;
  window.zoomed = true;
  position.SaveTop();
  position.SaveLeft();
  EXPECT_EQ(Stored("Top"), 10);
  EXPECT_EQ(Stored("Left"), 20);
}

}  // namespace
}  // namespace zelp
