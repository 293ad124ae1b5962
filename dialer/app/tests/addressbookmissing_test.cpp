// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer where the desktop's address book cannot be had, on a bus of the test's own that
// starts no service: without the plugin File > Import from Address Book... says which package to
// install; with it but no address book service on the bus it says that none runs (each time it
// is chosen, so a service started meanwhile is found); callers are still named from the phone
// list, and the modem's name stands for the others.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <stdlib.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "dialer/app/calllog.h"
#include "dialer/app/desktopaddressbook.h"
#include "dialer/app/dialerapp.h"
#include "dialer/app/dialerframe.h"
#include "dialer/app/importnamesdialog.h"
#include "dialer/app/incomingcallnotifier.h"
#include "dialer/app/tests/watchingdialer.h"
#include "platform/comm/simport.h"
#include "platform/desktop/menutemplate.h"
#include "platform/desktop/messagebox.h"
#include "platform/profile.h"
#include "platform/testing/virtualclock.h"
#include "platform/testing/waitfor.h"
#include "platform/tickclock.h"
#include "resources/zelpdial/menus.h"

namespace zelp {
namespace {

class AddressBookMissingTest : public WatchingDialerTest {
 protected:
  void SetUp() override {
    // The client library reads its settings through GSettings; dconf's own connection to the
    // bus would end this process (SIGTERM) when the test's bus goes at the end.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    WatchingDialerTest::SetUp();
  }
  void InstallPlugin() { std::filesystem::copy_file(ZELPEDS_PLUGIN, programDir_ / "ZELPEDS.DLL"); }
  // What choosing the menu item says in its message box (the one box it should show). A preview
  // left open is a failure, and closed.
  std::string ImportSays() {
    MessageBoxReplies replies([](const std::string&) {});  // the text is looked at below
    replies.Push("", MB_OK | MB_ICONEXCLAMATION, IDOK);
    QAction* item = FindMenuCommand(app_->MainWindow()->Menu(), IDM_IMPORTADDRESSBOOK);
    if (!item) return "(no menu item)";
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      if (auto* preview = qobject_cast<AImportNamesDialog*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "a preview opened: " << preview->Summary().toStdString();
        preview->EndDialog(IDCANCEL);
      }
    });
    watchdog.start(10000);
    item->trigger();
    EXPECT_EQ(replies.AskedSoFar().size(), 1u);
    return replies.AskedSoFar().empty() ? "(nothing said)" : replies.AskedSoFar()[0].text;
  }
};

TEST_F(AddressBookMissingTest, WithoutThePluginTheImportSaysWhatToInstall) {
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(ImportSays(),
            "The desktop's address book is read through the package zelp-dialer-eds, which is not "
            "installed. Install it (with evolution-data-server, the address book service) and "
            "choose this again.");
  EXPECT_EQ(app_->MainWindow()->AddressBook().GetState(), DesktopAddressBook::State::kNotInstalled);
  // Installed since: the next choice finds it (and this bus has no service to give).
  InstallPlugin();
  EXPECT_NE(ImportSays().find("No address book service runs"), std::string::npos);
}

TEST_F(AddressBookMissingTest, WithoutTheServiceTheImportSaysNoneRunsEachTimeItIsChosen) {
  InstallPlugin();
  ASSERT_NE(Start(), nullptr);
  for (int time = 1; time <= 2; ++time) {
    const std::string said = ImportSays();
    EXPECT_EQ(said.rfind("No address book service runs on this desktop, and none can be started: "
                         "install the package evolution-data-server",
                         0),
              0u)
        << said;
    // What was looked for, for whoever looks further.
    EXPECT_NE(said.find("org.gnome.evolution.dataserver.Sources"), std::string::npos) << said;
    EXPECT_EQ(app_->MainWindow()->AddressBook().GetState(), DesktopAddressBook::State::kNoService);
  }
}

TEST_F(AddressBookMissingTest, WithoutTheServiceCallersAreNamedFromTheListAndByTheModem) {
  InstallPlugin();
  WriteProgramFile("ZELPDIAL.CSV", "Bob,555-1212\r\n");
  WritePrivateProfileString("ZELP Dialer", "WatchCalls", "Yes", settingsFile_.GetText());
  ASSERT_NE(Start(), nullptr);
  DesktopAddressBook& book = app_->MainWindow()->AddressBook();
  // Watching opened the book; it found no service.
  ASSERT_TRUE(testing::WaitFor([&] { return book.Failed(); })) << int(book.GetState());
  EXPECT_EQ(book.GetState(), DesktopAddressBook::State::kNoService);
  EXPECT_EQ(LoggedNameOfACallFrom("5551212", "NETWORK"), "Bob");
  EXPECT_EQ(LoggedNameOfACallFrom("5559999", "NETWORK"), "NETWORK");
}

}  // namespace
}  // namespace zelp
