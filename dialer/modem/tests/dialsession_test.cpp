// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Dial dialog's dialing rules on the simulated modem and the virtual clock: what the modem
// receives, the poll outcomes, busy redial and its limits, the dial time-out, and the failures
// of the port and of the settings.
#include "dialer/modem/dialsession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialer/modem/tests/dialsessionfixture.h"
#include "platform/comm/simport.h"

namespace zelp {
namespace {

class DialSessionTest : public DialSessionFixture {
 protected:
  // Dialog start and the Dial command it posts.
  std::unique_ptr<DialSession> Open(const char* number, const char* name = "") {
    auto session =
        std::make_unique<DialSession>(ReadModemSettings(ini_), MString(number), MString(name));
    EXPECT_TRUE(session->Start(&view_));
    session->DialButton();
    EXPECT_TRUE(PlaceDial(*session));
    return session;
  }
};

TEST_F(DialSessionTest, ModemReceivesCarriageReturnThenInitDialCommandAndNumber) {
  Set("PhoModemInit", "Q0E&D3S11=55S7=50");
  Set("Speaker", "On");
  Set("Volume", "High");
  auto session = Open("555-1234");
  ASSERT_TRUE(session->IsDialing());
  const std::string received = modem_->Received();
  EXPECT_NE(received.find("\rATQ0E&D3S11=55S7=50M1L3DT5551234\r"), std::string::npos) << received;
  EXPECT_EQ(Text(view_.field), "555-1234");  // the separators are shown, never sent
  EXPECT_EQ(Text(view_.status), "Dialing, pickup your phone, click Hangup.");
  EXPECT_EQ(Text(view_.button), "Hangup");
  EXPECT_EQ(view_.timerResets, 1);
  EXPECT_EQ(view_.timerResumes, 1);
}

// The three settings as written to the file, and the text expected in front of the number.
struct ModemSettingCase {
  const char* speaker;
  const char* volume;
  const char* type;
  const char* command;
};

class DialCommandFromSettings : public DialSessionTest,
                                public ::testing::WithParamInterface<ModemSettingCase> {};

// PhoModemInit is not set here, so the expected command goes straight from AT to the speaker and
// dial codes. The count is asserted first because the next check indexes the list.
TEST_P(DialCommandFromSettings, FollowsSpeakerVolumeAndType) {
  Set("Speaker", GetParam().speaker);
  Set("Volume", GetParam().volume);
  Set("Type", GetParam().type);
  auto session = Open("5551234");
  ASSERT_EQ(DialCommands().size(), 1u);
  EXPECT_EQ(DialCommands()[0], std::string(GetParam().command) + "5551234");
}

// An unknown volume such as "loud" gives L1, the same as Low. With the speaker Off there is M0 and
// no L code, even at volume High. "on" does not match "On", so both M and L are left out, and
// "pulse" does not match "Pulse", so tone dialing is used.
INSTANTIATE_TEST_SUITE_P(CaseSensitiveTexts, DialCommandFromSettings,
                         ::testing::Values(ModemSettingCase{"On", "High", "Tone", "ATM1L3DT"},
                                           ModemSettingCase{"On", "Medium", "Tone", "ATM1L2DT"},
                                           ModemSettingCase{"On", "Low", "Tone", "ATM1L1DT"},
                                           ModemSettingCase{"On", "loud", "Tone", "ATM1L1DT"},
                                           ModemSettingCase{"Off", "High", "Pulse", "ATM0DP"},
                                           ModemSettingCase{"on", "High", "pulse", "ATDT"},
                                           ModemSettingCase{"None", "High", "Tone", "ATDT"}));

// Open calls DialButton directly, although a disabled button could not be clicked, so the session
// itself has to refuse the empty number.
TEST_F(DialSessionTest, EmptyNumberLeavesFieldEmptyAndDialsNothing) {
  auto session = Open("");
  EXPECT_FALSE(session->IsDialing());
  EXPECT_TRUE(DialCommands().empty());
  EXPECT_TRUE(view_.field.IsEmpty());
  EXPECT_FALSE(view_.buttonEnabled);
  EXPECT_EQ(Text(view_.button), "Dial");
}

// The leading = is removed and keeps the prefix "9," away, but it does not stop the letter
// conversion: D, I, A, L become 3, 4, 2, 5. Conversion is therefore applied to the text for the
// modem, not to the field.
TEST_F(DialSessionTest, LiteralNumberStillHasLettersConverted) {
  Set("Prefix", "9,");
  auto session = Open("=1,,555DIAL");
  EXPECT_EQ(Text(view_.field), "1,,555DIAL");  // the field keeps the letters
  ASSERT_EQ(DialCommands().size(), 1u);
  EXPECT_EQ(DialCommands()[0], "ATDT1,,5553425");
}

TEST_F(DialSessionTest, LettersStayWhenDialAlphaIsOff) {
  Set("EnableDialAlpha", "No");
  auto session = Open("555-ABCD");
  ASSERT_EQ(DialCommands().size(), 1u);
  EXPECT_EQ(DialCommands()[0], "ATDT555ABCD");
}

// The field as composed goes as composed: a link's wait stays the wait, though "W" is a keypad
// letter. What the user types into the field instead goes as typed, its letters as digits.
TEST_F(DialSessionTest, TheComposedFieldKeepsItsWaitAndAnEditedOneIsDialledAsTyped) {
  Set("Prefix", "9W");
  Set("Suffix", ";");
  auto session = Open("tel:555-1234w22p33");
  EXPECT_EQ(Text(view_.field), "9W5551234W22,33;");
  session->DialButton();  // Hangup
  EXPECT_TRUE(PlaceDial(*session));
  view_.field = "9W555-1234W2;Z";
  session->DialButton();
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_EQ(DialCommands(),
            (std::vector<std::string>{"ATDT995551234W22,33;", "ATDT99555-123492;Z"}));
}

// A number the dialog is given that is not a telephone number: nothing is dialled, the port is
// not touched, and the user is told what and why; a new number then dials as usual.
TEST_F(DialSessionTest, ARefusedNumberIsToldAndNeverReachesThePort) {
  auto refused =
      std::make_unique<DialSession>(ReadModemSettings(ini_), MString("555-1234;Z"), MString());
  EXPECT_FALSE(refused->Start(&view_));
  EXPECT_EQ(view_.messages, std::vector<unsigned>{IDS_NUMBERREFUSED});
  EXPECT_EQ(view_.details.at(0),
            "555-1234;Z\n\nIt holds \";\", which is not part of a telephone number.");
  EXPECT_TRUE(modem_->Received().empty()) << modem_->Received();
  refused.reset();

  auto session = Open("555-1234");
  modem_->QueueDialOutcome(DialOutcome::Silence);
  session->HangUp(true);
  session->Compose("Call 555-1234;Q1 now");
  session->StartDial();
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_EQ(view_.messages, (std::vector<unsigned>{IDS_NUMBERREFUSED, IDS_NUMBERREFUSED}));
  EXPECT_TRUE(view_.field.IsEmpty());
  EXPECT_FALSE(session->IsDialing());
  EXPECT_EQ(DialCommands(), std::vector<std::string>{"ATDT5551234"});
  session->Compose("555-9999");
  session->StartDial();
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_EQ(DialCommands().back(), "ATDT5559999");
}

// A modem result that ends the attempt, with the status text the dialog must be left with.
struct EndingCase {
  DialOutcome outcome;
  const char* status;
};

class AttemptEndedByResult : public DialSessionTest,
                             public ::testing::WithParamInterface<EndingCase> {};

// The result comes after 2 seconds, well within the 10 allowed. Redial is not set, so even Busy is
// final and must leave no redial waiting.
TEST_P(AttemptEndedByResult, ShowsItsStatusAndGoesIdle) {
  modem_->QueueDialOutcome(GetParam().outcome, 2000);
  auto session = Open("5551234");
  ASSERT_TRUE(AdvanceUntil([&] { return !session->IsDialing(); }, 10000));
  EXPECT_EQ(Text(view_.status), GetParam().status);
  EXPECT_EQ(Text(view_.button), "Dial");
  EXPECT_FALSE(session->RedialPending());
  EXPECT_FALSE(modem_->Dtr());  // DTR dropped: the modem let go of the line
}

INSTANTIATE_TEST_SUITE_P(
    PollResults, AttemptEndedByResult,
    ::testing::Values(EndingCase{DialOutcome::NoCarrier, "Line has no carrier."},
                      EndingCase{DialOutcome::Error, "Modem error, check your settings."},
                      EndingCase{DialOutcome::NoDialtone, "No dial tone is detected."},
                      EndingCase{DialOutcome::Busy, "Line is busy."}));

class AttemptNotEndedByResult : public DialSessionTest,
                                public ::testing::WithParamInterface<DialOutcome> {};

// DialTimeout 0 switches the time-out off. The two minutes waited are longer than the default of
// 50 seconds, so a time-out still in force would end the attempt and fail the test.
TEST_P(AttemptNotEndedByResult, KeepsDialingWithoutTimeOut) {
  Set("DialTimeout", "0");
  modem_->QueueDialOutcome(GetParam(), 1000);
  auto session = Open("5551234");
  clock_.Advance(120000);
  EXPECT_TRUE(session->IsDialing());
  EXPECT_EQ(Text(view_.status), "Dialing, pickup your phone, click Hangup.");
}

// Connect belongs here too: the session goes on dialing after it, and the user is still asked to
// pick up the phone and click Hangup.
INSTANTIATE_TEST_SUITE_P(PollResults, AttemptNotEndedByResult,
                         ::testing::Values(DialOutcome::NoAnswer, DialOutcome::Connect,
                                           DialOutcome::Silence, DialOutcome::Garbage));

// The queued Silence keeps the simulated modem from giving a result of its own, so RING and OK are
// what the polls find. Both have arrived by the end of the 10 seconds.
TEST_F(DialSessionTest, RingAndOkDoNotEndTheAttempt) {
  Set("DialTimeout", "0");
  modem_->QueueDialOutcome(DialOutcome::Silence);
  auto session = Open("5551234");
  modem_->Transmit("\r\nRING\r\n", 1000);
  modem_->Transmit("\r\nOK\r\n", 3000);
  clock_.Advance(10000);
  EXPECT_TRUE(session->IsDialing());
}

// The minute after the busy result is far longer than the default pause of one second, so an
// unwanted redial would show up as a second command. The busy count stays 0 because busy results
// are not counted while redial is off.
TEST_F(DialSessionTest, BusyWithoutRedialDoesNotRedial) {
  modem_->QueueDialOutcome(DialOutcome::Busy);
  auto session = Open("5551234");
  ASSERT_TRUE(AdvanceUntil([&] { return !session->IsDialing(); }, 10000));
  clock_.Advance(60000);
  EXPECT_EQ(Text(view_.status), "Line is busy.");
  EXPECT_EQ(Text(view_.button), "Dial");
  EXPECT_EQ(DialCommands().size(), 1u);
  EXPECT_EQ(session->BusyCount(), 0);
}

TEST_F(DialSessionTest, RedialPauseFiveMaximumTwoDialsTwice) {
  Set("Redial", "Yes");
  Set("RedialPause", "5");
  Set("RedialMaximum", "2");
  modem_->QueueDialOutcome(DialOutcome::Busy);
  auto session = Open("5551234");
  EXPECT_TRUE(view_.redial);
  ASSERT_TRUE(AdvanceUntil([&] { return session->RedialPending(); }, 10000));
  EXPECT_EQ(Text(view_.status), "Busy, will try again...");
  EXPECT_EQ(Text(view_.button), "Dial");
  clock_.Advance(4800);
  EXPECT_EQ(DialCommands().size(), 1u);  // the pause is not over yet
  ASSERT_TRUE(AdvanceUntil([&] { return session->IsStarting(); }, 400));
  ASSERT_TRUE(PlaceDial(*session));
  ASSERT_TRUE(AdvanceUntil([&] { return session->IsDialing(); }, 400));
  EXPECT_EQ(DialCommands().size(), 2u);
  ASSERT_TRUE(AdvanceUntil([&] { return !session->IsDialing(); }, 10000));
  clock_.Advance(60000);
  EXPECT_EQ(Text(view_.status), "Line is busy.");
  EXPECT_FALSE(session->RedialPending());
  EXPECT_EQ(DialCommands().size(), 2u);
  EXPECT_EQ(session->BusyCount(), 2);
}

// RedialMaximum is left unset, which must mean no limit. A round takes about half a second until
// busy plus the one-second pause, so a minute has room for some 40 dials; asking for more than 10
// leaves a wide margin for polling.
TEST_F(DialSessionTest, RedialMaximumZeroKeepsRedialing) {
  Set("Redial", "Yes");
  Set("RedialPause", "1");
  modem_->QueueDialOutcome(DialOutcome::Busy, 500);
  auto session = Open("5551234");
  clock_.Advance(60000);
  EXPECT_GT(DialCommands().size(), 10u);
}

TEST_F(DialSessionTest, ButtonResetsBusyCountButStartDialDoesNot) {
  Set("Redial", "Yes");
  Set("RedialMaximum", "3");
  modem_->QueueDialOutcome(DialOutcome::Busy, 500);
  auto session = Open("5551234");
  ASSERT_TRUE(AdvanceUntil([&] { return session->RedialPending(); }, 5000));
  EXPECT_EQ(session->BusyCount(), 1);
  // A DDE dial while the redial waits: hang up, new name and number, start dial.
  session->HangUp(true);
  session->SetName("");
  session->Compose("555-9999");
  session->StartDial();
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_FALSE(session->RedialPending());
  EXPECT_TRUE(session->IsDialing());
  EXPECT_EQ(DialCommands().back(), "ATDT5559999");
  EXPECT_EQ(session->BusyCount(), 1);
  session->DialButton();  // Hangup
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_EQ(session->BusyCount(), 0);
}

// The RedialPause text and the pause in milliseconds that it must give.
struct PauseCase {
  const char* setting;
  int64_t pauseMs;
};

class RedialPauseSetting : public DialSessionTest,
                           public ::testing::WithParamInterface<PauseCase> {};

TEST_P(RedialPauseSetting, StartsRedialTimerOfThatLength) {
  Set("Redial", "Yes");
  Set("RedialPause", GetParam().setting);
  modem_->QueueDialOutcome(DialOutcome::Busy, 500);
  auto session = Open("5551234");
  ASSERT_TRUE(AdvanceUntil([&] { return session->RedialPending(); }, 5000));
  clock_.Advance(GetParam().pauseMs - 50);
  EXPECT_TRUE(session->RedialPending());
  EXPECT_EQ(DialCommands().size(), 1u);
  clock_.Advance(150);
  EXPECT_TRUE(session->IsStarting());
  ASSERT_TRUE(PlaceDial(*session));
  EXPECT_EQ(DialCommands().size(), 2u);
}

// Text and negative values keep the default of one second instead of a pause of nothing or of
// weeks.
INSTANTIATE_TEST_SUITE_P(Values, RedialPauseSetting,
                         ::testing::Values(PauseCase{"60", 60000}, PauseCase{"5", 5000},
                                           PauseCase{"", 1000}, PauseCase{"soon", 1000},
                                           PauseCase{"-5", 1000}));

// A pause too large is cut to 32767 seconds, about 9.1 hours, instead of wrapping round to a short
// or negative one. The check stops 100 ms before that and covers the lower side: the redial has
// not fired early.
TEST_F(DialSessionTest, HugeRedialPauseWaitsNineHours) {
  Set("Redial", "Yes");
  Set("RedialPause", "99999999999");
  modem_->QueueDialOutcome(DialOutcome::Busy, 500);
  auto session = Open("5551234");
  ASSERT_TRUE(AdvanceUntil([&] { return session->RedialPending(); }, 5000));
  clock_.Advance(int64_t(32767) * 1000 - 100);
  EXPECT_TRUE(session->RedialPending());
}

// The DialTimeout text and the number of seconds after which a silent attempt must end.
struct TimeoutCase {
  const char* setting;
  int seconds;
};

class DialTimeoutSetting : public DialSessionTest,
                           public ::testing::WithParamInterface<TimeoutCase> {};

// The time-out is noticed by a poll, so it may come somewhat late but not early. With "10" the
// attempt must still run at 9.9 seconds and be over by 12.5.
TEST_P(DialTimeoutSetting, EndsSilentAttemptOnceExceeded) {
  Set("DialTimeout", GetParam().setting);
  modem_->QueueDialOutcome(DialOutcome::Silence);
  auto session = Open("5551234");
  clock_.Advance(int64_t(GetParam().seconds) * 1000 - 100);
  EXPECT_TRUE(session->IsDialing());
  ASSERT_TRUE(AdvanceUntil([&] { return !session->IsDialing(); }, 2500));
  EXPECT_EQ(Text(view_.status), "Dialing timed out.");
  EXPECT_EQ(Text(view_.button), "Dial");
}

// Empty, non-numeric and negative texts fall back to 50 seconds. Zero is not among them, as it
// switches the time-out off.
INSTANTIATE_TEST_SUITE_P(Values, DialTimeoutSetting,
                         ::testing::Values(TimeoutCase{"", 50}, TimeoutCase{"50", 50},
                                           TimeoutCase{"10", 10}, TimeoutCase{"abc", 50},
                                           TimeoutCase{"-3", 50}));

// If a later poll read the setting again, it would find 0 and the attempt would go on without end.
// Timing out shows that the first value stays in force.
TEST_F(DialSessionTest, DialTimeoutIsReadOnceForTheDialog) {
  Set("DialTimeout", "10");
  modem_->QueueDialOutcome(DialOutcome::Silence);
  auto session = Open("5551234");
  clock_.Advance(1000);  // the first poll reads it
  Set("DialTimeout", "0");
  ASSERT_TRUE(AdvanceUntil([&] { return !session->IsDialing(); }, 12000));
  EXPECT_EQ(Text(view_.status), "Dialing timed out.");
}

TEST_F(DialSessionTest, HangupWithAbortSendsCarriageReturnAndDropsDtr) {
  modem_->QueueDialOutcome(DialOutcome::Silence);
  auto session = Open("5551234");
  clock_.Advance(1000);
  ASSERT_TRUE(modem_->Dialing());
  const size_t before = modem_->Received().size();
  session->DialButton();
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_FALSE(session->IsDialing());
  EXPECT_EQ(modem_->Received().substr(before), "\r");
  EXPECT_FALSE(modem_->Dtr());
  EXPECT_FALSE(modem_->Dialing());
  EXPECT_TRUE(view_.status.IsEmpty());
  EXPECT_EQ(Text(view_.button), "Dial");
}

// Escape hangs up first and closes the dialog when there is nothing left to hang up. The view's
// end result starts at -1, so 0 shows that the session passed it.
TEST_F(DialSessionTest, EscapeWhileDialingHangsUpAndSecondEscapeEnds) {
  modem_->QueueDialOutcome(DialOutcome::Silence);
  auto session = Open("5551234");
  session->Escape();
  EXPECT_FALSE(session->IsDialing());
  EXPECT_FALSE(view_.ended);
  session->Escape();
  EXPECT_TRUE(view_.ended);
  EXPECT_EQ(view_.endResult, 0);
}

// The recorded view does not report edits, so each test step changes the field and then calls
// DialStringChanged, which reads the new text. The button follows the text: enabled with a number,
// disabled when empty.
TEST_F(DialSessionTest, EditingFieldWhileDialingHangsUpAndCancelsRedial) {
  modem_->QueueDialOutcome(DialOutcome::Silence);
  auto session = Open("5551234");
  view_.field = "55512345";
  session->DialStringChanged();
  EXPECT_FALSE(session->IsDialing());
  EXPECT_TRUE(view_.buttonEnabled);
  view_.field = "";
  session->DialStringChanged();
  EXPECT_FALSE(view_.buttonEnabled);
}

TEST_F(DialSessionTest, PortThatCannotOpenEndsDialogStartWithMessage) {
  Set("Port", "2");  // nothing on COM2
  DialSession session(ReadModemSettings(ini_), "5551234", "");
  EXPECT_FALSE(session.Start(&view_));
  EXPECT_TRUE(session.PortUnavailable());
  EXPECT_EQ(view_.messages, std::vector<unsigned>{IDS_PORTOPENFAILED});
  ASSERT_EQ(view_.details.size(), 1u);
  EXPECT_EQ(view_.details[0].rfind("COM2", 0), 0u) << view_.details[0];
  EXPECT_FALSE(session.IsDialing());
}

// UserModemInit goes out as a command of its own with AT in front, before the dial command, unlike
// PhoModemInit, which is part of the dial line. Its refusal is reported but does not stop the
// call.
TEST_F(DialSessionTest, RefusedUserInitShowsMessageAndDialingGoesOn) {
  Set("UserModemInit", "&Q9");
  modem_->ScriptCommand("AT&Q9", "ERROR");
  auto session = Open("5551234");
  EXPECT_EQ(view_.messages, std::vector<unsigned>{IDS_INITFAILED});
  EXPECT_TRUE(session->IsDialing());
  EXPECT_EQ(modem_->CommandLines().front(), "AT&Q9");
}

// A dial asked for while the modem still has to answer the user's init string (the DDE service
// redirecting the dialog, served during that wait) waits for the answer instead of taking the
// port from under it: the init's answer is still its own, and the one dial that follows is the
// redirected number's, not hung up by the Dial the dialog posts after its start.
TEST_F(DialSessionTest, ADialAskedForDuringTheUserInitWaitsForItsAnswer) {
  Set("UserModemInit", "&Q9");
  modem_->ScriptCommand("AT&Q9", "OK");
  modem_->SetReplyDelayMs(1000);
  auto session =
      std::make_unique<DialSession>(ReadModemSettings(ini_), MString("5551234"), MString());
  struct Redirect final : TimerTarget {
    DialSession* session = nullptr;
    void OnTimer(unsigned id) override {
      Timers().Kill(this, id);
      session->HangUp(true);
      session->Compose(MString("5550000"));
      session->StartDial();
    }
  } redirect;
  redirect.session = session.get();
  Timers().Set(&redirect, 1, 500);  // in the middle of the init's wait
  ASSERT_TRUE(session->Start(&view_));
  EXPECT_TRUE(view_.messages.empty()) << "the init string's OK was its own";
  session->DialButton();  // the dialog's posted Dial: the redirected dial must go on
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_TRUE(AdvanceUntil([&] { return session->IsDialing(); }, 5000));
  EXPECT_EQ(DialCommands(), std::vector<std::string>{"ATDT5550000"});
  Timers().KillAll(&redirect);
}

// The session knows its line only as a Line: a modem line handed to it as the line calls go on
// is taken, set up and dialled the modem's way (its port opened, the init string and its refusal,
// the dialing prefix and the modem's own texts), exactly as the session's own modem line is.
TEST_F(DialSessionTest, AModemLineHandedInAsTheLineIsUsedTheModemsWay) {
  Set("UserModemInit", "&Q9");
  Set("Prefix", "9,");
  modem_->ScriptCommand("AT&Q9", "ERROR");
  modem_->QueueDialOutcome(DialOutcome::NoCarrier, 500);
  const ModemSettings settings = ReadModemSettings(ini_);
  const LineMaker modemLine = [&settings](LineEvents& events, std::string&) {
    return std::make_unique<ModemLine>(settings, nullptr, events);
  };
  DialSession session(settings, MString("5551234"), MString("Bob"), nullptr, nullptr, modemLine);
  ASSERT_TRUE(session.Start(&view_));
  EXPECT_TRUE(modem_->Dtr()) << "the port was not taken";
  EXPECT_TRUE(AdvanceUntil([&] { return !view_.messages.empty(); }, 5000));
  EXPECT_EQ(view_.messages, std::vector<unsigned>{IDS_INITFAILED});
  session.DialButton();
  ASSERT_TRUE(PlaceDial(session));
  EXPECT_EQ(DialCommands(), std::vector<std::string>{"ATDT9,5551234"});
  EXPECT_TRUE(AdvanceUntil([&] { return !session.IsDialing(); }, 5000));
  EXPECT_EQ(Text(view_.status), Text(IDS_NOCARRIER));
}

TEST_F(DialSessionTest, PortGoneBetweenAttemptsShowsCannotDialAndStaysIdle) {
  modem_->QueueDialOutcome(DialOutcome::NoCarrier, 1000);
  auto session = Open("5551234");
  ASSERT_TRUE(AdvanceUntil([&] { return !session->IsDialing(); }, 5000));
  DetachSimModem(1);
  session->DialButton();
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_EQ(view_.messages, std::vector<unsigned>{IDS_CANNOTDIAL});
  EXPECT_FALSE(session->IsDialing());
  EXPECT_EQ(Text(view_.button), "Dial");
  // The modem comes back: the next attempt opens the port again.
  modem_ = AttachSimModem(1);
  session->DialButton();
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_TRUE(session->IsDialing());
}

// Over the 256 characters the modem takes after its dial command, from the number or from the
// user's typing: the user is told that it is too long, not to check the modem settings.
TEST_F(DialSessionTest, DialStringOver256CharactersIsRefusedAsTooLong) {
  auto composed = std::make_unique<DialSession>(ReadModemSettings(ini_),
                                                MString(std::string(257, '5')), MString());
  EXPECT_FALSE(composed->Start(&view_));
  ASSERT_EQ(view_.messages, std::vector<unsigned>{IDS_DIALSTRINGTOOLONG});
  EXPECT_EQ(Text(IDS_DIALSTRINGTOOLONG), "Cannot dial: the number is too long for the modem.");
  EXPECT_NE(view_.details[0].find("at most 256 characters"), std::string::npos) << view_.details[0];
  composed.reset();

  auto session =
      std::make_unique<DialSession>(ReadModemSettings(ini_), MString("5551234"), MString());
  ASSERT_TRUE(session->Start(&view_));
  view_.field = MString(std::string(257, '5'));
  session->DialButton();
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_EQ(view_.messages, (std::vector<unsigned>{IDS_DIALSTRINGTOOLONG, IDS_DIALSTRINGTOOLONG}));
  EXPECT_FALSE(session->IsDialing());
  EXPECT_EQ(Text(view_.button), "Dial");
  EXPECT_TRUE(DialCommands().empty());
}

// The time-out must not depend on the modem saying anything. About 18 of the 20 seconds remain
// when it falls silent, which the 25-second limit covers.
TEST_F(DialSessionTest, ModemFallingSilentMidDialTimesOut) {
  Set("DialTimeout", "20");
  modem_->QueueDialOutcome(DialOutcome::Silence);
  auto session = Open("5551234");
  clock_.Advance(2000);
  modem_->SetResponding(false);
  ASSERT_TRUE(AdvanceUntil([&] { return !session->IsDialing(); }, 25000));
  EXPECT_EQ(Text(view_.status), "Dialing timed out.");
  EXPECT_FALSE(session->RedialPending());
}

// Whatever ends or starts an attempt (a dial, BUSY, the redial pause, the user's hang-up, a dial
// string too long for the modem), "Dialing, pickup your phone, click Hangup." shows only while
// button 1 reads "Hangup".
TEST_F(DialSessionTest, StatusSaysDialingOnlyWhileTheButtonReadsHangup) {
  Set("Redial", "Yes");
  Set("RedialPause", "2");
  modem_->QueueDialOutcome(DialOutcome::Busy, 1000);
  modem_->QueueDialOutcome(DialOutcome::Silence);
  auto session = Open("5551234");
  ASSERT_TRUE(AdvanceUntil([&] { return session->RedialPending(); }, 5000));
  ASSERT_TRUE(AdvanceUntil([&] { return session->IsDialing(); }, 5000));
  session->DialButton();  // the user hangs up
  EXPECT_TRUE(PlaceDial(*session));
  view_.field = MString(std::string(257, '5'));
  session->DialButton();  // too long for the modem: cannot dial
  EXPECT_TRUE(PlaceDial(*session));
  ASSERT_EQ(view_.messages, std::vector<unsigned>{IDS_DIALSTRINGTOOLONG});
  const std::string dialing = Text(IDS_DIALING);
  int dialingShown = 0;
  for (const std::string& shown : view_.shown) {
    const bool saysDialing = shown.rfind(dialing + " / ", 0) == 0;
    dialingShown += saysDialing;
    EXPECT_EQ(saysDialing, shown == dialing + " / Hangup") << ::testing::PrintToString(view_.shown);
  }
  // The dial string too long for the modem is refused before a dial starts.
  EXPECT_GE(dialingShown, 2) << "the first dial and the redial";
  EXPECT_EQ(view_.shown.back(), " / Dial");
}

// Dials asked for while "Cannot dial" is up (another program's, served by the box's loop) leave
// their number in the field and try nothing: one message for one cause, and the user dials the
// number from the field once the message is answered.
TEST_F(DialSessionTest, DialsWhileCannotDialIsUpTryNothingAndShowNoSecondMessage) {
  modem_->QueueDialOutcome(DialOutcome::Silence);
  auto session = Open("5551234");
  session->DialButton();  // hung up
  EXPECT_TRUE(PlaceDial(*session));
  DetachSimModem(1);
  view_.whileMessage = [&] {
    for (const char* number : {"5550001", "5550002"}) {
      session->HangUp(true);
      session->Compose(MString(number));
      session->StartDial();
    }
  };
  session->DialButton();
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_EQ(view_.messages, std::vector<unsigned>{IDS_CANNOTDIAL});
  EXPECT_EQ(Text(view_.field), "5550002");
  EXPECT_FALSE(session->IsDialing());
  modem_ = AttachSimModem(1);
  clock_.Advance(1000);
  EXPECT_TRUE(DialCommands().empty()) << "nothing dialled behind the message";
  session->DialButton();
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_TRUE(session->IsDialing());
  EXPECT_EQ(DialCommands(), std::vector<std::string>{"ATDT5550002"});
}

// Refused dials asked for while the box that refuses a number is up (requests from other programs,
// served by the box's loop) are answered by that box: no second box opens inside it.
TEST_F(DialSessionTest, RefusedDialsWhileTheRefusalIsUpShowNoSecondMessage) {
  auto session = Open("5551234");
  modem_->QueueDialOutcome(DialOutcome::Silence);
  session->HangUp(true);
  view_.whileMessage = [&] {
    for (const char* number : {"555;Z", "555;Z", "777;Q"}) {
      session->HangUp(true);
      session->Compose(MString(number));
      session->StartDial();
    }
  };
  session->Compose(MString("555;Z"));
  session->StartDial();
  EXPECT_EQ(view_.messages, std::vector<unsigned>{IDS_NUMBERREFUSED});
  EXPECT_EQ(DialCommands(), std::vector<std::string>{"ATDT5551234"})
      << "nothing dialled behind the message";
  // Once it is answered, the next refused number is told again, with its own reason.
  session->Compose(MString("555;Z"));
  EXPECT_EQ(view_.messages, (std::vector<unsigned>{IDS_NUMBERREFUSED, IDS_NUMBERREFUSED}));
  session->Compose(MString("555-9999"));
  session->StartDial();
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_EQ(DialCommands(), (std::vector<std::string>{"ATDT5551234", "ATDT5559999"}));
}

// A number refused while a call is under way says why and touches nothing else: the call, the
// field and the number dialled again by Dial stay. One the rules take is left to the caller.
TEST_F(DialSessionTest, RefuseSaysWhyAndLeavesTheCallUnderWayAlone) {
  modem_->QueueDialOutcome(DialOutcome::Silence);
  auto session = Open("555-1234");
  ASSERT_TRUE(session->IsDialing());
  EXPECT_TRUE(session->Refuse(MString("555;Z")));
  EXPECT_EQ(view_.messages, std::vector<unsigned>{IDS_NUMBERREFUSED});
  EXPECT_NE(view_.details.back().find("555;Z"), std::string::npos) << view_.details.back();
  EXPECT_TRUE(session->IsDialing());
  EXPECT_TRUE(modem_->Dialing());
  EXPECT_EQ(Text(view_.field), "555-1234");
  EXPECT_EQ(Text(view_.button), "Hangup");
  EXPECT_FALSE(session->Refuse(MString("555-9999")));
  EXPECT_FALSE(session->Refuse(MString()));
  EXPECT_EQ(view_.messages.size(), 1u);
  session->DialButton();  // hangs up
  session->DialButton();  // and dials the field again
  EXPECT_TRUE(PlaceDial(*session));
  EXPECT_EQ(DialCommands(), (std::vector<std::string>{"ATDT5551234", "ATDT5551234"}));
}

// Closed, the session lets the port go at once and dials no more, whatever asks it to.
TEST_F(DialSessionTest, ClosedSessionFreesThePortAndDialsNoMore) {
  modem_->QueueDialOutcome(DialOutcome::Silence);
  auto session = Open("5551234");
  session->CloseButton();
  EXPECT_TRUE(session->Finished());
  EXPECT_FALSE(session->PortUnavailable());
  MZelpComm next(1, 2400);
  ASSERT_EQ(next.Open(), 1) << next.OpenProblem();
  next.Close();
  const size_t before = modem_->CommandLines().size();
  session->Compose(MString("5559999"));
  session->StartDial();
  EXPECT_TRUE(PlaceDial(*session));
  session->DialButton();
  EXPECT_TRUE(PlaceDial(*session));
  clock_.Advance(3000);
  EXPECT_EQ(modem_->CommandLines().size(), before);
  EXPECT_FALSE(session->IsDialing());
}

// A single close does both steps, where Escape needs two presses while dialing.
TEST_F(DialSessionTest, ClosingHangsUpAndEnds) {
  modem_->QueueDialOutcome(DialOutcome::Silence);
  auto session = Open("5551234");
  session->CloseButton();
  EXPECT_FALSE(session->IsDialing());
  EXPECT_TRUE(view_.ended);
  EXPECT_FALSE(modem_->Dtr());
}

TEST_F(DialSessionTest, DestroyingSessionClosesPortAndWritesTrace) {
  Set("Debug", "Yes");
  modem_->QueueDialOutcome(DialOutcome::Silence);
  {
    auto session = Open("5551234");
    auto* line = dynamic_cast<ModemLine*>(session->GetLine());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->Modem().IsOpen());
  }
  EXPECT_FALSE(modem_->Dtr());
  char buffer[64] = {};
  GetPrivateProfileString("ZELPComm", nullptr, "", buffer, sizeof buffer,
                          "C:\\WINDOWS\\zelpcomm.out");
  EXPECT_NE(buffer[0], '\0');
}

}  // namespace
}  // namespace zelp
