// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The SIP line through its real plugin, registered with a real kamailio, calling and called by a
// real baresip. The line's timer runs on the program's timer queue as in the dialer; the test's
// waits poll baresip's control socket between timer runs, each bounded.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "dialer/modem/tests/dialsessionfixture.h"
#include "dialer/modem/tests/lineeventnames.h"
#include "dialer/sip/sharedsipline.h"
#include "dialer/sip/sipcallwatch.h"
#include "dialer/sip/sipline.h"
#include "dialer/sip/tests/peer/sippeers.h"
#include "foundation/directorypaths.h"
#include "foundation/mstring.h"
#include "platform/dospath.h"
#include "platform/messagetext.h"
#include "platform/module.h"
#include "platform/testing/temproot.h"
#include "platform/tickclock.h"
#include "resources/zelpdial/sipstrings.h"

namespace zelp {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Drives SipLine, and the dial session, call watch and shared line built on it, against a real
// registrar and a real far end. SipLinePeerTest starts kamailio; a test or a later fixture then
// adds baresip and a line, and waits in RunUntil, which runs the line's timers and reads the far
// end's events by turns. The later fixtures derive from it and put a DialSession, a SipCallWatch
// or both on the line. Every test with peers runs twice, with and without passwords at the
// registrar. One test near the end needs no peers: it checks the list of shared ports that failure
// messages print.
const testing::SipUser kDialer{"5550001", "dialer-secret"};
const testing::SipUser kFarEnd{"5550002", "far-secret"};

// Adds the caller's details to the event names kept in told. Only the latest caller is kept.
struct Recorder final : testing::LineEventNames {
  IncomingCall caller;
  void LineIncomingCall(const IncomingCall& call) override {
    caller = call;
    told.push_back("incoming");
  }
};

class SipLinePeerTest : public ::testing::TestWithParam<bool> {
 protected:
  // Skips where a peer program is not available. The skip and the ASSERT return from this function
  // only, so a fixture that calls it from its own SetUp must look at IsSkipped and HasFatalFailure
  // before going on.
  void SetUp() override {
    std::string why;
    if (!testing::KamailioPeer::Available(why) || !testing::BaresipPeer::Available(why))
      GTEST_SKIP() << why;
    dir_ = root_.path() + "/peers";
    fs::create_directories(dir_);
    fs::create_directories(DosToHostPath("C:\\ZELP"));
    // The line loads its plugin from beside the program, so the program is given a place in
    // C:\ZELP and the plugin is copied there. This must be done before a line is made.
    OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
    ForgetDirectoryPaths();
    fs::copy_file(ZELPSIP_PLUGIN, DosToHostPath("C:\\ZELP\\ZELPSIP.DLL"));
    const bool auth = GetParam();
    // The run without passwords gives the registrar an empty user list; the other run gives it
    // both users.
    kamailio_ = std::make_unique<testing::KamailioPeer>(
        dir_ + "/kamailio", auth ? std::vector{kDialer, kFarEnd} : std::vector<testing::SipUser>{});
    ASSERT_TRUE(kamailio_->Running()) << kamailio_->Problem();
  }

  // Needs the registrar of SetUp for its domain. A failed ASSERT in a helper leaves the helper
  // only, and the test goes on with its next line unless it checks for that.
  void StartFarEnd(const std::string& displayName = {}) {
    farEnd_ = std::make_unique<testing::BaresipPeer>(dir_ + "/baresip", kamailio_->Domain(),
                                                     kFarEnd, displayName);
    ASSERT_TRUE(farEnd_->Running()) << farEnd_->Problem() << kamailio_->Log();
  }

  void StartLine(const std::string& password = kDialer.password) {
    SipAccount account;
    // The display name is what the first test looks for in the call the far end receives.
    account.address = "\"Desk One\" <sip:" + kDialer.name + "@" + kamailio_->Domain() + ">";
    account.registrar = "sip:" + kamailio_->Domain();
    account.audioDevice = kNoAudioDevice;
    // The line keeps a reference to events_, and its directory is the same for each line a test
    // makes here, so a second one finds the files of the first.
    line_ = std::make_unique<SipLine>(account, password, dir_ + "/dialer-sip", events_);
    ASSERT_TRUE(line_->Usable()) << line_->Problem();
  }

  // Runs the line's timers and reads baresip's events until done() holds; false after limit.
  // The longest run of the timers (the stack's work, which the dialer's own loop waits for) is
  // kept in longestRun_.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the time, so one that already holds returns true without a
    // timer run. A condition that is always false, as in RunUntil([] { return false; }, 300ms),
    // lets the timers run for that long.
    while (!done()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      const auto before = std::chrono::steady_clock::now();
      Timers().RunDue(CurrentClock().MonotonicMs());
      // Only ever grows: a test that measures one stretch sets it back to zero first.
      longestRun_ = std::max(longestRun_, std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - before));
      if (farEnd_) {
        pollfd fd{farEnd_->Descriptor(), POLLIN, 0};
        // Waits at most 20 ms, the line's own pace during a call, and less when baresip has
        // something to say, so its events are read at once and the line's timer is still served in
        // time.
        poll(&fd, 1, static_cast<int>(SipLine::kIterateIntervalMs));
        farEnd_->ReadEvents();
      } else {
        // With no descriptors poll is a plain sleep, which keeps the loop from spinning.
        poll(nullptr, 0, static_cast<int>(SipLine::kIterateIntervalMs));
      }
    }
    return true;
  }

  // Waits up to ten seconds, unlike the line's own Registered, which tells the state of the
  // moment.
  bool Registered() {
    return RunUntil([&] { return line_->Registered(); }, 10s);
  }

  // What the peers wrote, for a failure's message.
  std::string PeerLogs() const {
    std::string logs = "\n--- kamailio:\n" + kamailio_->Log();
    if (farEnd_) logs += "\n--- baresip:\n" + farEnd_->Log();
    return logs + "\n--- UDP ports shared by two sockets:\n" + testing::SharedUdpPorts();
  }

  std::string FarEnd() const { return kFarEnd.name; }

  // Members are destroyed from the last to the first: the line goes before the recorder it reports
  // to, then the far end and the registrar, and the temporary root they write in goes last.
  testing::TempRoot root_;
  std::chrono::milliseconds longestRun_{0};
  std::string dir_;
  std::unique_ptr<testing::KamailioPeer> kamailio_;
  std::unique_ptr<testing::BaresipPeer> farEnd_;
  Recorder events_;
  std::unique_ptr<SipLine> line_;
};

