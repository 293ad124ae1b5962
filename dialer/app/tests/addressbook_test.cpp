// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's address book, read by the dialer through its plugin from a real Evolution Data
// Server on the test's own bus (started by the bus when first asked), with a local book this
// test makes and fills through the service's client library: File > Import from Address Book...
// shows its cards in the import's preview and adds them; a caller the phone list does not know
// is named from it in the notification (a real notification daemon) and the call log, the phone
// list winning where both know the number, and cards added and removed while the dialer runs
// name callers (or no longer do) without a restart.
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "addressbookdialer.h"
#include "addressbookservice.h"
#include "dialer/app/calllog.h"
#include "dialer/app/dialerapp.h"
#include "dialer/app/dialerframe.h"
#include "dialer/app/desktopaddressbook.h"
#include "dialer/app/dialform.h"
#include "dialer/app/importnamesdialog.h"
#include "dialer/app/incomingcallnotifier.h"
#include "dialer/app/numbercomparison.h"
#include "dialer/app/tests/watchingdialer.h"
#include "dialer/ui/tests/modalanswer.h"
#include "notificationdaemon.h"
#include "platform/comm/simport.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/listbox.h"
#include "platform/desktop/menutemplate.h"
#include "platform/messageboxcodes.h"
#include "platform/profile.h"
#include "platform/testing/virtualclock.h"
#include "platform/testing/waitfor.h"
#include "platform/tickclock.h"
#include "resources/zelpdial/menus.h"

namespace zelp {
namespace {

[[maybe_unused]] ::testing::Environment* const kService =
    ::testing::AddGlobalTestEnvironment(new testing::AddressBookServiceBus);

// The first start of the service and of its factory takes a moment; a broken one fails here.
constexpr int kServiceAnswersMs = 20000;

std::string Card(const std::string& name, const std::string& tels) {
  return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\n" + tels + "END:VCARD\r\n";
}

// The name the caller ID gives: the user's own names come before it.
constexpr char kNetworksName[] = "WIRELESS CALLER";

class AddressBookTest : public AddressBookDialerTest {
 protected:
  void SetUp() override {
    AddressBookDialerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    WritePrivateProfileString("ZELP Dialer", "CountryCode", "1", settingsFile_.GetText());
    book_ = std::make_unique<testing::TestAddressBook>("Friends");
    ASSERT_EQ(book_->Failed(), "");
    std::printf("measured: the test's own book made and opened in %.0f ms\n", book_->OpenMs());
  }
  void TearDown() override {
    WatchingDialerTest::TearDown();
    book_.reset();
    daemon_.Stop();
  }

