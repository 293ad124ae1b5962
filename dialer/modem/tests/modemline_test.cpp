// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The modem as a Line, driven through its events on the simulated modem and the virtual clock:
// each reply the modem gives to a dial becomes the event the dialog acts on (or none), a reply is
// read however it arrives, and a hang-up or a dial that cannot start tells nothing.
#include "dialer/modem/modemline.h"

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dialer/modem/tests/dialplaced.h"
#include "dialer/modem/tests/modemfixture.h"
#include "platform/testing/ptymodem.h"

namespace zelp {
namespace {

struct RecordedEvents final : LineEvents {
  std::vector<std::string> seen;
  std::vector<bool> placed;  // LinePlaced, apart: every dial on the modem tells it
  void LinePlaced(bool ok) override { placed.push_back(ok); }
  void LineRinging() override { seen.push_back("ringing"); }
  void LineConnected() override { seen.push_back("connected"); }
  void LineBusy() override { seen.push_back("busy"); }
  void LineNoAnswer() override { seen.push_back("no answer"); }
  void LineFailed(const LineFault& fault) override {
    const char* kinds[] = {"no carrier", "no dialtone", "error"};
    seen.push_back(std::string("failed: ") + kinds[static_cast<int>(fault.kind)] + " (" +
                   fault.reason + ")");
  }
  void LineEnded() override { seen.push_back("ended"); }
  void LineIncomingCall(const IncomingCall& call) override {
    seen.push_back("incoming " + call.number);
  }
};

class ModemLineTest : public ModemFixture {
 protected:
  std::unique_ptr<ModemLine> MakeLine(int16_t port = 1) {
    return std::make_unique<ModemLine>(std::make_unique<MModem>(port, 9600), events_);
  }
  // Runs the clock in 100 ms steps until the line has told something or limitMs passed.
  void RunFor(int64_t limitMs) {
    for (int64_t ms = 0; ms < limitMs && events_.seen.empty(); ms += 100) clock_.Advance(100);
  }

  // The dial just begun is placed, on the virtual clock.
  bool Place(const ModemLine& line) {
    return DialPlaced(line, [this] { clock_.Advance(100); });
  }