TEST_P(SipLinePeerTest, RegistersRingsTheFarEndAndIsConnectedWhenItAnswers) {
  StartFarEnd();
  StartLine();
  ASSERT_TRUE(Registered()) << line_->RegistrationText() << PeerLogs();
  EXPECT_EQ(line_->RegistrationText(), "Registered");
  ASSERT_TRUE(line_->Dial(FarEnd())) << line_->Problem();
  // A bare number takes the host of the account's address: 5550002 becomes sip:5550002@ followed
  // by kamailio's domain.
  EXPECT_EQ(line_->DialedAddress(), "sip:" + FarEnd() + "@" + kamailio_->Domain());
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_INCOMING"); }, 5s)) << farEnd_->Log();
  // The account's display name reached the callee.
  bool named = false;
  for (const auto& event : farEnd_->Events())
    if (event.type == "CALL_INCOMING") named = event.json.find("Desk One") != std::string::npos;
  EXPECT_TRUE(named);
  ASSERT_TRUE(RunUntil([&] { return events_.Has("ringing"); }, 5s));
  farEnd_->Command("accept");
  ASSERT_TRUE(RunUntil([&] { return events_.Has("connected"); }, 5s)) << farEnd_->Log();
  EXPECT_TRUE(line_->InCall());
  EXPECT_TRUE(line_->SendTones("12#"));
  EXPECT_TRUE(line_->SendTones("4"));  // while the first ones still go out: after them
  // Waits for the count, three tones and one more; the next check is for their order.
  EXPECT_TRUE(RunUntil([&] { return farEnd_->TonesHeard().size() >= 4; }, 5s)) << farEnd_->Log();
  EXPECT_EQ(farEnd_->TonesHeard(), "12#4");
  // The far end hangs up: the call is over, and said so once.
  farEnd_->Command("hangup");
  ASSERT_TRUE(RunUntil([&] { return events_.Has("ended"); }, 5s));
  EXPECT_FALSE(line_->InCall());
  EXPECT_EQ(events_.told.back(), "ended");
}

// A Dial dialog opened by a D-Bus dial or the hot key dials as soon as its line exists: the
// call must reach the far end all the same, and the line register as well.
TEST_P(SipLinePeerTest, ADialTheMomentTheLineStartsReachesTheFarEnd) {
  StartFarEnd();
  StartLine();
  // Dialled before a single run of the timers by this test, so the registration has not been
  // waited for.
  ASSERT_TRUE(line_->Dial(FarEnd())) << line_->Problem();
  // Stops at the line's first event as well, so that a call that failed is shown with its reason
  // and not as a bare time-out.
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_INCOMING") || !events_.told.empty(); }, 5s))
      << farEnd_->Log();
  EXPECT_TRUE(farEnd_->Saw("CALL_INCOMING"))
      << ::testing::PrintToString(events_.told) << events_.fault.reason << PeerLogs();
  ASSERT_TRUE(Registered()) << line_->RegistrationText() << PeerLogs();
}

TEST_P(SipLinePeerTest, AFarEndThatTurnsTheCallAwayIsBusyAndAnUnknownNumberIsRefused) {
  StartFarEnd();
  StartLine();
  ASSERT_TRUE(Registered()) << line_->RegistrationText() << PeerLogs();
  ASSERT_TRUE(line_->Dial(FarEnd()));
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_INCOMING"); }, 5s));
  farEnd_->Command("hangup");  // while it rings: 486
  // The far end's 486 is told as busy, apart from the 404 below, which is told as refused. The
  // Dial dialog redials after the first and not after the second.
  ASSERT_TRUE(RunUntil([&] { return events_.Has("busy"); }, 5s))
      << ::testing::PrintToString(events_.told);
  EXPECT_FALSE(line_->InCall());

  // A number nobody registered: the answer comes from the server, and its code and phrase are
  // passed on as the reason.
  ASSERT_TRUE(line_->Dial("5559999"));
  ASSERT_TRUE(RunUntil([&] { return events_.Has("refused"); }, 5s))
      << ::testing::PrintToString(events_.told);
  EXPECT_EQ(events_.fault.reason, "404 Not Found");
}

