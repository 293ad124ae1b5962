// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/tests/sipdesk.h"

#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dialer/app/calllog.h"

namespace zelp::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kDunst = "/usr/bin/dunst";
constexpr const char* kDunstctl = "/usr/bin/dunstctl";
constexpr const char* kDbusDaemon = "/usr/bin/dbus-daemon";
constexpr const char* kGnomeKeyring = "/usr/bin/gnome-keyring-daemon";
constexpr const char* kSecretTool = "/usr/bin/secret-tool";

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a command prints, run with the environment given before it ("NAME=value" words); it is
// ended after 5 s. Its complaints (dunstctl's while the bus has no daemon yet) are dropped.
std::string Output(const std::vector<std::string>& environment,
                   const std::vector<std::string>& command) {
  std::string line = "timeout 5 env";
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

}  // namespace

SipDesk::SipDesk(const fs::path& dir, const std::string& address, const std::string& registrar,
                 const std::string& password)
    : dir_(dir), address_(address), password_(password) {
  for (const char* sub : {"program", "root", "config", "data", "cache", "runtime", "home"})
    fs::create_directories(dir / sub);
  fs::permissions(dir / "runtime", fs::perms::owner_all);
  const fs::path program = dir / "program";
  fs::copy_file(ZELPDIAL_PATH, program / "zelpdial");
  fs::copy_file(ZELPSIP_PLUGIN, program / "ZELPSIP.DLL");
  std::ofstream(program / "ZELPDIAL.INI", std::ios::binary)
      << "[Modem Settings]\r\nPort=1\r\n"
      << "[ZELP Dialer]\r\nLine=SIP\r\nWatchCalls=Yes\r\n"
      << "[SIP]\r\nAddress=" << address << "\r\nRegistrar=" << registrar
      << "\r\nAudioDevice=none\r\n";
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

std::string SipDesk::Start() {
  bus_ = std::make_unique<KeptProcess>(
      std::vector<std::string>{kDbusDaemon, "--config-file=" + (dir_ / "bus.conf").string(),
                               "--nofork", "--nopidfile"},
      (dir_ / "bus.log").string());
  if (!bus_->Started()) return bus_->Problem();
  if (!Within([&] { return fs::exists(dir_ / "bus"); }, 5s))
    return "no bus:\n" + ReadWhole(dir_ / "bus.log");
  if (!password_.empty())
    if (std::string problem = StartKeyring(); !problem.empty()) return problem;
  dunst_ = Run({kDunst, "-config", (dir_ / "dunstrc").string()}, "dunst.log");
  if (!Within([&] { return Tool({kDunstctl, "is-paused"}) == "false\n"; }, 5s))
    return "dunst did not serve the bus:\n" + ReadWhole(dir_ / "dunst.log");
  program_ = Run({(dir_ / "program" / "zelpdial").string()}, "zelpdial.log");
  if (!program_->Started()) return program_->Problem();
  return "";
}

std::string SipDesk::StartKeyring() {
  // The keyring's own password on its standard input unlocks it; the account's goes in with
  // secret-tool, under the attributes the dialer looks it up by (its schema's name among them).
  std::ofstream(dir_ / "keyring", std::ios::binary)
      << "#!/bin/sh\nprintf 'keyring-password\\n' | exec " << kGnomeKeyring
      << " --foreground --unlock --components=secrets\n";
  std::ofstream(dir_ / "store", std::ios::binary)
      << "#!/bin/sh\nprintf '%s' '" << password_ << "' | " << kSecretTool
      << " store --label='ZELP Dialer SIP account' xdg:schema org.zelp.Dialer.SipAccount address '"
      << address_ << "' user ''\n";
  for (const char* script : {"keyring", "store"})
    fs::permissions(dir_ / script, fs::perms::owner_all);
  keyring_ = Run({"/bin/sh", (dir_ / "keyring").string()}, "keyring.log");
  if (!keyring_->Started()) return keyring_->Problem();
  // Ready once the password went in.
  if (!Within(
          [&] {
            Tool({(dir_ / "store").string()});
            return Tool({kSecretTool, "lookup", "address", address_, "user", ""}) == password_;
          },
          10s))
    return "gnome-keyring took no password:\n" + ReadWhole(dir_ / "keyring.log");
  return "";
}

int SipDesk::Notifications() const {
  const std::string count = Tool({kDunstctl, "count", "displayed"});
  if (count.empty() || count.find_first_not_of("0123456789\n") != std::string::npos) return -1;
  return std::atoi(count.c_str());
}

std::string SipDesk::History() const { return Tool({kDunstctl, "history"}); }
void SipDesk::PickAnswer() const { Tool({kDunstctl, "context"}); }
std::string SipDesk::Menu() const { return ReadWhole(dir_ / "menu"); }
std::string SipDesk::Tool(const std::vector<std::string>& command) const {
  return Output(Environment(), command);
}

std::vector<std::string> SipDesk::Outcomes() const {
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

bool SipDesk::Running() { return program_ && !program_->Ended(); }
std::string SipDesk::Log() const { return ReadWhole(dir_ / "zelpdial.log"); }

bool SipDesk::Within(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    poll(nullptr, 0, 20);
  }
  return true;
}

std::vector<std::string> SipDesk::Environment() const {
  return {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dir_ / "bus").string(),
          "ZELP_ROOT=" + (dir_ / "root").string(),
          "XDG_CONFIG_HOME=" + (dir_ / "config").string(),
          "XDG_DATA_HOME=" + (dir_ / "data").string(),
          "XDG_CACHE_HOME=" + (dir_ / "cache").string(),
          "XDG_RUNTIME_DIR=" + (dir_ / "runtime").string(),
          "HOME=" + (dir_ / "home").string()};
}

