// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The serial device vanishing while the Dial dialog dials: a modem on a pseudo-terminal whose
// other end is closed mid-dial, as a USB modem pulled out or a network modem whose link drops.
// The dialog must come back to idle with a message, never stay stuck showing "Hangup".
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "dialer/modem/dialsession.h"
#include "dialer/modem/tests/dialsessionfixture.h"
#include "platform/testing/ptymodem.h"

namespace zelp {
namespace {

class VanishedDeviceTest : public DialSessionFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.Ok());
    pty_.LinkAs(2);
    Set("Port", "2");
    Set("DialTimeout", "20");
    answering_.emplace(pty_.Master());
  }
  void TearDown() override {
    session_.reset();
    Vanish();
  }
  void Vanish() {
    answering_.reset();
    pty_.CloseMaster();
  }
  void StartDialing() {
    session_ =
        std::make_unique<DialSession>(ReadModemSettings(ini_), MString("5551234"), MString(""));
    ASSERT_TRUE(session_->Start(&view_));
    session_->DialButton();
    ASSERT_TRUE(PlaceDial(*session_));
    ASSERT_TRUE(session_->IsDialing());
    ASSERT_EQ(Text(view_.button), Text(IDS_HANGUPBUTTON));
    pty_.CloseSlave();  // the session holds the port now
    clock_.Advance(1000);
  }

  testing::PtyModem pty_;
  // The device end answers every command line with OK at once while it is there.
  std::optional<testing::AnsweringModem> answering_;
  std::unique_ptr<DialSession> session_;
};

TEST_F(VanishedDeviceTest, DeviceGoneMidDialEndsTheAttemptWithTheTimeOutAndTheButtonSaysDial) {
  StartDialing();
  Vanish();
  ASSERT_TRUE(AdvanceUntil([&] { return !session_->IsDialing(); }, 30000));
  EXPECT_EQ(Text(view_.status), Text(IDS_DIALTIMEDOUT));
  EXPECT_EQ(Text(view_.button), "Dial");
  EXPECT_FALSE(session_->RedialPending());
}

TEST_F(VanishedDeviceTest, HangupOnAVanishedDeviceGoesIdleAndTheNextDialSaysItCannotDial) {
  StartDialing();
  Vanish();
  clock_.Advance(1000);
  session_->DialButton();  // "Hangup"
  EXPECT_FALSE(session_->IsDialing());
  EXPECT_EQ(Text(view_.button), "Dial");
  session_->DialButton();  // the port cannot be opened again
  EXPECT_EQ(view_.messages, std::vector<unsigned>{IDS_CANNOTDIAL});
  EXPECT_FALSE(session_->IsDialing());
  EXPECT_EQ(Text(view_.button), "Dial");
  session_->CloseButton();
  EXPECT_TRUE(view_.ended);
}

}  // namespace
}  // namespace zelp
