// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The office: two desks, each the whole dialer program with a settings folder, a ZELP root and a
// session bus of its own (and dunst showing its notifications there), register one address with
// a real forking kamailio. baresip calls that address: both desks show "Incoming call"; the user
// at one desk picks Answer from its notification's menu, and the other desk's notification goes
// at once, its call log saying the call was answered elsewhere. Every wait is bounded.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialer/app/calllog.h"
#include "dialer/modem/tests/peer/keptprocess.h"
#include "dialer/sip/tests/peer/sippeers.h"

namespace zelp {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kDunst = "/usr/bin/dunst";
constexpr const char* kDunstctl = "/usr/bin/dunstctl";
constexpr const char* kDbusDaemon = "/usr/bin/dbus-daemon";

const testing::SipUser kOffice{"5550001", ""};
const testing::SipUser kCaller{"5550002", ""};

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a command prints, run with the environment given before it ("NAME=value" words); it is
// ended after 5 s.
std::string Output(const std::vector<std::string>& environment,
                   const std::vector<std::string>& command) {
  std::string line = "timeout 5 env";  // its complaints while the bus has no daemon: dropped
  for (const std::string& word : environment) line += " '" + word + "'";
  for (const std::string& word : command) line += " '" + word + "'";
  line += " 2>/dev/null";
  std::string out;
  if (std::FILE* pipe = popen(line.c_str(), "r")) {
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, got);
    pclose(pipe);
  }
  return out;
}

// One desk of the office: the program copied into a folder of its own with its plugin beside
// it, its settings naming the office's address, a dbus-daemon of its own (nothing activated on
// it: no Secret Service, no notification daemon but the desk's dunst) and the program started on
// it, with its own ZELP root and XDG folders.
class Desk {
 public:
  Desk(const fs::path& dir, const std::string& domain) : dir_(dir) {
    for (const char* sub : {"program", "root", "config", "data", "cache", "runtime"})
      fs::create_directories(dir / sub);
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    const fs::path program = dir / "program";
    fs::copy_file(ZELPDIAL_PATH, program / "zelpdial");
    fs::copy_file(ZELPSIP_PLUGIN, program / "ZELPSIP.DLL");
    std::ofstream(program / "ZELPDIAL.INI", std::ios::binary)
        << "[Modem Settings]\r\nPort=1\r\n"
        << "[ZELP Dialer]\r\nLine=SIP\r\nWatchCalls=Yes\r\n"
        << "[SIP]\r\nAddress=sip:" << kOffice.name << "@" << domain
        << "\r\nRegistrar=sip:" << domain << "\r\nAudioDevice=none\r\n";
    std::ofstream(program / "ZELPDIAL.CSV", std::ios::binary) << "Bob Baker,555-0002\r\n";
    // The user's pick from a notification's menu: Answer.
    std::ofstream(dir / "pick", std::ios::binary)
        << "#!/bin/sh\ncat > '" << (dir / "menu").string() << "'\n"
        << "grep -m1 '^#Answer' '" << (dir / "menu").string() << "'\n";
    fs::permissions(dir / "pick", fs::perms::owner_all);
    std::ofstream(dir / "dunstrc") << "[global]\n    font = Monospace 8\n"
                                   << "    dmenu = " << (dir / "pick").string() << "\n";
    std::ofstream(dir / "bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path="
        << (dir / "bus").string()
        << "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
  }

  // "" once the bus, dunst on it and the program run; else what did not start.
  std::string Start() {
    bus_ = std::make_unique<testing::KeptProcess>(
        std::vector<std::string>{kDbusDaemon, "--config-file=" + (dir_ / "bus.conf").string(),
                                 "--nofork", "--nopidfile"},
        (dir_ / "bus.log").string());
    if (!bus_->Started()) return bus_->Problem();
    if (!Within([&] { return fs::exists(dir_ / "bus"); }, 5s)) return "no bus:\n" + BusLog();
    dunst_ = Run({kDunst, "-config", (dir_ / "dunstrc").string()}, "dunst.log");
    if (!Within([&] { return Output(Environment(), {kDunstctl, "is-paused"}) == "false\n"; }, 5s))
      return "dunst did not serve the bus:\n" + ReadWhole(dir_ / "dunst.log");
    program_ = Run({(dir_ / "program" / "zelpdial").string()}, "zelpdial.log");
    if (!program_->Started()) return program_->Problem();
    return "";
  }

  // How many notifications its dunst shows; -1 when dunst did not answer.
  int Notifications() const {
    const std::string count = Output(Environment(), {kDunstctl, "count", "displayed"});
    if (count.empty() || count.find_first_not_of("0123456789\n") != std::string::npos) return -1;
    return std::atoi(count.c_str());
  }
  std::string History() const { return Output(Environment(), {kDunstctl, "history"}); }
  // The user opens the notification's menu and picks Answer.
  void PickAnswer() const { Output(Environment(), {kDunstctl, "context"}); }
  std::string Menu() const { return ReadWhole(dir_ / "menu"); }

  // The outcome of each call its log holds, oldest first.
  std::vector<std::string> Outcomes() const {
    std::vector<std::string> outcomes;
    std::istringstream log(ReadWhole(dir_ / "program" / "ZELPCALL.CSV"));
    for (std::string line; std::getline(log, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      CallRecord record;
      if (ParseCallRecord(line, record))
        outcomes.push_back(std::string(record.incoming ? "in " : "out ") + record.outcome);
    }
    return outcomes;
  }

  bool Running() { return program_ && !program_->Ended(); }
  std::string Log() const { return ReadWhole(dir_ / "zelpdial.log"); }
  std::string BusLog() const { return ReadWhole(dir_ / "bus.log"); }

  // Polls done() every 20 ms until it holds or limit has passed.
  static bool Within(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      poll(nullptr, 0, 20);
    }
    return true;
  }

 private:
  std::vector<std::string> Environment() const {
    return {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dir_ / "bus").string(),
            "ZELP_ROOT=" + (dir_ / "root").string(),
            "XDG_CONFIG_HOME=" + (dir_ / "config").string(),
            "XDG_DATA_HOME=" + (dir_ / "data").string(),
            "XDG_CACHE_HOME=" + (dir_ / "cache").string(),
            "XDG_RUNTIME_DIR=" + (dir_ / "runtime").string()};
  }
  std::unique_ptr<testing::KeptProcess> Run(const std::vector<std::string>& command,
                                            const std::string& log) const {
    std::vector<std::string> words{"/usr/bin/env"};
    for (const std::string& word : Environment()) words.push_back(word);
    words.insert(words.end(), command.begin(), command.end());
    return std::make_unique<testing::KeptProcess>(words, (dir_ / log).string());
  }