TEST_P(SipLinePeerTest, HangingUpARingingCallCancelsItAndTellsNothingMore) {
  StartFarEnd();
  StartLine();
  ASSERT_TRUE(Registered()) << line_->RegistrationText() << PeerLogs();
  ASSERT_TRUE(line_->Dial(FarEnd()));
  ASSERT_TRUE(RunUntil([&] { return events_.Has("ringing"); }, 5s));
  line_->HangUp(true);
  // Checked with no timer run in between: the line is free as soon as HangUp returns, before the
  // far end has heard of it.
  EXPECT_FALSE(line_->InCall());
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_CLOSED"); }, 5s));
  const size_t told = events_.told.size();
  // Gives a late event 300 ms to turn up; the number of events told must stay as it was.
  RunUntil([] { return false; }, 300ms);
  EXPECT_EQ(events_.told.size(), told);
}

TEST_P(SipLinePeerTest, ACallerIsToldWithItsNumberAndDisplayNameAndCanBeAnswered) {
  // A display name is the caller's to choose, so this one carries a control character and markup.
  // The escape ends at the "<", which is no hexadecimal digit.
  StartFarEnd("Bob \x01<b>Builder</b>");
  StartLine();
  ASSERT_TRUE(Registered()) << line_->RegistrationText() << PeerLogs();
  farEnd_->Command("dial", "sip:" + kDialer.name + "@" + kamailio_->Domain());
  ASSERT_TRUE(RunUntil([&] { return events_.Has("incoming"); }, 5s)) << farEnd_->Log();
  // The number is the user part alone, 5550002, without scheme or domain. In the name the control
  // character must be gone and the readable text still there.
  EXPECT_EQ(events_.caller.number, kFarEnd.name);
  EXPECT_EQ(events_.caller.name.find('\x01'), std::string::npos);
  EXPECT_NE(events_.caller.name.find("Builder"), std::string::npos);
  ASSERT_TRUE(line_->Answer());
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_ESTABLISHED"); }, 5s)) << farEnd_->Log();
  line_->HangUp(false);
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_CLOSED"); }, 5s));
}

// The account as the settings have it now, not also as an earlier start of the line had it: the
// stack keeps the accounts it was given in its own files.
TEST_P(SipLinePeerTest, ALineRegistersOnlyTheAccountItWasMadeWith) {
  StartLine();
  ASSERT_TRUE(Registered()) << line_->RegistrationText() << kamailio_->Log();
  // The first line must be gone before the second opens the same directory. Its files stay, and
  // they are what this test is about.
  line_.reset();
  // The same data, the registrar changed to one that never answers.
  SipAccount account;
  account.address = "sip:" + kDialer.name + "@" + kamailio_->Domain();
  // A free port, so nothing answers there, while kamailio is still running at the old address.
  account.registrar = "sip:127.0.0.1:" + std::to_string(testing::FreeLoopbackPort());
  account.audioDevice = kNoAudioDevice;
  line_ = std::make_unique<SipLine>(account, kDialer.password, dir_ + "/dialer-sip", events_);
  ASSERT_TRUE(line_->Usable()) << line_->Problem();
  // Here the wait has to run out: an account left over in the stack's files would register with
  // kamailio within these two seconds.
  EXPECT_FALSE(RunUntil([&] { return line_->Registered(); }, 2s)) << "registered with the old one";
  EXPECT_NE(line_->RegistrationText(), "Registered");
}

TEST_P(SipLinePeerTest, ARefusedPasswordOrASilentRegistrarIsSaidInWords) {
  // The run without passwords takes the silent registrar and the other run the refused password,
  // since a registrar that asks for none has none to refuse.
  if (!GetParam()) {
    // No answer at all: a registrar on a port nobody listens on.
    SipAccount account;
    const int silent = testing::FreeLoopbackPort();
    account.address = "sip:" + kDialer.name + "@127.0.0.1:" + std::to_string(silent);
    account.registrar = "sip:127.0.0.1:" + std::to_string(silent);
    account.audioDevice = kNoAudioDevice;
    line_ = std::make_unique<SipLine>(account, "", dir_ + "/dialer-sip", events_);
    ASSERT_TRUE(line_->Usable()) << line_->Problem();
    // The limit is far longer than the others because silence is known only once the stack gives
    // up waiting, while a refusal is an answer. rfind with position 0 tests how the text begins,
    // so the words after it may vary.
    ASSERT_TRUE(RunUntil([&] { return line_->RegistrationText().rfind("No answer", 0) == 0; }, 60s))
        << line_->RegistrationText();
    EXPECT_NE(line_->RegistrationText().find("is the address right?"), std::string::npos);
    return;
  }
  StartLine("wrong password");
  ASSERT_TRUE(RunUntil(
      [&] { return line_->RegistrationText().rfind("The account was refused", 0) == 0; }, 10s))
      << line_->RegistrationText() << PeerLogs();
  EXPECT_FALSE(line_->Registered());
}

// The Dial dialog's session on the SIP line, as the user sees it in the status line.
class SipDialSessionTest : public SipLinePeerTest, public DialAttemptObserver {
 protected:
  void SetUp() override {
    SipLinePeerTest::SetUp();
    // The base's skip or failed ASSERT came back here as a normal return, and without its
    // registrar there is nothing to start the far end with.
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterModemStrings();
    RegisterDialDialogResources();
    RegisterSipStrings();
    StartFarEnd();
  }
  // The session goes first, and its line with it, while the peers, the view and the attempts it
  // reports to are still there.
  void TearDown() override {
    session_.reset();
    SipLinePeerTest::TearDown();
  }

