// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/threedlook.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "controlsfixture.h"
#include "platform/desktop/classiclook.h"
#include "platform/library.h"
#include "platform/module.h"

namespace zelp {
namespace {

namespace fs = std::filesystem;

// Drives the 3D-look binding against real library files. A test copies a full or a partial build
// into the system or program directory, or leaves both empty, and then registers, subclasses and
// unregisters as a program would. The loaded library is state shared by the whole process, so
// teardown unregisters to let the next test start unloaded. Two tests also show a real dialog and
// check the style or the pixels of its controls.
constexpr uint16_t kInstance = 0x1234;

class ThreeDLookTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    fs::create_directories(DosToHostPath("C:\\ZELP"));
    OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
    ForgetDirectoryPaths();
  }
  void TearDown() override {
    // Does nothing but return 0 when the test has already unregistered or never loaded a library.
    Unregister3dLook(kInstance);
    ControlsTest::TearDown();
  }
  static void Put(const char* library, const std::string& dosDir) {
    // copy_file throws if the target exists, so a directory must be cleared of one copy before it
    // can take another.
    fs::copy_file(library, DosToHostPath(dosDir) + "/ZELPX.DLL");
  }
};

TEST_F(ThreeDLookTest, NoLibraryAnywhereLoadsNothingAndEveryCallReturnsZero) {
  int loads = LoadLibraryCalls();
  EXPECT_EQ(Register3dLook(kInstance), 0);
  EXPECT_EQ(AutoSubclass3dLook(kInstance), 0);
  EXPECT_EQ(ColorChange3dLook(), 0);
  EXPECT_EQ(Unregister3dLook(kInstance), 0);
  // Compared with the count taken at the start, because other tests in the same process may have
  // loaded the library.
  EXPECT_EQ(LoadLibraryCalls(), loads);
}

TEST_F(ThreeDLookTest, FullLibraryGivesDialogsTheLookAndUnregisteringTakesItBack) {
  Put(ZELPX_FULL, GetSystemDirectory());
  ASSERT_EQ(Register3dLook(kInstance), 1) << LibraryError();
  EXPECT_TRUE(Is3dLookLoaded());
  EXPECT_EQ(AutoSubclass3dLook(kInstance), 1);
  {
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(edit->style()->objectName(), "ZELPX");
    EXPECT_EQ(ColorChange3dLook(), 1);
    // The dialog is still open here, so its edit field must be back on the program's style before
    // the library's code is unloaded.
    EXPECT_EQ(Unregister3dLook(kInstance), 1);
    EXPECT_NE(edit->style()->objectName(), "ZELPX");
  }
  EXPECT_FALSE(Is3dLookLoaded());
  EXPECT_EQ(ColorChange3dLook(), 0);
}

// The library sinks fields on a copy of the program's own style: buttons keep their classic
// outline with its cut corners, and an edit field gets the two-ring sunken bevel.
TEST_F(ThreeDLookTest, FieldsSinkAndButtonsKeepTheProgramsLook) {
  // Has to come before subclassing: the library copies the program's style at that moment, and a
  // later change would not reach the copy.
  ApplyClassicLook(*qApp);
  Put(ZELPX_FULL, GetSystemDirectory());
  ASSERT_EQ(Register3dLook(kInstance), 1) << LibraryError();
  ASSERT_EQ(AutoSubclass3dLook(kInstance), 1);
  QDialog dialog;
  dialog.resize(200, 80);
  auto* edit = new QLineEdit(&dialog);
  edit->setGeometry(10, 10, 100, 20);
  auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
  button->setGeometry(10, 40, 60, 22);
  button->setAutoDefault(false);  // a plain button: one ring of outline
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_EQ(button->style()->objectName(), "ZELPX");
  const QImage image = dialog.grab().toImage();
  const auto at = [&](QWidget* w, int x, int y) {
    // The mask drops the alpha byte and leaves 0xRRGGBB to compare.
    return image.pixel(w->mapTo(&dialog, QPoint(x, y))) & 0xffffff;
  };
  EXPECT_EQ(at(button, 0, 0), 0xc0c0c0u);
  EXPECT_EQ(at(button, 1, 0), 0x000000u);
  EXPECT_EQ(at(button, 1, 1), 0xffffffu);
  EXPECT_EQ(at(edit, 0, 0), 0x808080u);
  EXPECT_EQ(at(edit, 1, 1), 0x000000u);
  // For the 100 x 20 field this is pixel (99, 19), where the white bottom and right strips meet.
  EXPECT_EQ(at(edit, edit->width() - 1, edit->height() - 1), 0xffffffu);
  // The first pixel inside both rings, so it shows the field's base colour.
  EXPECT_EQ(at(edit, 2, 2), 0xffffffu);
}

TEST_F(ThreeDLookTest, LibraryWithoutAutoSubclassRegistersSkipsSubclassingAndStillFrees) {
  Put(ZELPX_PARTIAL, "C:\\ZELP");
  EXPECT_EQ(Register3dLook(kInstance), 1);
  // The library is loaded, but the lookup of the entry point gives null, which becomes 0.
  EXPECT_EQ(AutoSubclass3dLook(kInstance), 0);
  EXPECT_EQ(Unregister3dLook(kInstance), 1);
  EXPECT_FALSE(Is3dLookLoaded());
}

TEST_F(ThreeDLookTest, CopyInTheSystemDirectoryWinsOverOneNextToTheProgram) {
  Put(ZELPX_PARTIAL, GetSystemDirectory());
  Put(ZELPX_FULL, "C:\\ZELP");
  EXPECT_EQ(Find3dLookLibrary(), GetSystemDirectory() + "\\ZELPX.DLL");
  EXPECT_EQ(Register3dLook(kInstance), 1);
  EXPECT_EQ(AutoSubclass3dLook(kInstance), 0);  // the copy without subclassing was loaded
}

TEST_F(ThreeDLookTest, FileThatIsNoLibraryFailsAndALaterCallTriesAgain) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // library is looked for.
  std::ofstream(DosToHostPath("C:\\ZELP") + "/ZELPX.DLL") << "not a library";
  EXPECT_EQ(Register3dLook(kInstance), 0);
  EXPECT_FALSE(Is3dLookLoaded());
  // The search finds this file by name, so it must go before a real library can take its place.
  fs::remove(DosToHostPath("C:\\ZELP") + "/ZELPX.DLL");
  Put(ZELPX_FULL, "C:\\ZELP");
  EXPECT_EQ(Register3dLook(kInstance), 1);
}

}  // namespace
}  // namespace zelp
