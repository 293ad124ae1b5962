// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Every way a number reaches the running dialer's Dial dialog, on the simulated modem: typed into
// the number field, picked from the phone list, "zelpdde dial", message 5121 with the clipboard,
// Call Back on a caller's number in the call log, and a link or "--dial" number handed to the
// window. Text that is not a telephone number is refused with its reason and nothing of it
// reaches the modem; a number dials the same from every source, composed with the settings of
// this dialer, the user's own prefix and suffix as set.
#include <QClipboard>
#include <QGuiApplication>

#include <string>
#include <vector>

#include "dialer/app/calllogdialog.h"
#include "dialer/app/dialform.h"
#include "dialer/ui/tests/modalanswer.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/windowstyles.h"
#include "privatesessionbus.h"
#include "resources/zelpdial/menus.h"
#include "runningdialer.h"

namespace zelp {
namespace {

[[maybe_unused]] ::testing::Environment* const kBus =
    ::testing::AddGlobalTestEnvironment(new PrivateSessionBus);

enum class Source { kTyped, kList, kDde, kClipboard, kCallBack, kHandedToWindow };

struct SourceName {
  Source source;
  const char* name;
};
constexpr SourceName kSources[] = {
    {Source::kTyped, "typed"},        {Source::kList, "phone list"},
    {Source::kDde, "zelpdde dial"},   {Source::kClipboard, "message 5121"},
    {Source::kCallBack, "call back"}, {Source::kHandedToWindow, "link or --dial"},
};

class NumberSourcesTest : public RunningDialerTest {
 protected:
  // Chicago, with the outside-line prefix "9," and the ";" of a voice call as the suffix.
  std::string ExtraSettings() override {
    return "AreaCode=312\r\nLongDistance=1\r\nInternational=011\r\nPrefix=9,\r\nSuffix=;\r\n"
           "[ZELP Dialer]\r\nCountryCode=1\r\n";
  }