  // Opens a session that makes its own line, and returns once that line is registered, so a test
  // can dial at once. A test that needs other settings passes them here, as the session is built
  // from them.
  void Open(ModemSettings settings = {}, const std::string& number = kFarEnd.name) {
    SipAccount account;
    account.address = "sip:" + kDialer.name + "@" + kamailio_->Domain();
    account.registrar = "sip:" + kamailio_->Domain();
    account.audioDevice = kNoAudioDevice;
    const std::string data = dir_ + "/session-sip";
    SipLine** made = &sipLine_;
    // The captures are copies and the address of a fixture member, so the maker may still be
    // called after this function has returned.
    LineMaker maker = [account, data, made](LineEvents& events,
                                            std::string& problem) -> std::unique_ptr<Line> {
      auto line = std::make_unique<SipLine>(account, kDialer.password, data, events);
      if (!line->Usable()) {
        // A maker answers failure with a null line and the reason in problem; the line itself is
        // destroyed on return, so its words are copied out first.
        problem = line->Problem();
        return nullptr;
      }
      *made = line.get();
      return line;
    };
    session_ = std::make_unique<DialSession>(settings, MString(number), MString("Far End"), this,
                                             nullptr, maker);
    ASSERT_TRUE(session_->Open(&view_)) << ::testing::PrintToString(view_.details);
    ASSERT_TRUE(RunUntil([&] { return sipLine_->Registered(); }, 10s))
        << sipLine_->RegistrationText() << PeerLogs();
  }

  // Compares the whole status text. Where the end of a text varies, the tests compare its
  // beginning themselves.
  bool StatusBecomes(const std::string& text, std::chrono::milliseconds limit = 5s) {
    return RunUntil([&] { return std::string(view_.status.View()) == text; }, limit);
  }

  // Dials the far end and has it answer: the call is talked on.
  void Talk() {
    // The checks in here leave only this function when they fail, which is why the tests call it
    // inside ASSERT_NO_FATAL_FAILURE.
    session_->DialButton();
    ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_INCOMING"); }, 5s));
    farEnd_->Command("accept");
    ASSERT_TRUE(StatusBecomes("Connected: talk through the computer's headset."))
        << view_.status.View();
  }

  void AttemptEnded(const DialAttempt& attempt) override { attempts_.push_back(attempt); }

  RecordedView view_;
  std::vector<DialAttempt> attempts_;
  // Not owned: it points into the session's line and is good only while the session holds that
  // line.
  SipLine* sipLine_ = nullptr;
  std::unique_ptr<DialSession> session_;
};

TEST_P(SipDialSessionTest, TheStatusLineFollowsTheCallFromRingingToItsEnd) {
  Open();
  EXPECT_EQ(view_.field, MString(kFarEnd.name));
  session_->DialButton();
  ASSERT_TRUE(session_->IsDialing());
  ASSERT_TRUE(StatusBecomes("Ringing...")) << view_.status.View();
  // Taken before the far end accepts, so the check below proves a reset caused by the answer and
  // not one from the dial.
  const int resetsBefore = view_.timerResets;
  farEnd_->Command("accept");
  ASSERT_TRUE(StatusBecomes("Connected: talk through the computer's headset."))
      << view_.status.View();
  EXPECT_GT(view_.timerResets, resetsBefore);  // the call timer counts from the answer
  EXPECT_LT(view_.CallTimerSeconds(), 5u);
  EXPECT_EQ(view_.button, MString("Hangup"));
  farEnd_->Command("hangup");
  ASSERT_TRUE(StatusBecomes("Call ended.")) << view_.status.View();
  EXPECT_FALSE(session_->IsDialing());
  EXPECT_EQ(view_.button, MString("Dial"));
  // One call gives one attempt, however many status texts it went through.
  ASSERT_EQ(attempts_.size(), 1u);
  EXPECT_EQ(attempts_[0].outcome, call_outcome::kHungUp);
  EXPECT_EQ(attempts_[0].number, kFarEnd.name);
}

TEST_P(SipDialSessionTest, ABusyFarEndStartsTheRedialRulesAndARefusedNumberSaysWhy) {
  ModemSettings settings;
  settings.redial = true;
  // Far longer than the test takes to go on, so the redial is still pending when it is checked and
  // when the button is pressed.
  settings.redialPause = MString("30");
  Open(settings);
  session_->DialButton();
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_INCOMING"); }, 5s));
  farEnd_->Command("hangup");  // turned away while it rings
  ASSERT_TRUE(StatusBecomes("Busy, will try again...")) << view_.status.View();
  EXPECT_TRUE(session_->RedialPending());
  EXPECT_EQ(session_->BusyCount(), 1);
  ASSERT_FALSE(attempts_.empty());
  EXPECT_EQ(attempts_.back().outcome, call_outcome::kBusy);

  session_->DialButton();  // stops the redial and dials anew: a number nobody registered
  // What typing does: the text changes in the view, then the session is told. The button press
  // after that dials the new number.
  view_.field = MString("5559999");
  session_->DialStringChanged();
  session_->DialButton();
  ASSERT_TRUE(StatusBecomes("Number refused: 404 Not Found")) << view_.status.View();
  // Unlike a busy far end, a refused number is not tried again, even with redial switched on.
  EXPECT_FALSE(session_->RedialPending());
  EXPECT_FALSE(session_->IsDialing());
}

