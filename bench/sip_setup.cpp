// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_sip_setup: how long a call takes to reach the far end on the SIP line. A real kamailio on
// the loopback, a registered baresip as the far end; the dialer (a private copy, Line=SIP, on a
// bus of its own) dials it through its D-Bus dial service into its open Dial dialog, which is
// what the Dial button does there; a bare liblinphone client in this process places the same
// call on the same kamailio. Each round measures both, in turns (the order changes every round),
// from the dial to the arrival of baresip's CALL_INCOMING (read as it comes, also while the
// D-Bus request still waits for its answer), and hangs up before the next. The bare client runs
// liblinphone's iterate() at once and then every millisecond: the quickest the stack itself
// places a call. Prints both medians and their ratio; goal: within 1.10.
//   bench_sip_setup [--rounds N]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <linphone++/linphone.hh>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/countoptions.h"
#include "bench/privatebus.h"
#include "bench/scratchenvironment.h"
#include "bench/stageddialer.h"
#include "dialer/sip/tests/peer/sippeers.h"
#include "platform/bus/ddeclient.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr int kWarmUpRounds = 3;
const zelp::testing::SipUser kDialer{"5550001", ""};
const zelp::testing::SipUser kFarEnd{"5550002", ""};
const zelp::testing::SipUser kBare{"5550003", ""};

// The bare client: a Core registered with kamailio, as a program written on liblinphone's own
// examples makes one, with no sound card (files instead) and no video.
class BareClient {
 public:
  bool Start(const std::string& dir, const std::string& domain) {
    fs::create_directories(dir);
    auto factory = linphone::Factory::get();
    factory->setDataDir(dir);
    factory->setConfigDir(dir);
    factory->setMspluginsDir(dir);  // no video plugin (built on another Qt) in this process
    linphone::LoggingService::get()->setLogLevel(linphone::LogLevel::Fatal);
    core_ = factory->createCore(dir + "/linphonerc", "", nullptr);
    if (!core_) return false;
    core_->getConfig()->setString("storage", "uri", dir + "/linphone.db");
    core_->setCallLogsDatabasePath(dir + "/call-history.db");
    core_->setUseFiles(true);
    core_->setPlayFile("");
    core_->enableVideoCapture(false);
    core_->enableVideoDisplay(false);
    core_->setAudioPort(-1);
    auto transports = core_->getTransports();
    transports->setUdpPort(-1);
    transports->setTcpPort(0);
    transports->setTlsPort(0);
    core_->setTransports(transports);
    if (core_->start() != 0) return false;
    auto params = core_->createAccountParams();
    params->setIdentityAddress(factory->createAddress("sip:" + kBare.name + "@" + domain));
    params->setServerAddress(factory->createAddress("sip:" + domain));
    params->enableRegister(true);
    account_ = core_->createAccount(params);
    if (!account_ || core_->addAccount(account_) != 0) return false;
    core_->setDefaultAccount(account_);
    return true;
  }
  ~BareClient() {
    if (!core_) return;
    core_->terminateAllCalls();
    core_->stop();
  }
  bool Registered() const {
    return account_ && account_->getState() == linphone::RegistrationState::Ok;
  }
  bool Dial(const std::string& uri) {
    auto params = core_->createCallParams(nullptr);
    params->enableVideo(false);
    call_ = core_->inviteAddressWithParams(core_->interpretUrl(uri), params);
    return call_ != nullptr;
  }
  void HangUp() {
    if (call_) call_->terminate();
    call_.reset();
  }
  void Iterate() { core_->iterate(); }

 private:
  std::shared_ptr<linphone::Core> core_;
  std::shared_ptr<linphone::Account> account_;
  std::shared_ptr<linphone::Call> call_;
};

