// The serial device vanishing while the Dial dialog dials: a modem on a pseudo-terminal whose
// other end is closed mid-dial, as a USB modem pulled out or a network modem whose link drops.
// The dialog must come back to idle with a message, never stay stuck showing "Hangup".
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "dialer/modem/dialsession.h"
#include "dialer/modem/tests/dialsessionfixture.h"

namespace zelp {
namespace {

class VanishedDeviceTest : public DialSessionFixture {
 protected:
  void SetUp() override {
    char name[256];
    ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    root_.LinkCom(2, name);
    Set("Port", "2");
    Set("DialTimeout", "20");
    answering_ = std::thread([this] { AnswerOk(); });
  }
  void TearDown() override {
    session_.reset();
    Vanish();
    if (slave_ >= 0) close(slave_);
  }
  // The device end answers every command line with OK at once, so that the driver's waits on a
  // real device never run to their time-outs while it is there.
  void AnswerOk() {
    while (!stop_) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 10) <= 0) continue;
      char buffer[256];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      for (ssize_t i = 0; i < n; ++i)
        if (buffer[i] == '\r' && write(master_, "\r\nOK\r\n", 6) != 6) return;
    }
  }
  void Vanish() {
    stop_ = true;
    if (answering_.joinable()) answering_.join();
    if (master_ >= 0) close(master_);
    master_ = -1;
  }
  void StartDialing() {
    session_ =
        std::make_unique<DialSession>(ReadModemSettings(ini_), MString("5551234"), MString(""));
    ASSERT_TRUE(session_->Start(&view_));
    session_->DialButton();
    ASSERT_TRUE(session_->IsDialing());
    ASSERT_EQ(Text(view_.button), Text(IDS_HANGUPBUTTON));
    close(slave_);  // the session holds the port now
    slave_ = -1;
    clock_.Advance(1000);
  }

  int master_ = -1, slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread answering_;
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