  // Hands number to the dialer the way source does, and returns once the dialer has dealt with
  // it: a Dial dialog that opens is closed as soon as it dials. refused: the dialer refuses the
  // number, which zelpdde's dial answers with exit status 1.
  void Deliver(Source source, const std::string& number, bool refused = false) {
    ModalScript closer({{[] { return OpenDialDialog() && OpenDialDialog()->Session().IsDialing(); },
                         [] { OpenDialDialog()->CloseDialog(); }}});
    ADialerFrame* frame = app_->MainWindow();
    switch (source) {
      case Source::kTyped:
        frame->Form()->Number()->setText(QString::fromStdString(number));
        frame->OnCommand(IDM_DIAL);
        break;
      case Source::kList:
        WriteProgramFile("ZELPDIAL.CSV", "Somebody," + number + "\r\n");
        frame->Form()->ReloadList();
        frame->Form()->PickName(0);
        frame->OnCommand(IDM_DIAL);
        break;
      case Source::kDde:
        EXPECT_EQ(Zelpdde({"dial", QString::fromStdString(number)}).Finish().exitCode,
                  refused ? 1 : 0);
        break;
      case Source::kClipboard:
        QGuiApplication::clipboard()->setText(QString::fromStdString(number));
        EXPECT_EQ(Zelpdde({"post", "ZELPDIAL", "5121"}).Finish().exitCode, 0);
        break;
      case Source::kCallBack:
        WriteProgramFile("ZELPCALL.CSV", "2026-12-21T14:39:05,in," + number + ",CAROL,10,rang\r\n");
        AnswerNextModal<ACallLogDialog>([](ACallLogDialog& log) {
          log.CallBack();
          log.EndDialog(IDCANCEL);
        });
        frame->OnCommand(IDM_CALLLOG);
        break;
      case Source::kHandedToWindow: frame->DialText(MString(number)); break;
    }
    testing::WaitFor([] { return QApplication::activeModalWidget() == nullptr; });
  }
};

struct RefusedCase {
  const char* number;
  const char* reason;
};

// What came as caller IDs, selections, clipboards and DDE requests: after ";" a Hayes modem runs
// the rest as commands (Z resets it, Q1 silences it), "&", "%" and "\" start commands of their
// own.
TEST_F(NumberSourcesTest, TextThatIsNotATelephoneNumberIsRefusedFromEverySource) {
  const RefusedCase cases[] = {
      {"555;Z", "It holds \";\", which is not part of a telephone number."},
      {"5551234!@&F%Q\\", "It holds \"&\", which is not part of a telephone number."},
      {"555-1234;Z", "It holds \";\", which is not part of a telephone number."},
      {"Call 555-1234;Q1 now", "It holds \";\", which is not part of a telephone number."},
      {"555-1234;ATZ", "It holds \";\", which is not part of a telephone number."},
      {"555-QUIZ", "The letter Q has no key on a telephone keypad."},
  };
  for (const SourceName& source : kSources) {
    for (const RefusedCase& c : cases) {
      SCOPED_TRACE(std::string(source.name) + ": " + c.number);
      MessageBoxReplies replies([](const std::string&) {});
      replies.Push("", MB_OK | MB_ICONEXCLAMATION, IDOK);
      Deliver(source.source, c.number, true);
      ASSERT_TRUE(testing::WaitFor([&] { return replies.Pending() == 0; })) << "nothing was said";
      const std::string& said = replies.AskedSoFar().at(0).text;
      EXPECT_EQ(said.rfind("This is not a telephone number that can be dialled:\n\n", 0), 0u)
          << said;
      EXPECT_NE(said.find(c.reason), std::string::npos) << said;
      EXPECT_TRUE(modem_->CommandLines().empty()) << modem_->CommandLines().front();
    }
  }
}

struct DialledCase {
  const char* number;
  const char* dial;
};

// One composer for every path, with this dialer's settings: a number in the own area code is a
// local call, "+" is the international form, an extension follows a pause.
TEST_F(NumberSourcesTest, ANumberDialsTheSameFromEverySource) {
  const DialledCase cases[] = {
      {"(312) 555-0199", "ATDT9,5550199;"},
      {"+44 (20) 7946-0000 ext. 12", "ATDT9,011442079460000,12;"},
      {"1-800-FLOWERS", "ATDT9,18003569377;"},
  };
  for (const SourceName& source : kSources) {
    for (const DialledCase& c : cases) {
      SCOPED_TRACE(std::string(source.name) + ": " + c.number);
      const std::size_t before = DialCommands().size();
      Deliver(source.source, c.number);
      ASSERT_EQ(DialCommands().size(), before + 1);
      EXPECT_EQ(DialCommands().back(), c.dial);
    }
  }
}

TEST_F(NumberSourcesTest, ALinkHandedToTheWindowIsComposedByTheDialDialog) {
  const DialledCase cases[] = {
      {"tel:+1-312-555-0199", "ATDT9,5550199;"},
      {"tel:+1-555-123-4567", "ATDT9,15551234567;"},
      {"tel:555-1234;ext=42", "ATDT9,5551234,42;"},
      {"tel:555-1234w22p33", "ATDT9,5551234W22,33;"},
  };
  for (const DialledCase& c : cases) {
    SCOPED_TRACE(c.number);
    const std::size_t before = DialCommands().size();
    Deliver(Source::kHandedToWindow, c.number);
    ASSERT_EQ(DialCommands().size(), before + 1);
    EXPECT_EQ(DialCommands().back(), c.dial);
  }
}

// 40,000 characters on the clipboard: the user is told the number is too long for the modem,
// not to check the modem settings, and the port is never opened.
TEST_F(NumberSourcesTest, AHugeClipboardIsRefusedAsTooLongForTheModem) {
  MessageBoxReplies replies([](const std::string&) {});
  replies.Push("", MB_OK | MB_ICONEXCLAMATION, IDOK);
  Deliver(Source::kClipboard, std::string(40000, '5'));
  ASSERT_TRUE(testing::WaitFor([&] { return replies.Pending() == 0; })) << "nothing was said";
  const std::string& said = replies.AskedSoFar().at(0).text;
  EXPECT_EQ(said.rfind("Cannot dial: the number is too long for the modem.\n\n", 0), 0u) << said;
  EXPECT_NE(said.find("at most 256 characters"), std::string::npos) << said;
  EXPECT_EQ(said.find("check your modem settings"), std::string::npos) << said;
  EXPECT_LT(said.size(), 600u) << "the number is shown cut";
  EXPECT_TRUE(modem_->CommandLines().empty());
}

}  // namespace
}  // namespace zelp
