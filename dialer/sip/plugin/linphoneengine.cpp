// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ZELPSIP.DLL: the SIP line on liblinphone's C++ API. One Core per engine, its files under the
// dialer's data directory; one call at a time. The stack's call states become Line events: a
// SIP status code decides which (busy, no answer, refused, failed with the status in words).
#include <linphone++/linphone.hh>

#include <memory>
#include <string>

#include "dialer/sip/sipengine.h"

namespace zelp {
namespace {

// A caller's name and number are outside input: bounded, control characters out.
std::string Clean(const std::string& text, size_t longest) {
  std::string clean;
  for (unsigned char ch : text) {
    if (clean.size() >= longest) break;
    if (ch < 0x20 || ch == 0x7f) continue;
    clean.push_back(static_cast<char>(ch));
  }
  // A cut must not leave half a UTF-8 sequence behind.
  while (!clean.empty() && (static_cast<unsigned char>(clean.back()) & 0xC0) == 0x80 &&
         clean.size() == longest)
    clean.pop_back();
  if (!clean.empty() && static_cast<unsigned char>(clean.back()) >= 0xC0) clean.pop_back();
  return clean;
}

constexpr size_t kLongestName = 64;
constexpr size_t kLongestNumber = 64;

std::string StatusWords(const std::shared_ptr<const linphone::ErrorInfo>& info) {
  if (!info) return {};
  const int code = info->getProtocolCode();
  std::string phrase = Clean(info->getPhrase(), 80);
  if (code == 0) return phrase.empty() ? std::string("no answer from the server") : phrase;
  return std::to_string(code) + (phrase.empty() ? "" : " " + phrase);
}

// sendDtmfs: a sequence is still being sent.
constexpr int kSequenceUnderWay = -2;

class LinphoneEngine final : public SipEngine,
                             public linphone::CoreListener,
                             public std::enable_shared_from_this<LinphoneEngine> {
 public:
  LinphoneEngine(const SipEngineConfig& config, LineEvents& events)
      : config_(config), events_(events) {}

  bool Start(std::string& problem) {
    auto factory = linphone::Factory::get();
    const std::string& dir = config_.dataDirectory;
    factory->setDataDir(dir);
    factory->setConfigDir(dir);
    factory->setDownloadDir(dir);
    // No media plugins: the dialer carries sound only, and the video one is built on another Qt
    // than the dialer's, whose code in one process crashes it on the way out.
    factory->setMspluginsDir(dir);
    linphone::LoggingService::get()->setLogLevel(linphone::LogLevel::Fatal);
    // The stack keeps the account's password in memory only: it would write it to its own
    // configuration file in the clear (read as the core is made, so set before).
    auto rc = factory->createConfig(dir + "/linphonerc");
    if (rc) {
      rc->setInt("sip", "store_auth_info", 0);
      // What an earlier run wrote there goes: its passwords, and its accounts, which the stack
      // would register again beside the one of the settings (a changed registrar, or the same
      // account once more at every start).
      for (const std::string kept : {"auth_info_", "proxy_"})
        for (int i = 0; rc->hasSection(kept + std::to_string(i)); ++i)
          rc->cleanSection(kept + std::to_string(i));
    }
    core_ = rc ? factory->createCoreWithConfig(rc, nullptr) : nullptr;
    if (!core_) {
      problem = "the SIP stack could not start";
      return false;
    }
    auto config = core_->getConfig();
    config->setString("storage", "uri", dir + "/linphone.db");
    config->setString("misc", "uuid", "0");
    core_->setCallLogsDatabasePath(dir + "/call-history.db");
    core_->setZrtpSecretsFile(dir + "/zrtp-secrets");
    core_->setUserCertificatesPath(dir);
    if (config_.audioDevice == "none") {
      core_->setUseFiles(true);
      core_->setPlayFile("");
    } else if (!config_.audioDevice.empty()) {
      core_->setPlaybackDevice(config_.audioDevice);
      core_->setCaptureDevice(config_.audioDevice);
      core_->setRingerDevice(config_.audioDevice);
    }
    core_->enableVideoCapture(false);
    core_->enableVideoDisplay(false);
    core_->setMaxCalls(1);
    core_->setUseRfc2833ForDtmf(true);
    core_->setUseInfoForDtmf(false);
    core_->setAudioPort(-1);  // any free port: two dialers on one machine
    auto transports = core_->getTransports();
    transports->setUdpPort(-1);
    transports->setTcpPort(0);
    transports->setTlsPort(0);
    transports->setDtlsPort(0);
    core_->setTransports(transports);
    core_->addListener(std::static_pointer_cast<linphone::CoreListener>(shared_from_this()));
    if (core_->start() != 0) {
      problem = "the SIP stack could not start";
      return false;
    }
    return Account(problem);
  }

  // The core holds the engine as its listener: this breaks the cycle.
  void Shutdown() {
    if (!core_) return;
    call_.reset();
    core_->terminateAllCalls();
    core_->removeListener(std::static_pointer_cast<linphone::CoreListener>(shared_from_this()));
    core_->stop();
    core_.reset();
  }

  bool Dial(std::string_view uri) override {
    if (call_ || !core_) return false;
    auto address = core_->interpretUrl(std::string(uri));
    if (!address) return false;
    auto params = core_->createCallParams(nullptr);
    params->enableVideo(false);
    call_ = core_->inviteAddressWithParams(address, params);
    connected_ = false;
    incoming_ = false;
    return call_ != nullptr;
  }

  void HangUp(bool) override {
    if (!call_) return;
    auto call = std::move(call_);
    call_.reset();
    tones_.clear();
    if (incoming_ && !connected_) call->decline(linphone::Reason::Declined);
    else call->terminate();
  }

  bool Answer() override {
    if (!call_ || !incoming_ || connected_) return false;
    return call_->accept() == 0;
  }

  bool Reject() override {
    if (!call_ || !incoming_ || connected_) return false;
    auto call = std::move(call_);
    call_.reset();
    return call->decline(linphone::Reason::Busy) == 0;
  }

  // The stack sends one sequence at a time: keys pressed while one goes out follow it.
  bool SendTones(std::string_view digits) override {
    if (!call_ || !connected_) return false;
    if (!tones_.empty()) {
      tones_ += digits;
      return true;
    }
    const int sent = call_->sendDtmfs(std::string(digits));
    if (sent == kSequenceUnderWay) tones_ = digits;
    return sent == 0 || sent == kSequenceUnderWay;
  }

  bool InCall() const override { return call_ != nullptr; }

  // The stack takes in one message from its socket per pass: a burst (a flood of callers, the
  // turned-away callers' ACKs) would otherwise wait a timer tick per message, 20 ms each in a
  // call and 100 ms idle, and a caller's CANCEL behind it. Passes go on while they tell
  // something, up to a bound that keeps the dialer's own loop served.
  void Iterate() override {
    if (!core_) return;
    for (int pass = 0; pass < kMostPasses; ++pass) {
      told_ = false;
      core_->iterate();
      if (!told_ && pass + 1 >= kLeastPasses) break;
    }
    if (!tones_.empty() && call_ && connected_ && call_->sendDtmfs(tones_) != kSequenceUnderWay)
      tones_.clear();
  }

  std::string RegistrationText() const override { return registration_; }
  bool Registered() const override { return registered_; }
  bool PasswordWanted() const override { return wanted_ != nullptr; }

  // The stack goes on with what waited for it (the registration) once it has the password.
  void GivePassword(const std::string& password) override {
    if (!wanted_ || !core_) return;
    auto info = std::move(wanted_);
    info->setPassword(password);
    core_->addAuthInfo(info);
    core_->refreshRegisters();
  }

  // The server asked for a password the stack does not have, or refused the one it had.
  void onAuthenticationRequested(const std::shared_ptr<linphone::Core>&,
                                 const std::shared_ptr<linphone::AuthInfo>& authInfo,
                                 linphone::AuthMethod method) override {
    if (method != linphone::AuthMethod::HttpDigest || !authInfo) return;
    wanted_ = authInfo->clone();
  }

  // CoreListener
  void onCallStateChanged(const std::shared_ptr<linphone::Core>&,
                          const std::shared_ptr<linphone::Call>& call, linphone::Call::State state,
                          const std::string&) override {
    told_ = true;
    using State = linphone::Call::State;
    if (state == State::IncomingReceived) return Incoming(call);
    if (call != call_) return;  // a call hung up here, or one turned away
    switch (state) {
      case State::OutgoingRinging:
      case State::OutgoingEarlyMedia: return events_.LineRinging();
      case State::Connected:
        if (connected_) return;
        connected_ = true;
        return events_.LineConnected();
      case State::Error:
      case State::End: return Over(call);
      default: return;
    }
  }

  void onAccountRegistrationStateChanged(const std::shared_ptr<linphone::Core>&,
                                         const std::shared_ptr<linphone::Account>& account,
                                         linphone::RegistrationState state,
                                         const std::string&) override {
    told_ = true;
    using R = linphone::RegistrationState;
    registered_ = state == R::Ok;
    switch (state) {
      case R::Ok: registration_ = "Registered"; break;
      case R::Progress: registration_ = "Registering..."; break;
      case R::Cleared:
      case R::None: registration_ = "Not registered"; break;
      case R::Failed: {
        auto info = account->getErrorInfo();
        const int code = info ? info->getProtocolCode() : 0;
        // A server that never answered, or a port nobody listens on (the stack's own 503).
        if (code == 0 || (code == 503 && info->getPhrase() == "io error"))
          registration_ =
              "No answer from " + Clean(config_.registrar, 120) + ": is the address right?";
        else registration_ = "The account was refused: " + StatusWords(info);
        break;
      }
      default: break;
    }
  }

 private:
  bool Account(std::string& problem) {
    auto factory = linphone::Factory::get();
    auto identity = factory->createAddress(config_.address);
    if (!identity) {
      problem = "the account address is no SIP address";
      return false;
    }
    if (!config_.password.empty() || !config_.user.empty()) {
      const std::string user = config_.user.empty() ? identity->getUsername() : config_.user;
      core_->addAuthInfo(
          factory->createAuthInfo(identity->getUsername(), user, config_.password, "", "", ""));
    }
    auto params = core_->createAccountParams();
    params->setIdentityAddress(identity);
    if (config_.registrar.empty()) {
      params->enableRegister(false);
      // Calls go straight to the callee's host.
      core_->setPrimaryContact(identity->asString());
    } else {
      auto server = factory->createAddress(config_.registrar);
      if (!server) {
        problem = "the registrar is no SIP address";
        return false;
      }
      params->setServerAddress(server);
      params->enableRegister(true);
      params->setExpires(600);
      registration_ = "Registering...";
    }
    auto account = core_->createAccount(params);
    if (!account || core_->addAccount(account) != 0) {
      problem = "the SIP stack took no account";
      return false;
    }
    core_->setDefaultAccount(account);
    // The stack finds the machine's own address on its first iterate. A Dial dialog dials the
    // moment its line exists: a call placed before that offered its media on an IPv6 address
    // to an IPv4 far end, which refused it (488 Not Acceptable Here).
    core_->iterate();
    return true;
  }

  void Incoming(const std::shared_ptr<linphone::Call>& call) {
    if (call_) {  // one call at a time: a second caller hears busy
      call->decline(linphone::Reason::Busy);
      return;
    }
    call_ = call;
    incoming_ = true;
    connected_ = false;
    IncomingCall incoming;
    if (auto remote = call->getRemoteAddress()) {
      incoming.number = Clean(remote->getUsername(), kLongestNumber);
      incoming.name = Clean(remote->getDisplayName(), kLongestName);
    }
    incoming.rings = 1;
    events_.LineIncomingCall(incoming);
  }

  void Over(const std::shared_ptr<linphone::Call>& call) {
    call_.reset();
    tones_.clear();
    const bool wasConnected = connected_;
    connected_ = false;
    auto info = call->getErrorInfo();
    const int code = info ? info->getProtocolCode() : 0;
    if (wasConnected) {
      // The stack ended it: nothing more came from the far end (its network went, or the
      // machine), for the stack's no-sound time-out.
      if (call->getReason() == linphone::Reason::IOError)
        return events_.LineFailed({LineFailure::kNoCarrier, "nothing more came from the far end (" +
                                                                StatusWords(info) + ")."});
      return events_.LineEnded();
    }
    if (incoming_) {
      // The caller gave up, or another desk took it: the server's CANCEL then says "Call
      // completed elsewhere" (its Reason, cause 200).
      const std::string phrase = info ? info->getPhrase() : std::string();
      if (code == 200 || phrase.find("elsewhere") != std::string::npos)
        return events_.LineAnsweredElsewhere();
      return events_.LineEnded();
    }
    switch (code) {
      case 486:
      case 600: return events_.LineBusy();
      case 408:
      case 480:
      case 487: return events_.LineNoAnswer();
      case 403:
      case 404:
      case 484:
      case 604: return events_.LineFailed({LineFailure::kRefused, StatusWords(info)});
      default: return events_.LineFailed({LineFailure::kLineError, StatusWords(info)});
    }
  }

  SipEngineConfig config_;
  LineEvents& events_;
  std::shared_ptr<linphone::Core> core_;
  std::shared_ptr<linphone::Call> call_;
  bool connected_ = false;
  bool incoming_ = false;
  bool registered_ = false;
  bool told_ = false;  // the stack told something during the pass under way
  // Passes of the stack per Iterate: at least (a message it takes in quietly, an ACK, does
  // not end the burst), at most.
  static constexpr int kLeastPasses = 16;
  static constexpr int kMostPasses = 64;
  std::string registration_;
  std::string tones_;                           // keypad tones waiting for the sequence before them
  std::shared_ptr<linphone::AuthInfo> wanted_;  // what the server asked a password for
};

// The engine lives in a shared_ptr (the stack holds its listener that way); the dialer owns it
// through this plain object.
class OwnedEngine final : public SipEngine {
 public:
  explicit OwnedEngine(std::shared_ptr<LinphoneEngine> engine) : engine_(std::move(engine)) {}
  ~OwnedEngine() override { engine_->Shutdown(); }
  OwnedEngine(const OwnedEngine&) = delete;
  OwnedEngine& operator=(const OwnedEngine&) = delete;
  bool Dial(std::string_view uri) override { return engine_->Dial(uri); }
  void HangUp(bool abort) override { engine_->HangUp(abort); }
  bool Answer() override { return engine_->Answer(); }
  bool Reject() override { return engine_->Reject(); }
  bool SendTones(std::string_view digits) override { return engine_->SendTones(digits); }
  bool InCall() const override { return engine_->InCall(); }
  void Iterate() override { engine_->Iterate(); }
  std::string RegistrationText() const override { return engine_->RegistrationText(); }
  bool Registered() const override { return engine_->Registered(); }
  bool PasswordWanted() const override { return engine_->PasswordWanted(); }
  void GivePassword(const std::string& password) override { engine_->GivePassword(password); }

 private:
  std::shared_ptr<LinphoneEngine> engine_;
};

}  // namespace
}  // namespace zelp

extern "C" __attribute__((visibility("default"))) zelp::SipEngine* ZELPSIPCreateEngine(
    const zelp::SipEngineConfig& config, zelp::LineEvents& events, std::string& problem) {
  auto engine = std::make_shared<zelp::LinphoneEngine>(config, events);
  if (!engine->Start(problem)) {
    engine->Shutdown();
    return nullptr;
  }
  return new zelp::OwnedEngine(std::move(engine));
}