TEST_P(SipDialSessionTest, HangupCancelsAndAHostileAddressIsRefusedWithAMessage) {
  Open();
  // A full address goes out as it stands, without the account's domain being added.
  view_.field = MString("sip:" + kFarEnd.name + "@" + kamailio_->Domain());
  session_->DialStringChanged();
  session_->DialButton();
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_INCOMING"); }, 5s));
  session_->DialButton();  // "Hangup"
  EXPECT_FALSE(session_->IsDialing());
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_CLOSED"); }, 5s));

  // ComposeSipTarget sees the sip: scheme and reads the address character by character; at the "?"
  // it refuses with the reason about headers, so no call is placed.
  view_.field = MString("sip:" + kFarEnd.name + "@" + kamailio_->Domain() + "?Subject=x");
  session_->DialStringChanged();
  session_->DialButton();
  EXPECT_FALSE(session_->IsDialing());
  // Exactly one message in the whole test: the call before it, placed and cancelled, gave none.
  ASSERT_EQ(view_.messages, std::vector<unsigned>{IDS_SIPCANNOTDIAL});
  EXPECT_NE(view_.details[0].find("headers"), std::string::npos) << view_.details[0];
  // The message is the general sentence with the refusal's own reason put into it.
  EXPECT_EQ(view_.details[0],
            FormatMessageText(TableText(IDS_SIPNOTDIALLED), {TableText(IDS_SIPADDRESSHEADERS)}));
}

// The network going away mid-call. The far end's: the stack hears nothing more and ends the
// call after its no-sound time-out (2 s here instead of 30, in the stack's own settings file),
// and the status line says it was cut off. The server's: hanging up and dialing anew neither
// wait on it. No run of the line's timers holds the dialog's loop up meanwhile.
TEST_P(SipDialSessionTest, AFarEndWhoseNetworkGoesAwayMidCallIsCutOffWithAMessage) {
  // Directory and settings file must be there before Open makes the line, and the name must be the
  // one Open uses, or the stack runs with its usual time-out and the wait below is too short.
  fs::create_directories(dir_ + "/session-sip");
  std::ofstream(dir_ + "/session-sip/linphonerc") << "[rtp]\nnortp_timeout=2\n";
  Open();
  ASSERT_NO_FATAL_FAILURE(Talk());
  farEnd_->Vanish();
  // Without a far end RunUntil sleeps instead of polling a socket whose owner is gone.
  farEnd_.reset();
  // Forgets the runs of registering and dialling, so the limit at the end applies only to the time
  // after the loss.
  longestRun_ = {};
  ASSERT_TRUE(RunUntil([&] { return !session_->IsDialing(); }, 10s)) << view_.status.View();
  const std::string status(view_.status.View());
  EXPECT_EQ(status.rfind("Call cut off: nothing more came from the far end (", 0), 0u) << status;
  EXPECT_EQ(view_.button, MString("Dial"));
  ASSERT_FALSE(attempts_.empty());
  EXPECT_EQ(attempts_.back().outcome, call_outcome::kNoCarrier);
  EXPECT_LT(longestRun_, 500ms);
}

TEST_P(SipDialSessionTest, AServerThatGoesAwayMidCallNeitherHoldsUpTheHangUpNorTheNextDial) {
  ModemSettings settings;
  // Has to suit both calls: long enough for Talk to be answered, short enough for the second call
  // to end within the six seconds allowed below.
  settings.dialTimeout = MString("2");
  Open(settings);
  ASSERT_NO_FATAL_FAILURE(Talk());
  kamailio_->Vanish();
  longestRun_ = {};
  const auto before = std::chrono::steady_clock::now();
  session_->DialButton();  // "Hangup": the BYE goes to a server that is no more
  // Timed around the button alone: hanging up happens inside that call and not in a timer run, so
  // longestRun_ would not show a wait there.
  EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
  EXPECT_FALSE(session_->IsDialing());
  EXPECT_EQ(view_.button, MString("Dial"));
  // A new dial nobody answers: the dial time-out ends it, as any unanswered dial.
  session_->DialButton();
  ASSERT_TRUE(session_->IsDialing());
  // With the server gone no answer of any kind comes, so only the session's own time-out can end
  // this call.
  ASSERT_TRUE(StatusBecomes("Dialing timed out.", 6s)) << view_.status.View();
  EXPECT_EQ(view_.button, MString("Dial"));
  EXPECT_LT(longestRun_, 500ms);
}

TEST_P(SipDialSessionTest, TheDialTimeOutEndsACallNobodyAnswers) {
  ModemSettings settings;
  settings.dialTimeout = MString("1");
  Open(settings);
  session_->DialButton();
  // The far end rings and is never told to accept; the call has to end from this side.
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_INCOMING"); }, 5s));
  ASSERT_TRUE(StatusBecomes("Dialing timed out.", 5s)) << view_.status.View();
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_CLOSED"); }, 5s));  // CANCEL reached it
  ASSERT_FALSE(attempts_.empty());
  EXPECT_EQ(attempts_.back().outcome, call_outcome::kTimedOut);
}

// Incoming calls as the call watch tells them, and the office: desks that register one address.
class SipCallWatchTest : public SipLinePeerTest {
 protected:
  // What the desk's call watch passes on: the line's events of each call coming in.
  // In told: "connected", "ended", "answered elsewhere".
  struct Desk final : testing::LineEventNames {
    // One entry for each call coming in. Unlike Recorder this adds nothing to told, so told stays
    // empty until a call is connected or over.
    std::vector<IncomingCall> rang;
    // Declared after rang, so it is destroyed before the lists its events are written to.
    std::unique_ptr<SipCallWatch> watch;
    // Not owned: the line belongs to the watch and is gone with it.
    SipLine* line = nullptr;
    void LineIncomingCall(const IncomingCall& call) override { rang.push_back(call); }
    void LineAnsweredElsewhere() override { told.push_back("answered elsewhere"); }
  };

