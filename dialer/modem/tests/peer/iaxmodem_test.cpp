// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The modem layer against a Hayes interpreter nobody here wrote: iaxmodem's, on its pty as COM1
// of a fresh ZELP root. Command results, the init string as derived and as checked for the dial
// line, AutoConfig, a dial from the Dial dialog's session with Hangup and the time-out, and the
// port trace. Real time by nature: every wait is bounded, and the suite takes a few seconds.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dialer/modem/dialsession.h"
#include "dialer/modem/mmodem.h"
#include "dialer/modem/modemsettings.h"
#include "dialer/modem/tests/dialsessionfixture.h"
#include "dialer/modem/tests/peer/iaxmodempeer.h"
#include "platform/comm/comm.h"
#include "platform/comm/tests/tempzelproot.h"
#include "platform/profile.h"
#include "platform/timerqueue.h"

namespace zelp {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

// A UDP port on the loopback interface that takes what is sent to it and never answers: the
// modem's calls go there, so a dial neither fails at once (as it does to a port nobody holds,
// with NO DIALTONE) nor rings another test's modem on the IAX port.
class SilentIaxServer {
 public:
  SilentIaxServer() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~SilentIaxServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Port() const { return port_; }

 private:
  int fd_;
  int port_ = -1;
};

class IaxModemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!testing::IaxModemPeer::Available(why)) GTEST_SKIP() << why;
    ASSERT_GT(server_.Port(), 0);
    testing::IaxModemOptions options;
    options.serverPort = server_.Port();
    peer_ = std::make_unique<testing::IaxModemPeer>(root_.DosDevices(), options);
    ASSERT_TRUE(peer_->Running()) << peer_->Problem();
    root_.LinkCom(1, peer_->Device());
    const int id = OpenComm("COM1", MZelpComm::kQueueSize, MZelpComm::kQueueSize);
    ASSERT_GE(id, 0) << LastOpenProblem();
    CloseComm(id);
    RegisterModemStrings();
    RegisterDialDialogResources();
  }

  void Set(const char* key, const char* value) {
    WritePrivateProfileString("Modem Settings", key, value, ini_.GetText());
  }

  // Runs the program's timers on the host clock until done() holds; false after limit.
  static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      Timers().RunDue(CurrentClock().MonotonicMs());
      std::this_thread::sleep_for(10ms);
    }
    return true;
  }

  std::unique_ptr<DialSession> StartDial(const char* number) {
    auto session =
        std::make_unique<DialSession>(ReadModemSettings(ini_), MString(number), MString(""));
    EXPECT_TRUE(session->Start(&view_));
    session->DialButton();
    EXPECT_TRUE(DialPlaced(*session, [] { PumpUntil([] { return false; }, 10ms); }));
    return session;
  }

  static std::string Text(unsigned id) { return std::string(MString(MStringId(id)).View()); }

  static std::string TraceFile() {
    std::ifstream in(ResolveProfilePath("zelpcomm.out"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TempZelpRoot root_;
  SilentIaxServer server_;  // before the modem, so that it outlives it
  std::unique_ptr<testing::IaxModemPeer> peer_;
  MString ini_{"C:\\ZELPDIAL.INI"};
  RecordedView view_;
};

struct CommandCase {
  const char* command;
  int result;
};
// What the interpreter answers each command alone: &D3 is one it does not have; S11 it does not
// have either, yet it answers OK.
constexpr CommandCase kCommandCases[] = {
    {"", 0},       {"Q0", 0},    {"E", 0},  {"E0", 0},  {"&D3", 4}, {"&D2", 0},
    {"S11=55", 0}, {"S7=50", 0}, {"X9", 4}, {"ATZ", 0}, {"atz", 0},
};

TEST_F(IaxModemTest, CommandResultsAreTheInterpretersOwn) {
  MModem modem(1, 2400);
  for (const CommandCase& c : kCommandCases)
    EXPECT_EQ(modem.SendCommand(c.command), c.result) << c.command;
}

TEST_F(IaxModemTest, QueryGivesTheValueWithoutEchoOrResult) {
  MModem modem(1, 2400);
  Strings lines;
  ASSERT_EQ(modem.SendCommand("Z"), 0);  // echo on, as after power-up
  EXPECT_EQ(modem.QueryCommand("S3?", lines), 0);
  EXPECT_EQ(lines, Strings{"013"});
  EXPECT_EQ(modem.QueryCommand("S7=42S7?", lines), 0);
  EXPECT_EQ(lines, Strings{"042"});
}

TEST_F(IaxModemTest, RegisterItLacksEndsTheLineWithOk) {
  MModem modem(1, 2400);
  Strings lines;
  EXPECT_EQ(modem.QueryCommand("S11=55S3?", lines), 0);
  EXPECT_EQ(lines, Strings{});  // the query after it never ran
}

TEST_F(IaxModemTest, InitStringIsCheckedDownToWhatTheDialLineRuns) {
  const MString derived = DeriveInitString(1, 2400, MString("50"), false, false);
  EXPECT_EQ(std::string(derived.View()), "Q0ES11=55S7=50");
  const MString checked = CheckInitString(1, 2400, derived, false, false);
  EXPECT_EQ(std::string(checked.View()), "Q0ES7=50");
  MModem modem(1, 2400);
  Strings lines;
  EXPECT_EQ(modem.QueryCommand((checked + "S7?").GetText(), lines), 0);
  EXPECT_EQ(lines, Strings{"050"});
}

TEST_F(IaxModemTest, AutoConfigFindsTheModemOnItsPortAtEverySpeed) {
  std::filesystem::remove(root_.DosDevices() + "/com1");
  root_.LinkCom(3, peer_->Device());
  const std::vector<MString> bauds{MString("300"), MString("1200"), MString("2400"),
                                   MString("9600")};
  const AutoConfigResult found = AutoConfigModem(9, bauds, false, false);
  EXPECT_EQ(found.port, 3);
  EXPECT_EQ(found.baudIndex, 3);  // a pty takes any speed: the last one answers
}

TEST_F(IaxModemTest, DialReachesTheModemAndHangupEndsItAtOnce) {
  Set("Port", "1");
  Set("Debug", "Yes");
  Set("PhoModemInit",
      CheckInitString(1, 2400, DeriveInitString(1, 2400, MString("50"), false, false), false, false)
          .GetText());
  {
    auto session = StartDial("5551234");
    ASSERT_TRUE(session->IsDialing());
    const std::string dialed = "Dialing '" + std::string(session->DialString().View()) + "'";
    EXPECT_TRUE(peer_->WaitForLog(dialed, 3s)) << peer_->Log();
    EXPECT_EQ(peer_->Log().find("Hanging Up"), std::string::npos);
    session->DialButton();  // Hangup
    EXPECT_FALSE(session->IsDialing());
    EXPECT_TRUE(peer_->WaitForLog("Hanging Up", 1s)) << peer_->Log();
  }
  const std::string trace = TraceFile();
  EXPECT_NE(trace.find("CLRDTR failed"), std::string::npos) << trace;
  EXPECT_NE(trace.find("WriteBuffer=\"ATH\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("WriteBuffer=\"ATQ0ES7=50DT\""), std::string::npos) << trace;
}

TEST_F(IaxModemTest, UncheckedInitStringLosesTheDialCommand) {
  Set("PhoModemInit", "Q0ES11=55S7=50");
  auto session = StartDial("5551234");
  ASSERT_TRUE(session->IsDialing());
  EXPECT_FALSE(peer_->WaitForLog("Dialing", 1500ms)) << peer_->Log();
}

TEST_F(IaxModemTest, DialWithoutAnswerEndsAtTheDialTimeOutAndHangsUp) {
  Set("PhoModemInit", "Q0E");
  Set("DialTimeout", "1");
  auto session = StartDial("5551234");
  ASSERT_TRUE(peer_->WaitForLog("Dialing '", 3s)) << peer_->Log();
  EXPECT_TRUE(PumpUntil([&] { return !session->IsDialing(); }, 5s));
  EXPECT_EQ(std::string(view_.status.View()), Text(IDS_DIALTIMEDOUT));
  EXPECT_TRUE(peer_->WaitForLog("Hanging Up", 1s)) << peer_->Log();
}

}  // namespace
}  // namespace zelp
