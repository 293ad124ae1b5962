// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QAbstractItemView>
#include <QWidget>
#include <QFont>
#include <QImage>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/desktop/classiclook.h"
#include "platform/desktop/classicstyle.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/dialogunits.h"
#include "platform/desktop/builtincontrols.h"
#include "platform/desktop/desktopmetrics.h"
#include "platform/desktop/waitcursor.h"
#include "platform/metrics.h"
#include "platform/profile.h"
#include "platform/testing/temproot.h"

namespace zelp {
namespace {

// Checks the look that ApplyClassicLook gives the whole application, the sizes GetSystemMetrics
// reports, and the wait cursor. The look depends on the Style entry of zelp.ini: without it a
// classic style over Qt's windows style is set, while the value Desktop keeps the style already in
// force. ApplyClassicLook acts on the shared QApplication, so a test must call it again after it
// changes the entry. Tests that change the entry, the dialog colors or the metrics provider put
// the defaults back before they end, because later tests run in the same process.
TEST(ClassicLook, GreyDialogsBlackTextWindowsStyleAndDialogFont) {
  ApplyClassicLook(*qApp);
  auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->baseStyle()->name(), QStringLiteral("windows"));
  QPalette palette = QApplication::palette();
  EXPECT_EQ(palette.color(QPalette::Window), QColor(192, 192, 192));
  EXPECT_EQ(palette.color(QPalette::WindowText), QColor(0, 0, 0));
  EXPECT_EQ(palette.color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_EQ(QApplication::font().family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(QApplication::font().pointSize(), 8);
}

// The overflow mark every menu bar asks for at its making is painted, not read from an image
// file: reading one loads every image-format plug-in, a cost at each start of the program.
TEST(ClassicLook, MenuBarLoadsNoImagePlugIn) {
  // Looks through the files mapped into this process for one under an imageformats directory,
  // which is where Qt keeps these plug-ins. If the maps file cannot be opened the loop does not
  // run and the answer is false.
  auto imagePluginsLoaded = [] {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
      if (line.find("/imageformats/") != std::string::npos) return true;
    return false;
  };
  // A plug-in loaded earlier stays mapped, so the check after the menu bar is made could not tell
  // who loaded it.
  if (imagePluginsLoaded()) GTEST_SKIP() << "an earlier test of this process loaded them";
  ApplyClassicLook(*qApp);
  QMenuBar bar;
  EXPECT_FALSE(imagePluginsLoaded());
  QImage mark = QApplication::style()
                    ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                    .pixmap(16, 16)
                    .toImage();
  // Counts the pixels that are not fully transparent. An empty or null image gives 0, so a mark
  // that was never painted fails here.
  int inked = 0;
  for (int y = 0; y < mark.height(); ++y)
    for (int x = 0; x < mark.width(); ++x) inked += qAlpha(mark.pixel(x, y)) > 0;
  EXPECT_GT(inked, 4);
}

TEST(ClassicLook, StyleDesktopKeepsTheDesktopsStyleAndSmoothTextClassicIsTheDefault) {
  testing::TempRoot root;
  // Sets a known style first, so that the base style found under the proxy below can be recognised
  // as the one that was kept.
  QApplication::setStyle(QStringLiteral("Fusion"));
  ASSERT_TRUE(WritePrivateProfileString("Desktop", "Style", "Desktop", "zelp.ini"));
  ApplyClassicLook(*qApp);
  // The desktop look still installs a proxy style, but not a ClassicStyle.
  EXPECT_EQ(qobject_cast<ClassicStyle*>(QApplication::style()), nullptr);
  auto* desktop = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(desktop->baseStyle()->name(), QStringLiteral("fusion"));
  EXPECT_FALSE(QApplication::font().styleStrategy() & QFont::NoAntialias);
  // A null value takes the entry away, and the next ApplyClassicLook then falls back to the
  // classic look.
  ASSERT_TRUE(WritePrivateProfileString("Desktop", "Style", nullptr, "zelp.ini"));
  ApplyClassicLook(*qApp);
  EXPECT_NE(qobject_cast<ClassicStyle*>(QApplication::style()), nullptr);
  EXPECT_TRUE(QApplication::font().styleStrategy() & QFont::NoAntialias);
}

// A combo box of a template, 37 dialog units wide as Modem Settings' Connection is: under the
// desktop's own style its field showed "COM'" for "COM1", and the dropped list of a field holding
// one long name grew to the screen's width.
TEST(ClassicLook, StyleDesktopCombosShowTheirTextAndDropAListAsWideAsTheField) {
  testing::TempRoot root;
  QApplication::setStyle(QStringLiteral("Fusion"));
  ASSERT_TRUE(WritePrivateProfileString("Desktop", "Style", "Desktop", "zelp.ini"));
  ApplyClassicLook(*qApp);
  // initStyleOption is protected in QComboBox, so a subclass is needed to ask the style where the
  // text field lies.
  struct Probe : ComboBox {
    using ComboBox::ComboBox;
    QRect Field() const {
      QStyleOptionComboBox option;
      initStyleOption(&option);
      return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                     this);
    }
  };
  QWidget dialog;
  const DialogBaseUnits units = BaseUnitsOf(QApplication::font());
  Probe port(CBS_DROPDOWNLIST, &dialog);
  // 37 units are narrow: with a base x of 6 they come to 56 pixels, which the frame, the arrow and
  // the text have to share.
  port.setGeometry(DialogRectToPixels(71, 13, 37, 12, units));
  port.AddString("COM1");
  const int text = port.fontMetrics().horizontalAdvance(QStringLiteral("COM1"));
  // Two pixels beyond the bare text width are required, so that the last character is not cut.
  EXPECT_GE(port.Field().width(), text + 2)
      << "field " << port.Field().width() << ", text " << text;

  Probe names(CBS_DROPDOWNLIST, &dialog);
  names.setGeometry(DialogRectToPixels(1, 2, 75, 12, units));
  names.AddString("Ann");
  // 15 characters repeated 30 times make 450, far wider than the field, so a list sized by its
  // contents would fail the width check below.
  names.AddString(QString("Very long name ").repeated(30));
  // The popup is placed from the combo box's position on the screen, so the dialog is shown before
  // the list is dropped.
  dialog.show();
  names.showPopup();
  // The view sits inside a popup window of its own; the outer width and position are those of that
  // window, not of the view.
  QWidget* list = names.view()->window();
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->width(), names.width());
  EXPECT_EQ(list->x(), names.mapToGlobal(QPoint(0, 0)).x());
  names.hidePopup();
  ASSERT_TRUE(WritePrivateProfileString("Desktop", "Style", nullptr, "zelp.ini"));
  ApplyClassicLook(*qApp);
}

TEST(ClassicLook, SetDialogColorsReachesNewDialogs) {
  ApplyClassicLook(*qApp);
  // The colors go into the application's palette before the widget is made, and a new widget
  // without a parent takes its palette from there.
  SetDialogColors(QColor(0, 128, 128), QColor(255, 255, 0));
  QWidget dialog;
  EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(0, 128, 128));
  EXPECT_EQ(dialog.palette().color(QPalette::WindowText), QColor(255, 255, 0));
  // Puts the grey and black back for the tests that follow.
  SetDialogColors(QColor(192, 192, 192), Qt::black);
  EXPECT_EQ(QWidget().palette().color(QPalette::Window), QColor(192, 192, 192));
}

TEST(DesktopMetrics, ScreenAndStyleSizesReplaceTheVgaDefaults) {
  InstallDesktopMetrics();
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.width());
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.height());
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL),
            QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  EXPECT_GT(GetSystemMetrics(SM_CYCAPTION), 0);
  // An index that is not known answers 0.
  EXPECT_EQ(GetSystemMetrics(99), 0);
  // Without a provider the built-in sizes answer again, which also undoes the installation for
  // later tests.
  SetSystemMetricsProvider(nullptr);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
}

TEST(WaitCursor, ShowsTheHourglassUntilItGoesAndNests) {
  // Override cursors form a stack in Qt. One left over from elsewhere would make the checks below
  // meaningless, so the test stops here if it finds one.
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    WaitCursor outer;
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    { WaitCursor inner; }
    // The inner object has removed its own cursor from the stack, and the outer one's must still
    // be there.
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace zelp