  void SetUp() override {
    SipLinePeerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartFarEnd("Bob Baker");
  }

  // The name gives each desk a directory of its own, so two desks run side by side with separate
  // files while they register the same address.
  void Watch(Desk& desk, const std::string& name) {
    SipAccount account;
    account.address = "sip:" + kDialer.name + "@" + kamailio_->Domain();
    account.registrar = "sip:" + kamailio_->Domain();
    account.audioDevice = kNoAudioDevice;
    const std::string data = dir_ + "/" + name;
    SipLine** made = &desk.line;
    desk.watch = std::make_unique<SipCallWatch>(
        [account, data, made](LineEvents& events, std::string& problem) -> std::unique_ptr<Line> {
          auto line = std::make_unique<SipLine>(account, kDialer.password, data, events);
          if (!line->Usable()) {
            problem = line->Problem();
            return nullptr;
          }
          *made = line.get();
          return line;
        },
        desk);
    ASSERT_TRUE(desk.watch->Usable()) << desk.watch->Problem();
    ASSERT_TRUE(RunUntil([&] { return desk.line->Registered(); }, 10s))
        << desk.line->RegistrationText() << PeerLogs();
  }

  // The call goes to the address and not to a desk, so it rings at each desk registered under it.
  void CallTheDesk() {
    farEnd_->Command("dial", "sip:" + kDialer.name + "@" + kamailio_->Domain());
  }
};

TEST_P(SipCallWatchTest, ACallerWhoGivesUpIsMissedAndARejectedOneHearsBusy) {
  Desk desk;
  Watch(desk, "desk");
  CallTheDesk();
  ASSERT_TRUE(RunUntil([&] { return !desk.rang.empty(); }, 5s)) << farEnd_->Log();
  EXPECT_EQ(desk.rang[0].number, kFarEnd.name);
  EXPECT_EQ(desk.rang[0].name, "Bob Baker");
  EXPECT_TRUE(desk.watch->CallRinging());
  farEnd_->Command("hangup");
  ASSERT_TRUE(RunUntil([&] { return !desk.told.empty(); }, 5s));
  // An end with no "connected" before it is how a missed call is known.
  EXPECT_EQ(desk.told, std::vector<std::string>{"ended"});  // never connected: missed
  EXPECT_FALSE(desk.watch->CallRinging());

  CallTheDesk();
  // Counts the calls, since rang already holds the first one.
  ASSERT_TRUE(RunUntil([&] { return desk.rang.size() == 2; }, 5s));
  ASSERT_TRUE(desk.watch->Reject());
  EXPECT_FALSE(desk.watch->CallRinging());
  ASSERT_TRUE(RunUntil(
      [&] {
        // Looks for the 486 and not just for a closed call: the first call has already left a
        // CALL_CLOSED among the events.
        for (const auto& e : farEnd_->Events())
          if (e.type == "CALL_CLOSED" && e.json.find("486") != std::string::npos) return true;
        return false;
      },
      5s))
      << farEnd_->Log();
}

TEST_P(SipCallWatchTest, AnAnsweredCallIsTalkedOnAndLoggedAsAnsweredWhenEitherEndHangsUp) {
  Desk desk;
  Watch(desk, "desk");
  CallTheDesk();
  ASSERT_TRUE(RunUntil([&] { return desk.watch->CallRinging(); }, 5s));
  ASSERT_TRUE(desk.watch->Answer());
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_ESTABLISHED"); }, 5s)) << farEnd_->Log();
  EXPECT_TRUE(desk.watch->InCall());
  EXPECT_TRUE(desk.watch->SendTones("5"));
  farEnd_->Command("hangup");
  ASSERT_TRUE(RunUntil([&] { return desk.told.size() == 2; }, 5s));
  // Compares the whole list, so an event told twice or in the wrong order fails here.
  EXPECT_EQ(desk.told, (std::vector<std::string>{"connected", "ended"}));  // told once each
  EXPECT_FALSE(desk.watch->InCall());

  CallTheDesk();
  ASSERT_TRUE(RunUntil([&] { return desk.watch->CallRinging(); }, 5s));
  ASSERT_TRUE(desk.watch->Answer());
  // The first call has left its own CALL_CLOSED, so the number of them is noted and the wait below
  // is for one more.
  const size_t closed = std::count_if(farEnd_->Events().begin(), farEnd_->Events().end(),
                                      [](const auto& e) { return e.type == "CALL_CLOSED"; });
  desk.watch->HangUp();  // the user hangs up here: BYE, and nothing told back
  EXPECT_FALSE(desk.watch->InCall());
  ASSERT_TRUE(RunUntil(
      [&] {
        return static_cast<size_t>(
                   std::count_if(farEnd_->Events().begin(), farEnd_->Events().end(),
                                 [](const auto& e) { return e.type == "CALL_CLOSED"; })) > closed;
      },
      5s))
      << PeerLogs();
}

TEST_P(SipCallWatchTest, TwoDesksOfOneAddressRingTogetherAndTheOneNotAnsweringStops) {
  Desk first;
  Desk second;
  Watch(first, "first");
  Watch(second, "second");
  CallTheDesk();
  ASSERT_TRUE(
      RunUntil([&] { return first.watch->CallRinging() && second.watch->CallRinging(); }, 5s))
      << kamailio_->Log();
  ASSERT_TRUE(second.watch->Answer());
  ASSERT_TRUE(RunUntil([&] { return !first.told.empty(); }, 5s));
  // The desk that did not answer hears this instead of "ended", so the call can be told apart from
  // a missed one.
  EXPECT_EQ(first.told, std::vector<std::string>{"answered elsewhere"});
  EXPECT_FALSE(first.watch->CallRinging());
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_ESTABLISHED"); }, 5s));
  EXPECT_TRUE(second.watch->InCall());
  second.watch->HangUp();
  EXPECT_FALSE(second.watch->InCall());
}