class Bench {
 public:
  // Baresip's events are also read whenever this process's event queue is served (a D-Bus
  // request waiting for its answer serves it): each is stamped as it arrives.
  Bench(zelp::testing::BaresipPeer& farEnd, BareClient& bare)
      : farEnd_(farEnd), bare_(bare), notifier_(farEnd.Descriptor(), QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { Take(); });
  }

  // Serves the bare client, this process's event queue and baresip's events until done()
  // holds; false after limit.
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!done()) {
      if (Clock::now() >= end) return false;
      bare_.Iterate();
      QCoreApplication::processEvents();
      pollfd fd{farEnd_.Descriptor(), POLLIN, 0};
      poll(&fd, 1, 1);
      Take();
    }
    return true;
  }

  // The time from call() to the arrival of the far end's next CALL_INCOMING, then hangUp() and
  // the far end's CALL_CLOSED; -1 on a failure.
  double Round(const std::function<bool()>& call, const std::function<void()>& hangUp) {
    const size_t seen = farEnd_.Events().size();
    const size_t closed = Count("CALL_CLOSED");
    const auto start = Clock::now();
    if (!call()) return -1;
    std::optional<Clock::time_point> rang;
    const auto incoming = [&] {
      for (size_t i = seen; i < farEnd_.Events().size() && !rang; ++i)
        if (farEnd_.Events()[i].type == "CALL_INCOMING") rang = arrived_[i];
      return rang.has_value();
    };
    if (!Until(incoming, 10s)) return -1;
    hangUp();
    if (!Until([&] { return Count("CALL_CLOSED") > closed; }, 10s)) return -1;
    return std::chrono::duration<double, std::milli>(*rang - start).count();
  }

 private:
  void Take() {
    farEnd_.ReadEvents();
    arrived_.resize(farEnd_.Events().size(), Clock::now());
  }
  size_t Count(const char* type) const {
    return static_cast<size_t>(
        std::count_if(farEnd_.Events().begin(), farEnd_.Events().end(),
                      [&](const auto& event) { return event.type == type; }));
  }
  zelp::testing::BaresipPeer& farEnd_;
  BareClient& bare_;
  QSocketNotifier notifier_;
  std::vector<Clock::time_point> arrived_;  // when each of baresip's events was read
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

fs::path dialerLog;  // what the dialer said, told with a failure