  fs::path dir_;
  std::unique_ptr<testing::KeptProcess> bus_;
  std::unique_ptr<testing::KeptProcess> dunst_;
  std::unique_ptr<testing::KeptProcess> program_;
};

class SipOfficeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!testing::KamailioPeer::Available(why) || !testing::BaresipPeer::Available(why))
      GTEST_SKIP() << why;
    if (access(kDunst, X_OK) != 0 || access(kDunstctl, X_OK) != 0)
      GTEST_SKIP() << "dunst is not installed (scripts/setup installs it)";
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no X server for the desks' notification daemons";
    char pattern[] = "/tmp/zelp-office-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    kamailio_ = std::make_unique<testing::KamailioPeer>((dir_ / "kamailio").string(),
                                                        std::vector<testing::SipUser>{});
    ASSERT_TRUE(kamailio_->Running()) << kamailio_->Problem();
    caller_ = std::make_unique<testing::BaresipPeer>((dir_ / "baresip").string(),
                                                     kamailio_->Domain(), kCaller, "Bob Baker");
    ASSERT_TRUE(caller_->Running()) << caller_->Problem();
  }
  void TearDown() override {
    desks_.clear();
    caller_.reset();
    kamailio_.reset();
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }

  Desk& AddDesk(const std::string& name) {
    desks_.push_back(std::make_unique<Desk>(dir_ / name, kamailio_->Domain()));
    return *desks_.back();
  }

  // Reads the caller's events while it waits.
  bool CallerWithin(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return Desk::Within(
        [&] {
          caller_->ReadEvents();
          return done();
        },
        limit);
  }

  fs::path dir_;
  std::unique_ptr<testing::KamailioPeer> kamailio_;
  std::unique_ptr<testing::BaresipPeer> caller_;
  std::vector<std::unique_ptr<Desk>> desks_;
};

TEST_F(SipOfficeTest, BothDesksRingAndTheOneNotAnsweringStopsAtOnce) {
  Desk& first = AddDesk("first");
  Desk& second = AddDesk("second");
  ASSERT_EQ(first.Start(), "");
  ASSERT_EQ(second.Start(), "");
  ASSERT_TRUE(Desk::Within([&] { return kamailio_->Bindings(kOffice.name) == 2; }, 10s))
      << kamailio_->Log() << first.Log() << second.Log();

  caller_->Command("dial", "sip:" + kOffice.name + "@" + kamailio_->Domain());
  ASSERT_TRUE(Desk::Within([&] { return first.Notifications() == 1; }, 5s)) << first.Log();
  ASSERT_TRUE(Desk::Within([&] { return second.Notifications() == 1; }, 5s)) << second.Log();

  second.PickAnswer();
  ASSERT_TRUE(CallerWithin([&] { return caller_->Saw("CALL_ESTABLISHED"); }, 5s))
      << caller_->Log() << second.Log();
  // The menu the user picked from: the ringing call's.
  EXPECT_NE(second.Menu().find("#Answer (Incoming call)"), std::string::npos) << second.Menu();
  EXPECT_NE(second.Menu().find("#Reject (Incoming call)"), std::string::npos) << second.Menu();
  // The desk that did not answer: its notification gone, the call logged as taken elsewhere.
  ASSERT_TRUE(Desk::Within([&] { return first.Notifications() == 0; }, 2s)) << first.Log();
  ASSERT_TRUE(Desk::Within([&] { return !first.Outcomes().empty(); }, 2s));
  EXPECT_EQ(first.Outcomes(), std::vector<std::string>{"in answered elsewhere"});
  const std::string shown = first.History();
  EXPECT_NE(shown.find("Incoming call"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Bob Baker"), std::string::npos) << shown;
  // The desk that answered still shows the call, now talked on.
  EXPECT_EQ(second.Notifications(), 1);
  EXPECT_TRUE(second.Outcomes().empty()) << "the call is still talked on";

  caller_->Command("hangup");
  ASSERT_TRUE(Desk::Within([&] { return !second.Outcomes().empty(); }, 5s)) << second.Log();
  EXPECT_EQ(second.Outcomes(), std::vector<std::string>{"in answered"});
  EXPECT_EQ(first.Outcomes().size(), 1u);
  EXPECT_TRUE(first.Running()) << first.Log();
  EXPECT_TRUE(second.Running()) << second.Log();
}

}  // namespace
}  // namespace zelp