// One line for the process: the call watch and a Dial dialog's session join the same account,
// which is registered once, so a call coming in rings once and either can take it.
class SharedSipLineTest : public SipCallWatchTest {
 protected:
  void SetUp() override {
    SipCallWatchTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterModemStrings();
    RegisterDialDialogResources();
    SipAccount account;
    account.address = "sip:" + kDialer.name + "@" + kamailio_->Domain();
    account.registrar = "sip:" + kamailio_->Domain();
    account.audioDevice = kNoAudioDevice;
    const std::string data = dir_ + "/shared";
    // The shared line calls this when it needs a real line; made_ counts how often, which shows
    // whether its two users got one line or two.
    shared_ = std::make_unique<SharedSipLine>(
        [this, account, data](LineEvents& events, std::string& problem) -> std::unique_ptr<Line> {
          auto line = std::make_unique<SipLine>(account, kDialer.password, data, events);
          if (!line->Usable()) {
            problem = line->Problem();
            return nullptr;
          }
          ++made_;
          madeLine_ = line.get();
          return line;
        });
    // The watch comes first and causes the line to be made; the session then joins it. Both get
    // their line from the same Maker.
    desk_.watch = std::make_unique<SipCallWatch>(shared_->Maker(), desk_);
    ASSERT_TRUE(desk_.watch->Usable()) << desk_.watch->Problem();
    session_ = std::make_unique<DialSession>(ModemSettings{}, MString(kFarEnd.name),
                                             MString("Far End"), nullptr, nullptr,
                                             shared_->Maker());
    ASSERT_TRUE(session_->Open(&view_)) << ::testing::PrintToString(view_.details);
    EXPECT_EQ(made_, 1);  // the session joined the watch's line: one registration
    EXPECT_EQ(shared_->Users(), 2u);
    ASSERT_TRUE(RunUntil([&] { return madeLine_->Registered(); }, 10s))
        << madeLine_->RegistrationText() << PeerLogs();
  }
  // The two users leave before the shared line they were given their lines by, and all of it goes
  // before the peers.
  void TearDown() override {
    session_.reset();
    desk_.watch.reset();
    shared_.reset();
    SipCallWatchTest::TearDown();
  }

  bool RingBoth() {
    CallTheDesk();
    // Both have to hear the call before a test goes on, or an answer from one could come before
    // the other knows of it.
    return RunUntil([&] { return desk_.watch->CallRinging() && session_->IncomingRinging(); }, 5s);
  }
  // A count, because a second call in the same test could not be told from the first by Saw.
  size_t Closed() const {
    return static_cast<size_t>(
        std::count_if(farEnd_->Events().begin(), farEnd_->Events().end(),
                      [](const auto& e) { return e.type == "CALL_CLOSED"; }));
  }
  std::string Status() const { return std::string(view_.status.View()); }

  std::unique_ptr<SharedSipLine> shared_;
  int made_ = 0;
  // Not owned, and good only while the shared line keeps the line it made.
  SipLine* madeLine_ = nullptr;
  Desk desk_;
  RecordedView view_;
  std::unique_ptr<DialSession> session_;
};

TEST_P(SharedSipLineTest, TheDialDialogAnswersAndHangsUpACallTheWatchAlsoHears) {
  ASSERT_TRUE(RingBoth()) << farEnd_->Log() << kamailio_->Log();
  EXPECT_EQ(Status(), "Call from Bob Baker (" + kFarEnd.name + "): click Answer to talk.");
  EXPECT_EQ(view_.button, MString("Answer"));
  // One button does it all: it answers while a call rings, hangs up while one is talked on, and
  // dials otherwise. The text checked before each press says which it is.
  session_->DialButton();  // Answer
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_ESTABLISHED"); }, 5s)) << farEnd_->Log();
  ASSERT_TRUE(RunUntil([&] { return session_->IncomingTalking(); }, 5s));
  EXPECT_EQ(Status(), "Connected: talk through the computer's headset.");
  EXPECT_LT(view_.CallTimerSeconds(), 5u);  // counted from the answer
  EXPECT_EQ(view_.button, MString("Hangup"));
  EXPECT_TRUE(desk_.watch->InCall());  // the watch knows it was answered, for the log
  EXPECT_EQ(desk_.told, std::vector<std::string>{"connected"});
  // Sent through the shared line itself, it reaches the call although the dialog was the one to
  // answer.
  EXPECT_TRUE(shared_->SendTones("4"));
  const size_t closed = Closed();
  session_->DialButton();  // Hangup: BYE
  EXPECT_EQ(Status(), "Call ended.");
  EXPECT_EQ(view_.button, MString("Dial"));
  ASSERT_TRUE(RunUntil([&] { return Closed() > closed; }, 5s)) << farEnd_->Log();
  // The watch is told of the end because another user hung up. When it hangs up itself it is told
  // nothing.
  EXPECT_EQ(desk_.told, (std::vector<std::string>{"connected", "ended"}));
  EXPECT_FALSE(desk_.watch->InCall());
}

