// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer's DDE execute commands and DialText: normalisation, the table order, what each
// command makes an open or a new Dial dialog do, and the acknowledgement each one gets.
#include "dialer/app/ddecommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zelp {
namespace {

// Records every entry point called, in order, as the Dial dialog would receive them.
class RecordingDialog : public DialDialogEntryPoints {
 public:
  void HangUp(bool abort) override { calls.push_back(abort ? "HangUp(abort)" : "HangUp"); }
  void SetName(const MString& name) override {
    calls.push_back("SetName(" + std::string(name.View()) + ")");
  }
  void Compose(const MString& number) override {
    calls.push_back("Compose(" + std::string(number.View()) + ")");
  }
  // As the dialing rules refuse them, numbers with a ";" cannot be dialled.
  bool Refuse(const MString& number) override {
    if (number.View().find(';') == std::string_view::npos) return false;
    calls.push_back("Refuse(" + std::string(number.View()) + ")");
    return true;
  }
  void StartDial() override { calls.push_back("StartDial"); }
  void EndAsClose() override {
    calls.push_back("EndAsClose");
    state = DialDialogState::kEnded;
    if (onEnd) onEnd();
  }
  DialDialogState State() const override { return state; }
  DialDialogState state = DialDialogState::kOpen;
  std::vector<std::string> calls;
  std::function<void()> onEnd;
};

// A frame without windows: the "modal run" of a new dialog calls whileOpen, standing for the
// requests that reach the frame while the dialog's loop runs.
class FakeHost : public DialTextHost {
 public:
  bool FocusWindowExists() override { return focus; }
  bool FrameEnabled() override { return enabled; }
  void EnableFrame(bool enable) override {
    enabled = enable;
    enableCalls.push_back(enable);
  }
  DialRunEnd RunDialDialog(const MString& number,
                           const std::function<void(DialDialogEntryPoints*)>& opened) override {
    if (!canOpen) return DialRunEnd::kNotOpened;
    opened_.push_back(std::string(number.View()));
    RecordingDialog& dialog = dialogs.emplace_back();
    dialog.state = std::exchange(nextState, DialDialogState::kOpen);
    dialog.calls.push_back("Opened(" + std::string(number.View()) + ")");
    opened(&dialog);
    if (whileOpen) {
      auto work = std::move(whileOpen);
      work();
    }
    frameEnabledWhileOpen = enabled;
    return dialog.state == DialDialogState::kPortUnavailable ? DialRunEnd::kPortUnavailable
                                                             : DialRunEnd::kEnded;
  }
  void KeepNumber(const MString& number) override { kept.push_back(std::string(number.View())); }
  const std::vector<std::string>& OpenedNumbers() const { return opened_; }
  // A DialDialogRun as the frame gives one for a dial inside the program.
  DialDialogRun RunFor(const MString& number) {
    return [this, number](const std::function<void(DialDialogEntryPoints*)>& opened) {
      return RunDialDialog(number, opened);
    };
  }

  std::vector<std::string> kept;
  DialDialogState nextState = DialDialogState::kOpen;  // of the next dialog opened

  bool focus = true;
  bool enabled = true;
  bool canOpen = true;
  bool frameEnabledWhileOpen = true;
  std::vector<bool> enableCalls;
  std::function<void()> whileOpen;
  std::vector<RecordingDialog> dialogs = [] {
    std::vector<RecordingDialog> v;
    v.reserve(8);  // pointers handed out stay valid
    return v;
  }();