  // A real notification daemon on this test's bus (skips the test where there is none).
  void StartNotificationDaemon() {
    if (std::string why = testing::NotificationDaemon::Missing(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(daemon_.Start(), "");
  }
  // The daemon's history once the notification of a call from number is in it; "" when it never
  // came there.
  QString HistoryWith(const QString& number) {
    QString history;
    const bool came = testing::WaitFor([&] {
      history = QString::fromStdString(testing::NotificationDaemon::Control({"history"}));
      return history.contains(number);
    });
    return came ? history : QString();
  }
  DesktopAddressBook& Book() { return app_->MainWindow()->AddressBook(); }
  bool BookRead() {
    return testing::WaitFor(
               [&] { return Book().GetState() != DesktopAddressBook::State::kReading; },
               kServiceAnswersMs) &&
           Book().GetState() == DesktopAddressBook::State::kReady;
  }
  std::string LoggedNameOfACallFrom(const std::string& number) {
    return WatchingDialerTest::LoggedNameOfACallFrom(number, kNetworksName);
  }

  std::unique_ptr<testing::TestAddressBook> book_;
  testing::NotificationDaemon daemon_;
};

TEST_F(AddressBookTest, TheImportPreviewShowsTheBooksNumbersTheListLacksAndAddsThem) {
  WriteProgramFile("ZELPDIAL.CSV", "Bob,(555) 555-1212\r\n");
  ASSERT_NE(book_->Add(Card("Ann Example", "TEL;TYPE=CELL:+1 555 123 4567\r\n"
                                           "TEL;TYPE=HOME:(555) 987-6543\r\n")),
            "");
  ASSERT_NE(book_->Add(Card("Bob Baker", "TEL;TYPE=WORK:1-555-555-1212\r\n")), "");
  ASSERT_NE(book_->Add(Card("Carol Nonumber", "EMAIL:carol@example.org\r\n")), "");
  ASSERT_NE(book_->Add("BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Acme Plumbing\r\n"
                       "TEL;TYPE=WORK:555 444 3333\r\nEND:VCARD\r\n"),
            "")
      << book_->Failed();
  ADialerFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  QAction* item = FindMenuCommand(frame->Menu(), IDM_IMPORTADDRESSBOOK);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Import from &Address Book...");

  QElapsedTimer read;
  read.start();
  bool shown = false;
  AnswerNextModal<AImportNamesDialog>([&](AImportNamesDialog& preview) {
    // The preview is up while the service answers; the cards come into it.
    shown = testing::WaitFor([&] { return preview.Entries()->count() > 0; }, kServiceAnswersMs);
    std::printf("measured: the address book read into the preview in %lld ms\n",
                static_cast<long long>(read.elapsed()));
    ASSERT_EQ(preview.Entries()->count(), 3) << preview.Summary().toStdString();
    EXPECT_EQ(preview.Entries()->item(0)->text(), "Acme Plumbing\t555 444 3333");
    EXPECT_EQ(preview.Entries()->item(1)->text(), "Ann Example (mobile)\t+1 555 123 4567");
    EXPECT_EQ(preview.Entries()->item(2)->text(), "Ann Example (home)\t(555) 987-6543");
    EXPECT_EQ(preview.Summary(),
              "From the desktop's address book: 3 numbers to add to the phone list; 1 are in it "
              "already.");
    QTest::mouseClick(qobject_cast<QAbstractButton*>(preview.Control(IDOK)), Qt::LeftButton);
  });
  item->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"),
            "Acme Plumbing,555 444 3333\r\nAnn Example (home),(555) 987-6543\r\n"
            "Ann Example (mobile),+1 555 123 4567\r\nBob,(555) 555-1212\r\n");
  ASSERT_NE(frame->Form(), nullptr);
  EXPECT_EQ(frame->Form()->Names()->count(), 4);

  // Again: every number is in the list now, and Add stays off.
  AnswerNextModal<AImportNamesDialog>([&](AImportNamesDialog& preview) {
    EXPECT_EQ(preview.Entries()->count(), 0);
    EXPECT_TRUE(preview.Summary().contains("nothing to add")) << preview.Summary().toStdString();
    EXPECT_FALSE(preview.Control(IDOK)->isEnabled());
    preview.EndDialog(IDCANCEL);
  });
  item->trigger();
}

TEST_F(AddressBookTest, CallersTheListDoesNotKnowAreNamedFromTheBookAsItChanges) {
  StartNotificationDaemon();
  if (IsSkipped() || HasFatalFailure()) return;
  WriteProgramFile("ZELPDIAL.CSV", "Bob,555-1212\r\n");
  WritePrivateProfileString("ZELP Dialer", "WatchCalls", "Yes", settingsFile_.GetText());
  const std::string ann = book_->Add(Card("Ann Example", "TEL;TYPE=CELL:+1 555 123 4567\r\n"));
  ASSERT_NE(ann, "");
  ASSERT_NE(book_->Add(Card("Robert Baker", "TEL:1 (555) 555-1212\r\n")), "");
  ASSERT_NE(Start(), nullptr);
  ASSERT_TRUE(BookRead()) << Book().Problem();
  EXPECT_EQ(Book().CardCount(), 2u);

  // Written another way than the card has it: compared as numbers.
  EXPECT_EQ(LoggedNameOfACallFrom("5551234567"), "Ann Example");
  const QString history = HistoryWith("5551234567");
  EXPECT_FALSE(history.isEmpty()) << "not shown";
  EXPECT_TRUE(history.contains("Ann Example")) << history.toStdString();
  // Both know it: the phone list's name.
  EXPECT_EQ(LoggedNameOfACallFrom("5555551212"), "Bob");

  // A card added while the dialer runs names its caller, a changed one by its new number only,
  // a removed one no longer.
  const std::string dora = book_->Add(Card("Dora Diaz", "TEL;TYPE=HOME:555.222.3333\r\n"));
  ASSERT_NE(dora, "");
  ASSERT_TRUE(testing::WaitFor([&] { return Book().CardCount() == 3; }, kServiceAnswersMs));
  EXPECT_EQ(LoggedNameOfACallFrom("+15552223333"), "Dora Diaz");
  ASSERT_TRUE(book_->Change(dora, Card("Dora Diaz-Ng", "TEL;TYPE=WORK:555 222 4444\r\n")))
      << book_->Failed();
  const NumberComparison us("1");
  ASSERT_TRUE(testing::WaitFor([&] { return Book().NameForNumber("5552224444", us) != ""; },
                               kServiceAnswersMs));
  EXPECT_EQ(LoggedNameOfACallFrom("5552224444"), "Dora Diaz-Ng");
  EXPECT_EQ(LoggedNameOfACallFrom("5552223333"), kNetworksName);
  ASSERT_TRUE(book_->Remove(ann)) << book_->Failed();
  ASSERT_TRUE(testing::WaitFor([&] { return Book().CardCount() == 2; }, kServiceAnswersMs));
  EXPECT_EQ(LoggedNameOfACallFrom("5551234567"), kNetworksName);
}

// The address book's factory ends (a crash): the dialer opens the book again, which starts a new
// one, keeps naming from the cards it had meanwhile, and follows the book's changes again.
TEST_F(AddressBookTest, AFactoryThatEndsIsStartedAgainAndTheBookIsFollowedStill) {
  WritePrivateProfileString("ZELP Dialer", "WatchCalls", "Yes", settingsFile_.GetText());
  const std::string ann = book_->Add(Card("Ann Example", "TEL;TYPE=CELL:+1 555 123 4567\r\n"));
  ASSERT_NE(ann, "");
  ASSERT_NE(Start(), nullptr);
  ASSERT_TRUE(BookRead()) << Book().Problem();
  ASSERT_EQ(Book().CardCount(), 1u);

  ASSERT_TRUE(testing::AddressBookServiceBus::KillFactory());
  EXPECT_EQ(LoggedNameOfACallFrom("5551234567"), "Ann Example") << "the cards stay known";
  ASSERT_TRUE(book_->Reopen()) << book_->Failed();
  ASSERT_NE(book_->Add(Card("Dora Diaz", "TEL;TYPE=HOME:555.222.3333\r\n")), "") << book_->Failed();
  ASSERT_TRUE(book_->Remove(ann)) << book_->Failed();
  ASSERT_TRUE(testing::WaitFor(
      [&] {
        const NumberComparison comparison("1");
        return Book().CardCount() == 1 &&
               Book().NameForNumber("5552223333", comparison) == "Dora Diaz";
      },
      kServiceAnswersMs))
      << Book().CardCount() << " cards";
  EXPECT_EQ(LoggedNameOfACallFrom("5552223333"), "Dora Diaz");
  EXPECT_EQ(LoggedNameOfACallFrom("5551234567"), kNetworksName);
}

// A card that comes while its caller rings: the notification names them then, without waiting
// for the next call.
TEST_F(AddressBookTest, ACardThatComesWhileItsCallerRingsNamesThemInTheNotification) {
  StartNotificationDaemon();
  if (IsSkipped() || HasFatalFailure()) return;
  WritePrivateProfileString("ZELP Dialer", "WatchCalls", "Yes", settingsFile_.GetText());
  ASSERT_NE(Start(), nullptr);
  ASSERT_TRUE(BookRead()) << Book().Problem();
  SimIncomingCall call;
  call.number = "5557778888";
  call.name = kNetworksName;
  modem_->QueueIncomingCall(call);
  Advance(1500);
  ASSERT_TRUE(testing::WaitFor([] { return testing::NotificationDaemon::Count("displayed") == 1; }))
      << "not shown";
  // The virtual clock stands still: the caller rings on while the card is added.
  ASSERT_NE(book_->Add(Card("Eve Adams", "TEL;TYPE=CELL:+1 555 777 8888\r\n")), "");
  ASSERT_TRUE(testing::WaitFor([&] { return Book().CardCount() == 1; }, kServiceAnswersMs));
  EXPECT_TRUE(testing::WaitFor(
      [&] { return app_->MainWindow()->CallNotifier()->ShownName() == "Eve Adams"; }));
  Advance(25000);  // the ringing ends: the notification goes into the history
  const QString history = HistoryWith("5557778888");
  ASSERT_FALSE(history.isEmpty()) << "not shown";
  EXPECT_TRUE(history.contains("Eve Adams")) << history.toStdString();
  EXPECT_FALSE(history.contains(kNetworksName)) << history.toStdString();
}

}  // namespace
}  // namespace zelp