TEST_P(SharedSipLineTest, ACallAnsweredByTheWatchShowsInTheDialogAndOutlivesItsClose) {
  ASSERT_TRUE(RingBoth()) << farEnd_->Log();
  ASSERT_TRUE(desk_.watch->Answer());
  ASSERT_TRUE(RunUntil([&] { return session_->IncomingTalking(); }, 5s)) << farEnd_->Log();
  EXPECT_EQ(Status(), "Connected: talk through the computer's headset.");
  // The dialog closes: the call it did not answer goes on, and so does the registration.
  const size_t closed = Closed();
  session_->CloseButton();
  session_.reset();
  EXPECT_EQ(shared_->Users(), 1u);
  // Time enough for a hang-up to reach the far end, had closing the dialog sent one; the count of
  // closed calls must not move.
  RunUntil([] { return false; }, 300ms);
  EXPECT_EQ(Closed(), closed);
  EXPECT_TRUE(desk_.watch->InCall());
  farEnd_->Command("hangup");
  ASSERT_TRUE(RunUntil([&] { return !desk_.watch->InCall(); }, 5s));
  EXPECT_EQ(desk_.told.back(), "ended");
}

TEST_P(SharedSipLineTest, ACallRejectedByTheWatchEndsInTheDialogAndTheDialogsOwnCallIsItsAlone) {
  ASSERT_TRUE(RingBoth()) << farEnd_->Log();
  ASSERT_TRUE(desk_.watch->Reject());
  // Checked without running the timers: the other user learns of the rejection before Reject
  // returns.
  EXPECT_FALSE(session_->IncomingRinging());
  EXPECT_EQ(Status(), "Call ended.");
  EXPECT_EQ(view_.button, MString("Dial"));
  ASSERT_TRUE(RunUntil([&] { return farEnd_->Saw("CALL_CLOSED"); }, 5s));

  // A call the dialog places: its events are the dialog's; the watch hears nothing of it.
  const size_t told = desk_.told.size();
  session_->DialButton();
  ASSERT_TRUE(RunUntil([&] { return Status() == "Ringing..."; }, 5s)) << Status();
  farEnd_->Command("accept");
  // Waits for any change from "Ringing...", so a call that failed is shown by its status in the
  // next check instead of by a time-out.
  ASSERT_TRUE(RunUntil([&] { return Status() != "Ringing..."; }, 5s));
  EXPECT_EQ(Status(), "Connected: talk through the computer's headset.");
  farEnd_->Command("hangup");
  ASSERT_TRUE(RunUntil([&] { return Status() == "Call ended."; }, 5s)) << Status();
  // Dialled, answered and hung up, the dialog's own call has added nothing to the watch's events,
  // and rang still holds only the call that was rejected.
  EXPECT_EQ(desk_.told.size(), told);
  EXPECT_TRUE(desk_.rang.size() == 1u);
  EXPECT_FALSE(desk_.watch->CallRinging());
}

// The failure messages' list of shared ports: a SIP stack's socket on every address and a
// later one on the loopback, both asking for address reuse, as a peer that took the stack's port.
TEST(SharedUdpPortsTest, APortBoundByTwoSocketsIsListed) {
  const int stack = socket(AF_INET6, SOCK_DGRAM, 0);
  const int taker = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(stack, 0);
  ASSERT_GE(taker, 0);
  const int reuse = 1;
  // Both sockets need this before they are bound, or the second bind to the port fails.
  setsockopt(stack, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  setsockopt(taker, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  // All zero but for the family: every address, and port 0, for which the kernel picks a free
  // port. getsockname then reads back which one.
  sockaddr_in6 any{};
  any.sin6_family = AF_INET6;
  socklen_t length = sizeof any;
  ASSERT_EQ(bind(stack, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
  ASSERT_EQ(getsockname(stack, reinterpret_cast<sockaddr*>(&any), &length), 0);
  sockaddr_in loopback{};
  loopback.sin_family = AF_INET;
  // Copied as it is, since both fields are in network byte order; only the text compared below
  // needs ntohs.
  loopback.sin_port = any.sin6_port;
  loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(taker, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback), 0);
  // The newline put in front lets the first entry match like the others, and keeps a port such as
  // 5060 from being found inside 15060.
  const std::string listed = "\n" + testing::SharedUdpPorts();
  const std::string port = "\n" + std::to_string(ntohs(any.sin6_port)) + ":";
  const size_t at = listed.find(port);
  ASSERT_NE(at, std::string::npos) << listed;
  // at is the place of the newline, so the entry starts one after it. With at 0 and the next
  // newline at 20 this takes 19 characters from position 1; with no further newline substr stops
  // at the end.
  const std::string line = listed.substr(at + 1, listed.find('\n', at + 1) - at - 1);
  // The address bytes 7F 00 00 01, read as one little-endian number, give 0100007F.
  EXPECT_NE(line.find("0100007F"), std::string::npos)
      << line;  // 127.0.0.1, as the kernel writes it
  close(taker);
  close(stack);
}

// GoogleTest runs a fixture's TEST_P cases only where that fixture is instantiated, so each of the
// four has its own line; a derived one does not repeat its base's tests. The last function names
// the two runs, Open for false and Digest for true.
INSTANTIATE_TEST_SUITE_P(Auth, SharedSipLineTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Digest" : "Open"; });

INSTANTIATE_TEST_SUITE_P(Auth, SipCallWatchTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Digest" : "Open"; });

INSTANTIATE_TEST_SUITE_P(Auth, SipDialSessionTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Digest" : "Open"; });

INSTANTIATE_TEST_SUITE_P(Auth, SipLinePeerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Digest" : "Open"; });

}  // namespace
}  // namespace zelp