 private:
  std::vector<std::string> opened_;
};

struct NormaliseCase {
  const char* command;
  const char* normalised;
};

// The first "]" has to go before the trailing ")"s are looked for: in "[DIAL(555-1234)]" the ")"
// is not at the end until then. Control characters are dropped outright here, not replaced by
// spaces. The last input is split into two literals because "\x01" would otherwise take the 5
// after it as another hex digit.
TEST(DdeCommands, NormalisationUpperCasesDropsSpacesFirstBracketAndClosingParens) {
  const NormaliseCase cases[] = {
      {"[DIAL(555-1234)]", "[DIAL(555-1234"},
      {"[dial( 555 1234 )]", "[DIAL(5551234"},
      {"[DIAL(1-800-flowers)]", "[DIAL(1-800-FLOWERS"},
      {"555-1234", "555-1234"},
      {"[HANGUP]", "[HANGUP"},
      {"[a]b]", "[AB]"},  // only the first "]" goes
      {"x)y))", "X)Y"},   // only the trailing ")"s go
      {"", ""},
      {"[DIAL(555\r\nATH1)]", "[DIAL(555ATH1"},  // no line ends reach a command line
      {"[DIAL(5\t5\x01"
       "5\x7f)]",
       "[DIAL(555"},
  };
  for (const NormaliseCase& c : cases)
    EXPECT_EQ(NormaliseDdeCommand(c.command), c.normalised) << c.command;
}

struct MatchCase {
  const char* normalised;
  DdeAction action;
  const char* dialText;
};

// The search finds "[DIAL(" anywhere, but the number is cut six characters from the start of the
// whole text. In "XY[DIAL(123" that drops "XY[DIA" and leaves "L(123". Text matching no entry is
// dialled whole, even when it is empty.
TEST(DdeCommands, TableIsSearchedInOrderAndDialTakesTextAfterSixCharacters) {
  const MatchCase cases[] = {
      {"[DIAL(555-1234", DdeAction::kDial, "555-1234"},
      {"XY[DIAL(123", DdeAction::kDial, "L(123"},
      {"[HANGUP", DdeAction::kHangUp, ""},
      {"[CLOSE", DdeAction::kClose, ""},
      {"[HANGUP[CLOSE", DdeAction::kHangUp, ""},
      {"[CLOSE[DIAL(9", DdeAction::kDial, "[DIAL(9"},  // "[DIAL(" is tested first
      {"555-1234", DdeAction::kDial, "555-1234"},
      {"", DdeAction::kDial, ""},
  };
  for (const MatchCase& c : cases) {
    DdeCommand command = MatchDdeCommand(c.normalised);
    EXPECT_EQ(command.action, c.action) << c.normalised;
    EXPECT_EQ(command.dialText, c.dialText) << c.normalised;
  }
}

// The user part of a SIP address is case-sensitive: it is dialled as it came; numbers and the
// command words are matched and dialled upper-cased as before.
TEST(DdeCommands, ASipAddressIsDialledInTheCaseItCame) {
  const std::pair<const char*, const char*> cases[] = {
      {"[DIAL(sip:Ann.Baker@pbx.example.org)]", "sip:Ann.Baker@pbx.example.org"},
      {"[dial( Sips:Bob@Example.org;transport=tls )]", "Sips:Bob@Example.org;transport=tls"},
      {"sip:ann@pbx.example.org", "sip:ann@pbx.example.org"},
      {"[DIAL(1-800-flowers)]", "1-800-FLOWERS"},
      {"[DIAL(tel:555-call)]", "TEL:555-CALL"},
  };
  for (const auto& [given, dialText] : cases) {
    const std::optional<DdeCommand> command = ParseDdeCommand(given);
    ASSERT_TRUE(command.has_value()) << given;
    EXPECT_EQ(command->action, DdeAction::kDial) << given;
    EXPECT_EQ(command->dialText, dialText) << given;
  }
}

// ExecuteDdeCommand returns after the modal run has ended, so 32768, the acknowledgement, comes
// when the dialog is gone. The frame is disabled for the length of the run.
TEST(DdeCommands, DialWithoutDialogOpensOneForTheNumberAndAcknowledgesAfterItClosed) {
  FakeHost host;
  DialTextRule dialer(host);
  EXPECT_EQ(ExecuteDdeCommand("[dial( 555 1234 )]", dialer), 32768u);
  EXPECT_EQ(host.OpenedNumbers(), std::vector<std::string>{"5551234"});
  EXPECT_EQ(dialer.Tracked(), nullptr);  // released when its run returned
  EXPECT_FALSE(host.frameEnabledWhileOpen);
  EXPECT_EQ(host.enableCalls, (std::vector<bool>{false, true}));
}

// One DialTextRule serves three dials in a row. Each opens a dialog of its own, because the run
// before it has returned and released its dialog.
TEST(DdeCommands, PlainTextAndOddPrefixDialAsTheTableSays) {
  FakeHost host;
  DialTextRule dialer(host);
  ExecuteDdeCommand("555-1234", dialer);
  ExecuteDdeCommand("XY[DIAL(123)]", dialer);
  ExecuteDdeCommand("[DIAL(1-800-flowers)]", dialer);
  EXPECT_EQ(host.OpenedNumbers(), (std::vector<std::string>{"555-1234", "L(123", "1-800-FLOWERS"}));
}

// With no dialog tracked there is nothing to act on, and the answer is still 32768. The empty
// enableCalls shows that the frame was not touched either.
TEST(DdeCommands, HangUpAndCloseWithoutDialogAreAcknowledgedAndDoNothing) {
  FakeHost host;
  DialTextRule dialer(host);
  EXPECT_EQ(ExecuteDdeCommand("[HANGUP]", dialer), 32768u);
  EXPECT_EQ(ExecuteDdeCommand("[CLOSE]", dialer), 32768u);
  EXPECT_TRUE(host.OpenedNumbers().empty());
  EXPECT_TRUE(host.enableCalls.empty());
}

// The inner commands run while the first dial is still inside RunDialDialog, so they reuse its
// dialog instead of opening another. The old call is hung up before the new number goes in, and
// the name is cleared because it belonged to the old number. An empty number does all this except
// StartDial.
TEST(DdeCommands, DialIntoOpenDialogHangsUpClearsNameComposesAndStarts) {
  FakeHost host;
  DialTextRule dialer(host);
  host.whileOpen = [&] {
    EXPECT_EQ(ExecuteDdeCommand("[DIAL(777)]", dialer), 32768u);
    EXPECT_EQ(ExecuteDdeCommand("[DIAL()]", dialer), 32768u);  // empty: no start
  };
  ExecuteDdeCommand("[DIAL(555)]", dialer);
  ASSERT_EQ(host.dialogs.size(), 1u);
  EXPECT_EQ(host.dialogs[0].calls,
            (std::vector<std::string>{"Opened(555)", "HangUp(abort)", "SetName()", "Compose(777)",
                                      "StartDial", "HangUp(abort)", "SetName()", "Compose()"}));
}

// A number that cannot be dialled, from outside or inside the program, is only refused by the
// open dialog: its call, its name and its number stay; a good number afterwards dials as ever.
TEST(DdeCommands, RefusedNumberIntoOpenDialogLeavesItsCallAlone) {
  FakeHost host;
  DialTextRule dialer(host);
  host.whileOpen = [&] {
    EXPECT_EQ(ExecuteDdeCommand("[DIAL(555;Z)]", dialer), 32768u);
    EXPECT_TRUE(dialer.DialText(MString("1;Q")));
    dialer.DialNumber(MString("2;Z"), MString("Bob"), host.RunFor(MString("2;Z")));
    ExecuteDdeCommand("[DIAL(777)]", dialer);
  };
  ExecuteDdeCommand("[DIAL(555)]", dialer);
  ASSERT_EQ(host.dialogs.size(), 1u);
  EXPECT_EQ(host.dialogs[0].calls,
            (std::vector<std::string>{"Opened(555)", "Refuse(555;Z)", "Refuse(1;Q)", "Refuse(2;Z)",
                                      "HangUp(abort)", "SetName()", "Compose(777)", "StartDial"}));
}

// "[CLOSE" hangs up before it ends the dialog, which accounts for the second HangUp(abort).
// Tracking stops at the close, not when the run returns, so the last "[HANGUP]" leaves no entry in
// the calls.
TEST(DdeCommands, HangUpAndCloseReachTheDialogAnEarlierDialOpened) {
  FakeHost host;
  DialTextRule dialer(host);
  host.whileOpen = [&] {
    EXPECT_EQ(ExecuteDdeCommand("[HANGUP]", dialer), 32768u);
    EXPECT_EQ(ExecuteDdeCommand("[close]", dialer), 32768u);
    EXPECT_EQ(dialer.Tracked(), nullptr);   // no longer tracked once closed
    ExecuteDdeCommand("[HANGUP]", dialer);  // reaches nothing now
  };
  ExecuteDdeCommand("[DIAL(555)]", dialer);
  EXPECT_EQ(host.dialogs[0].calls, (std::vector<std::string>{"Opened(555)", "HangUp(abort)",
                                                             "HangUp(abort)", "EndAsClose"}));
}

// After "[CLOSE]" the first run is still on the stack, but its dialog is no longer tracked, so the
// next dial opens a second one, nested in the first. Nothing may stay tracked once both runs have
// returned.
TEST(DdeCommands, DialAfterCloseWhileTheOldRunUnwindsOpensANewDialog) {
  FakeHost host;
  DialTextRule dialer(host);
  host.whileOpen = [&] {
    ExecuteDdeCommand("[CLOSE]", dialer);
    // Set while the outer work runs, so the nested dialog picks it up as its own.
    host.whileOpen = [&] { EXPECT_EQ(dialer.Tracked(), &host.dialogs[1]); };
    ExecuteDdeCommand("[DIAL(2)]", dialer);
  };
  ExecuteDdeCommand("[DIAL(1)]", dialer);
  EXPECT_EQ(host.OpenedNumbers(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(dialer.Tracked(), nullptr);
}

// A dialog closed from inside a wait on the modem has let its port go, but its run returns only
// once that wait has: a dial meanwhile gets a dialog of its own, not the one going away.
TEST(DdeCommands, DialWhileAnEndedDialogsRunReturnsOpensANewDialog) {
  FakeHost host;
  DialTextRule dialer(host);
  host.whileOpen = [&] {
    host.dialogs[0].state = DialDialogState::kEnded;  // the user's Close, not a [CLOSE
    ExecuteDdeCommand("[HANGUP]", dialer);
    ExecuteDdeCommand("[DIAL(2)]", dialer);
  };
  ExecuteDdeCommand("[DIAL(1)]", dialer);
  EXPECT_EQ(host.OpenedNumbers(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(host.dialogs[0].calls, (std::vector<std::string>{"Opened(1)", "HangUp(abort)"}));
  EXPECT_EQ(dialer.Tracked(), nullptr);
  EXPECT_TRUE(host.kept.empty());
}

// While a dialog says its port cannot be had, further dials are answered by that message: no
// second dialog, nothing tried on the port; the last number asked for is kept for the user.
TEST(DdeCommands, DialsWhileThePortMessageIsUpOpenNothingAndTheLastNumberIsKept) {
  FakeHost host;
  host.nextState = DialDialogState::kPortUnavailable;
  DialTextRule dialer(host);
  host.whileOpen = [&] {
    for (const char* command : {"[DIAL(2)]", "[DIAL(3)]", "[DIAL(4)]"})
      EXPECT_EQ(ExecuteDdeCommand(command, dialer), 32768u) << command;
    dialer.DialNumber(MString("5"), MString("Bob"), host.RunFor(MString("5")));
    ExecuteDdeCommand("[DIAL(6)]", dialer);
  };
  EXPECT_EQ(ExecuteDdeCommand("[DIAL(1)]", dialer), 32768u);
  EXPECT_EQ(host.OpenedNumbers(), std::vector<std::string>{"1"});
  EXPECT_EQ(host.dialogs[0].calls, std::vector<std::string>{"Opened(1)"});
  EXPECT_EQ(host.kept, std::vector<std::string>{"6"});
  // A dialog that had its port keeps nothing in the form; the next dial opens anew.
  ExecuteDdeCommand("[DIAL(7)]", dialer);
  EXPECT_EQ(host.kept, std::vector<std::string>{"6"});
  EXPECT_EQ(host.OpenedNumbers(), (std::vector<std::string>{"1", "7"}));
}

// The program has one Dial dialog at a time, whoever opened it: a dial from outside goes into the
// one the form opened, and a Call back into the one a dial from outside opened, with its name.
TEST(DdeCommands, DialsInsideAndFromOutsideShareTheOneDialDialog) {
  FakeHost host;
  DialTextRule dialer(host);
  host.whileOpen = [&] { EXPECT_EQ(ExecuteDdeCommand("[DIAL(777)]", dialer), 32768u); };
  dialer.DialNumber(MString("555"), MString("Bob"), host.RunFor(MString("555")));
  host.whileOpen = [&] {
    dialer.DialNumber(MString("888"), MString("Alice"), host.RunFor(MString("888")));
  };
  ExecuteDdeCommand("[DIAL(999)]", dialer);
  EXPECT_EQ(host.OpenedNumbers(), (std::vector<std::string>{"555", "999"}));
  EXPECT_EQ(host.dialogs[0].calls,
            (std::vector<std::string>{"Opened(555)", "HangUp(abort)", "SetName()", "Compose(777)",
                                      "StartDial"}));
  EXPECT_EQ(host.dialogs[1].calls,
            (std::vector<std::string>{"Opened(999)", "HangUp(abort)", "SetName(Alice)",
                                      "Compose(888)", "StartDial"}));
  EXPECT_EQ(host.enableCalls, (std::vector<bool>{false, true})) << "only the dial from outside";
}

// A missing focus window counts as handled, with 32768, unlike a dialog that cannot be made, which
// gives 0.
TEST(DdeCommands, NoFocusWindowDoesNothingAndIsStillAcknowledged) {
  FakeHost host;
  host.focus = false;
  DialTextRule dialer(host);
  EXPECT_EQ(ExecuteDdeCommand("[DIAL(555)]", dialer), 32768u);
  EXPECT_TRUE(host.OpenedNumbers().empty());
  EXPECT_TRUE(host.enableCalls.empty());
}

// A frame found disabled is left alone. Enabling it after the run would undo a state that this
// dial did not set.
TEST(DdeCommands, DisabledFrameStaysDisabledAfterTheDialog) {
  FakeHost host;
  host.enabled = false;
  DialTextRule dialer(host);
  ExecuteDdeCommand("[DIAL(555)]", dialer);
  EXPECT_TRUE(host.enableCalls.empty());
  EXPECT_FALSE(host.enabled);
}

// The frame is disabled before the dialog is tried, so the failure path has to enable it again, or
// the main window would stay dead to input.
TEST(DdeCommands, DialIsRefusedWhenNoDialDialogCanBeMade) {
  FakeHost host;
  host.canOpen = false;
  DialTextRule dialer(host);
  EXPECT_EQ(ExecuteDdeCommand("[DIAL(555)]", dialer), 0u);
  EXPECT_TRUE(host.enabled);  // re-enabled all the same
}

// One character over the limit refuses the whole command with 0. Cutting it to length instead
// would dial a number nobody asked for.
TEST(DdeCommands, OverlongCommandIsRefusedWithoutDialing) {
  FakeHost host;
  DialTextRule dialer(host);
  EXPECT_EQ(ExecuteDdeCommand(std::string(kMaxDdeCommandLength + 1, '5'), dialer), 0u);
  EXPECT_TRUE(host.OpenedNumbers().empty());
}

}  // namespace
}  // namespace zelp