  RecordedEvents events_;
};

TEST_F(ModemLineTest, EachDialOutcomeIsOneEventOrNone) {
  struct Case {
    DialOutcome outcome;
    std::vector<std::string> events;  // what the first 60 s of the call tell
    bool stillInCall;
  };
  const Case cases[] = {
      {DialOutcome::Busy, {"busy"}, false},
      {DialOutcome::NoCarrier, {"failed: no carrier (NO CARRIER)"}, false},
      {DialOutcome::NoDialtone, {"failed: no dialtone (NO DIALTONE)"}, false},
      {DialOutcome::Error, {"failed: error (ERROR)"}, false},
      // The handset carries the call: what the modem says of the far end ends nothing.
      {DialOutcome::NoAnswer, {}, true},
      {DialOutcome::Connect, {}, true},
      {DialOutcome::Silence, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    events_.seen.clear();
    modem_ = AttachSimModem(1);
    modem_->QueueDialOutcome(c.outcome, 2000);
    auto line = MakeLine();
    ASSERT_TRUE(line->Dial("5551234"));
    ASSERT_TRUE(Place(*line));
    EXPECT_TRUE(line->InCall());
    EXPECT_EQ(modem_->DialedNumber(), "5551234");
    EXPECT_TRUE(events_.seen.empty()) << "an outcome is told only once it came";
    RunFor(60000);
    EXPECT_EQ(events_.seen, c.events);
    EXPECT_EQ(line->InCall(), c.stillInCall);
    if (!c.stillInCall) {
      EXPECT_FALSE(modem_->Dtr()) << "the line let go of the call";
    }
  }
}

// The dial command follows the modem's answer to the lone carriage return before it, or a reply
// time-out of its silence; a line that is no answer makes the wait start again. A hang-up
// meanwhile sends no dial and tells nothing.
TEST_F(ModemLineTest, ADialIsPlacedOnceTheModemAnsweredTheCarriageReturn) {
  struct Case {
    const char* what;
    const char* answer;  // sent to the carriage return
    int64_t answerMs;
    int64_t notBeforeMs, byMs;  // when the dial command goes out
  };
  const Case cases[] = {
      {"silent", nullptr, 0, 1900, 2300},
      {"OK", "\r\nOK\r\n", 300, 300, 700},
      {"noise, then silent", "\r\nhello\r\n", 1500, 3400, 3900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events_ = {};
    modem_ = AttachSimModem(1);
    modem_->QueueDialOutcome(DialOutcome::Silence);
    auto line = MakeLine();
    const int64_t began = clock_.MonotonicMs();
    ASSERT_TRUE(line->Dial("5551234"));
    if (c.answer) modem_->Transmit(c.answer, c.answerMs);
    EXPECT_TRUE(line->Placing());
    EXPECT_EQ(modem_->Received(), "\r");
    while (line->Placing() && clock_.MonotonicMs() - began < 10000) clock_.Advance(50);
    const int64_t placedMs = clock_.MonotonicMs() - began;
    EXPECT_GE(placedMs, c.notBeforeMs);
    EXPECT_LE(placedMs, c.byMs);
    EXPECT_EQ(modem_->DialedNumber(), "5551234");
    EXPECT_EQ(events_.placed, std::vector<bool>{true});
    EXPECT_TRUE(line->InCall());
  }

  events_ = {};
  modem_ = AttachSimModem(1);
  auto hungUp = MakeLine();
  ASSERT_TRUE(hungUp->Dial("5551234"));
  clock_.Advance(500);
  hungUp->HangUp(true);
  EXPECT_FALSE(hungUp->Placing());
  RunFor(5000);
  EXPECT_TRUE(modem_->DialedNumber().empty()) << modem_->Received();
  EXPECT_TRUE(events_.placed.empty());
  EXPECT_FALSE(modem_->Dtr());
}

// The user's init string is answered as an event: its result code, -1 after the modem's silence,
// -2 at once when the port cannot be had.
TEST_F(ModemLineTest, ACommandIsAnsweredAsAnEvent) {
  struct Answer final : ModemLine::CommandReply {
    std::vector<int> results;
    void CommandAnswered(int result) override { results.push_back(result); }
  };
  struct Case {
    const char* what;
    int16_t port;
    const char* reply;  // scripted for "AT&Q9"; null: the modem says nothing
    int result;
  };
  const Case cases[] = {{"OK", 1, "OK", 0},
                        {"ERROR", 1, "ERROR", 4},
                        {"silent", 1, nullptr, -1},
                        {"no port", 4, nullptr, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    modem_ = AttachSimModem(1);
    if (c.reply) {
      modem_->ScriptCommand("AT&Q9", c.reply);
    } else {
      modem_->SetResponding(false);
    }
    auto line = MakeLine(c.port);
    Answer answer;
    line->SendCommand("&Q9", answer);
    for (int steps = 0; answer.results.empty() && steps < 100; ++steps) clock_.Advance(100);
    EXPECT_EQ(answer.results, std::vector<int>{c.result});
    EXPECT_FALSE(line->InCall());
  }
}

TEST_F(ModemLineTest, RingingIsToldAndTheCallGoesOn) {
  auto line = MakeLine();
  modem_->QueueDialOutcome(DialOutcome::Silence);
  ASSERT_TRUE(line->Dial("5551234"));
  ASSERT_TRUE(Place(*line));
  modem_->Transmit("\r\nRING\r\n", 1000);
  RunFor(5000);
  EXPECT_EQ(events_.seen, std::vector<std::string>{"ringing"});
  EXPECT_TRUE(line->InCall());
}

// A reply in pieces, or whose line end never comes, is still one reply; a text that only
// contains a result word is no result; an overlong line is cut.
TEST_F(ModemLineTest, AReplyIsReadHoweverItArrives) {
  struct Case {
    std::vector<std::string> pieces;  // sent 300 ms apart
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {{"\r\nBU", "SY\r\n"}, {"busy"}},
      {{"\r\nNO CAR", "RIER"}, {"failed: no carrier (NO CARRIER)"}},  // ended by silence
      {{"\r\nCALL BUSY\r\n", "\r\nBUSY NOW\r\n"}, {}},
      // A line is cut at 255 characters, as the driver's line reader cuts it: what follows is
      // a line of its own.
      {{"\r\n" + std::string(255, 'x'), "BUSY\r\n"}, {"busy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pieces.front());
    events_.seen.clear();
    modem_ = AttachSimModem(1);
    modem_->QueueDialOutcome(DialOutcome::Silence);
    auto line = MakeLine();
    ASSERT_TRUE(line->Dial("5551234"));
    ASSERT_TRUE(Place(*line));
    for (size_t i = 0; i < c.pieces.size(); ++i)
      modem_->Transmit(c.pieces[i], 500 + 300 * static_cast<int64_t>(i));
    RunFor(5000);
    EXPECT_EQ(events_.seen, c.events);
  }
}

TEST_F(ModemLineTest, AHangUpStopsTheDialAndTellsNothing) {
  auto line = MakeLine();
  modem_->QueueDialOutcome(DialOutcome::Busy, 3000);
  ASSERT_TRUE(line->Dial("5551234"));
  ASSERT_TRUE(Place(*line));
  ASSERT_TRUE(modem_->Dialing());
  const size_t sent = modem_->Received().size();
  clock_.Advance(1000);
  line->HangUp(true);
  EXPECT_FALSE(line->InCall());
  EXPECT_EQ(modem_->Received().substr(sent), "\r") << "a lone carriage return stops the dial";
  EXPECT_FALSE(modem_->Dtr());
  RunFor(10000);
  EXPECT_TRUE(events_.seen.empty());
}

TEST_F(ModemLineTest, ADialThatCannotStartIsRefusedAndTellsNothing) {
  auto line = MakeLine(4);  // no device behind COM4
  EXPECT_FALSE(line->Dial("5551234"));
  EXPECT_FALSE(line->InCall());
  auto empty = MakeLine();
  EXPECT_FALSE(empty->Dial(""));
  RunFor(3000);
  EXPECT_TRUE(events_.seen.empty());
  // The modem hears calls only: the handset answers and sends tones.
  EXPECT_FALSE(empty->Answer());
  EXPECT_FALSE(empty->Reject());
  EXPECT_FALSE(empty->SendTones("123"));
}

// A port its owner watches is read when the owner says bytes came, and never looked at otherwise:
// a quiet call costs nothing between the port's events.
TEST_F(ModemLineTest, AWatchedPortIsReadOnItsEventsOnly) {
  testing::PtyModem pty;
  ASSERT_TRUE(pty.Ok());
  pty.LinkAs(2);
  std::atomic<bool> answering{true};
  std::thread modem([&] {  // OK to every command line at once, so that no wait runs its time out
    while (answering) {
      pollfd ready{pty.Master(), POLLIN, 0};
      if (poll(&ready, 1, 10) <= 0) continue;
      char bytes[256];
      const ssize_t n = read(pty.Master(), bytes, sizeof bytes);
      for (ssize_t i = 0; i < n; ++i)
        if (bytes[i] == '\r' && write(pty.Master(), "\r\nOK\r\n", 6) != 6) return;
    }
  });
  struct Watch final : ModemLine::InputWatch {
    int descriptor = -1;
    bool WatchInput(int d) override {
      descriptor = d;
      return true;
    }
  } watch;
  ModemLine line(std::make_unique<MModem>(2, 9600), events_, &watch);
  const bool dialed = line.Dial("5551234");
  // Placed on the port's events too: the modem's OK to the carriage return is read when it came.
  const bool placed = dialed && watch.descriptor >= 0 && DialPlaced(line, [&] {
                        pollfd came{watch.descriptor, POLLIN, 0};
                        if (poll(&came, 1, 10) == 1) line.InputReady();
                      });
  answering = false;
  modem.join();
  ASSERT_TRUE(dialed);
  ASSERT_GE(watch.descriptor, 0);
  ASSERT_TRUE(placed);
  pollfd echoed{watch.descriptor, POLLIN, 0};
  while (poll(&echoed, 1, 50) == 1) line.InputReady();  // the OK to the dial command
  ASSERT_EQ(write(pty.Master(), "\r\nBUSY\r\n", 8), 8);
  pollfd arrived{watch.descriptor, POLLIN, 0};
  ASSERT_EQ(poll(&arrived, 1, 5000), 1);
  clock_.Advance(5000);
  EXPECT_TRUE(events_.seen.empty()) << "the line read a port its owner watches";
  line.InputReady();
  EXPECT_EQ(events_.seen, std::vector<std::string>{"busy"});
  EXPECT_EQ(watch.descriptor, -1) << "the watch ends with the call";
}

}  // namespace
}  // namespace zelp
