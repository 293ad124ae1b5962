// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// An address book service that takes its start from the bus and never answers (a hung service,
// on a bus of the test's own): the import's preview says it reads while the first reading's limit
// runs, then closes for a message that says the service did not answer; a caller is named from
// the phone list meanwhile.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include "addressbookdialer.h"
#include "addressbookservice.h"
#include "dialer/app/desktopaddressbook.h"
#include "dialer/app/importnamesdialog.h"
#include "dialer/app/tests/watchingdialer.h"
#include "platform/desktop/menutemplate.h"
#include "platform/desktop/messagebox.h"
#include "platform/profile.h"
#include "platform/testing/waitfor.h"
#include "resources/zelpdial/menus.h"

namespace zelp {
namespace {

[[maybe_unused]] ::testing::Environment* const kService =
    ::testing::AddGlobalTestEnvironment(new testing::AddressBookServiceBus(false));

constexpr unsigned kLimitMs = 300;

using AddressBookHungTest = AddressBookDialerTest;

TEST_F(AddressBookHungTest, TheImportSaysTheServiceDidNotAnswerOnceTheLimitIsReached) {
  ASSERT_NE(Start(), nullptr);
  DesktopAddressBook& book = app_->MainWindow()->AddressBook();
  book.SetFirstReadLimit(kLimitMs);
  MessageBoxReplies replies([](const std::string&) {});  // the text is looked at below
  replies.Push("", MB_OK | MB_ICONEXCLAMATION, IDOK);
  QString waiting;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (auto* preview = qobject_cast<AImportNamesDialog*>(QApplication::activeModalWidget()))
      waiting = preview->Summary();
  });
  look.start(10);
  QTimer watchdog;  // a preview that stays is closed, and fails below
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (auto* preview = qobject_cast<AImportNamesDialog*>(QApplication::activeModalWidget()))
      preview->EndDialog(IDCANCEL);
  });
  watchdog.start(10000);
  QElapsedTimer took;
  took.start();
  FindMenuCommand(app_->MainWindow()->Menu(), IDM_IMPORTADDRESSBOOK)->trigger();
  EXPECT_GE(took.elapsed(), kLimitMs);
  EXPECT_LT(took.elapsed(), 5000);
  EXPECT_EQ(waiting, "Reading the desktop's address book...");
  ASSERT_EQ(replies.AskedSoFar().size(), 1u);
  EXPECT_EQ(replies.AskedSoFar()[0].text,
            "The desktop's address book cannot be read: the address book service did not answer "
            "within 1 second.");
  EXPECT_EQ(book.GetState(), DesktopAddressBook::State::kFailed);
}

TEST_F(AddressBookHungTest, CallersAreNamedFromTheListWhileTheServiceHangs) {
  WriteProgramFile("ZELPDIAL.CSV", "Bob,555-1212\r\n");
  WritePrivateProfileString("ZELP Dialer", "WatchCalls", "Yes", settingsFile_.GetText());
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(app_->MainWindow()->AddressBook().GetState(), DesktopAddressBook::State::kReading);
  EXPECT_EQ(LoggedNameOfACallFrom("5551212", "NETWORK"), "Bob");
  EXPECT_EQ(LoggedNameOfACallFrom("5559999", "NETWORK"), "NETWORK");
}

}  // namespace
}  // namespace zelp