std::unique_ptr<KeptProcess> SipDesk::Run(const std::vector<std::string>& command,
                                          const std::string& log) const {
  std::vector<std::string> words{"/usr/bin/env"};
  for (const std::string& word : Environment()) words.push_back(word);
  words.insert(words.end(), command.begin(), command.end());
  return std::make_unique<KeptProcess>(words, (dir_ / log).string());
}

void SipDeskTest::SetUp() {
  std::string why;
  if (!KamailioPeer::Available(why) || !BaresipPeer::Available(why)) GTEST_SKIP() << why;
  if (access(kDunst, X_OK) != 0 || access(kDunstctl, X_OK) != 0)
    GTEST_SKIP() << "dunst is not installed (scripts/setup installs it)";
  if (!getenv("DISPLAY")) GTEST_SKIP() << "no X server for the desks' notification daemons";
  char pattern[] = "/tmp/zelp-desks-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = pattern;
  if (!users_.empty() && (access(kGnomeKeyring, X_OK) != 0 || access(kSecretTool, X_OK) != 0))
    GTEST_SKIP() << "gnome-keyring or secret-tool is not installed (scripts/setup installs them)";
  std::vector<SipUser> asked = users_;
  if (!asked.empty()) asked.push_back(kCaller);
  kamailio_ = std::make_unique<KamailioPeer>((dir_ / "kamailio").string(), asked);
  ASSERT_TRUE(kamailio_->Running()) << kamailio_->Problem();
  caller_ = std::make_unique<BaresipPeer>((dir_ / "baresip").string(), kamailio_->Domain(), kCaller,
                                          "Bob Baker");
  ASSERT_TRUE(caller_->Running()) << caller_->Problem();
}

void SipDeskTest::TearDown() {
  desks_.clear();
  caller_.reset();
  kamailio_.reset();
  std::error_code ignored;
  if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

SipDesk& SipDeskTest::AddDesk(const std::string& name, const std::string& user) {
  std::string password;
  for (const SipUser& asked : users_)
    if (asked.name == user) password = asked.password;
  desks_.push_back(std::make_unique<SipDesk>(dir_ / name, AddressOf(user),
                                             "sip:" + kamailio_->Domain(), password));
  return *desks_.back();
}

bool SipDeskTest::CallerWithin(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return SipDesk::Within(
      [&] {
        caller_->ReadEvents();
        return done();
      },
      limit);
}

}  // namespace zelp::testing