int Fail(const std::string& why) {
  std::fprintf(stderr, "bench_sip_setup: %s\n", why.c_str());
  std::ifstream log(dialerLog);
  const std::string said(std::istreambuf_iterator<char>(log), {});
  if (!said.empty()) std::fprintf(stderr, "the dialer said:\n%s", said.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  long rounds = 20;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--rounds", &rounds}},
                                     "usage: bench_sip_setup [--rounds N]"))
    return 2;
  std::string why;
  if (!zelp::testing::KamailioPeer::Available(why) || !zelp::testing::BaresipPeer::Available(why))
    return Fail(why);
  std::string pattern = (fs::temp_directory_path() / "zelp-sip-setup-XXXXXX").string();
  const fs::path base = mkdtemp(pattern.data());
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  } cleanup{base};

  zelp::testing::KamailioPeer kamailio((base / "kamailio").string(), {});
  if (!kamailio.Running()) return Fail(kamailio.Problem());
  zelp::testing::BaresipPeer farEnd((base / "baresip").string(), kamailio.Domain(), kFarEnd);
  if (!farEnd.Running()) return Fail(farEnd.Problem());

  const fs::path own = fs::read_symlink("/proc/self/exe").parent_path();
  const zelp::bench::StagedDialer dialer(own, base / "program");
  zelp::bench::PrivateBus bus;
  if (!dialer.Ok() || !fs::exists(base / "program" / "ZELPSIP.DLL") || !bus.Ok())
    return Fail("no zelpdial or ZELPSIP.DLL next to " + own.string() + ", or no dbus-daemon");
  dialer.Configure();
  std::ofstream(base / "program" / "ZELPDIAL.INI", std::ios::binary | std::ios::app)
      << "[ZELP Dialer]\r\nLine=SIP\r\n[SIP]\r\nAddress=sip:" << kDialer.name << "@"
      << kamailio.Domain() << "\r\nRegistrar=sip:" << kamailio.Domain()
      << "\r\nAudioDevice=none\r\n";
  const zelp::bench::ScratchEnvironment environment(base / "scratch", bus.Address());
  dialerLog = base / "zelpdial.log";
  const pid_t pid = fork();
  if (pid == 0) {
    environment.Apply(std::getenv("DISPLAY") ? "xcb" : "offscreen");
    if (std::FILE* log = std::fopen(dialerLog.c_str(), "w")) dup2(fileno(log), 2);
    execl(dialer.Program().c_str(), dialer.Program().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  struct EndDialer {
    pid_t pid;
    ~EndDialer() {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  } endDialer{pid};
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
  QCoreApplication app(argc, argv);

  BareClient bare;
  if (!bare.Start((base / "bare").string(), kamailio.Domain()))
    return Fail("the bare liblinphone client did not start");
  Bench bench(farEnd, bare);
  if (!bench.Until([&] { return bare.Registered(); }, 10s))
    return Fail("the bare client did not register");

  const std::string farEndUri = "sip:" + kFarEnd.name + "@" + kamailio.Domain();
  const std::string dial = "[DIAL(" + kFarEnd.name + ")]";
  zelp::DdeClient client;
  // The first dial opens the Dial dialog on the SIP line (and its acknowledgement comes only
  // once the dialog closes): handed over, then a conversation of the rounds' own.
  bool dialerEnded = false;
  bench.Until(
      [&] {
        dialerEnded = waitpid(pid, nullptr, WNOHANG) == pid;
        return dialerEnded || client.Initiate("ZELPDIAL", "DIAL", 1000);
      },
      30s);
  if (dialerEnded || !client.InConversation())
    return Fail("the dialer's dial service never answered");
  const auto hangUpDialer = [&] { client.Execute("[HANGUP]", 5000); };
  double opened = bench.Round([&] { return client.HandOver({dial}); },
                              [&] {
                                if (client.Initiate("ZELPDIAL", "DIAL", 5000)) hangUpDialer();
                              });
  if (opened < 0 || !client.InConversation())
    return Fail("the dialer's first call never reached the far end");
  const auto dialerRound = [&] {
    return bench.Round([&] { return client.Execute(dial, 5000) == 32768u; }, hangUpDialer);
  };
  const auto bareRound = [&] {
    return bench.Round(
        [&] {
          const bool placed = bare.Dial(farEndUri);
          bare.Iterate();
          return placed;
        },
        [&] { bare.HangUp(); });
  };

  // The D-Bus dial's own share: a request the dialer answers at once, with no call up.
  const auto busRound = [&] {
    const auto start = Clock::now();
    client.Execute("[HANGUP]", 5000);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  std::vector<double> dialerMs, bareMs, busMs;
  for (long round = 0; round < rounds + kWarmUpRounds; ++round) {
    double first = -1, second = -1;
    if (round % 2 == 0) {
      first = dialerRound();
      second = bareRound();
    } else {
      second = bareRound();
      first = dialerRound();
    }
    if (first < 0) return Fail("a dial of the dialer never reached the far end");
    if (second < 0) return Fail("a dial of the bare client never reached the far end");
    const double bus = busRound();
    if (round < kWarmUpRounds) continue;
    busMs.push_back(bus);
    dialerMs.push_back(first);
    bareMs.push_back(second);
  }
  client.Terminate();
  const double dialerMedian = Median(dialerMs), bareMedian = Median(bareMs);
  std::printf("rounds=%ld warm_up=%d first_dial_ms=%.1f (opens the Dial dialog and its line)\n",
              rounds, kWarmUpRounds, opened);
  std::printf("dialer_min_ms=%.2f dialer_max_ms=%.2f bare_min_ms=%.2f bare_max_ms=%.2f\n",
              *std::min_element(dialerMs.begin(), dialerMs.end()),
              *std::max_element(dialerMs.begin(), dialerMs.end()),
              *std::min_element(bareMs.begin(), bareMs.end()),
              *std::max_element(bareMs.begin(), bareMs.end()));
  std::printf("bus_request_median_ms=%.2f (a D-Bus request the dialer answers at once)\n",
              Median(busMs));
  std::printf("dialer_median_ms=%.2f bare_median_ms=%.2f ratio=%.2f goal=1.10\n", dialerMedian,
              bareMedian, bareMedian > 0 ? dialerMedian / bareMedian : 0.0);
  return 0;
}
