// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/sipline.h"

#include <filesystem>
#include <system_error>

#include "dialer/sip/sessionpassword.h"
#include "dialer/sip/siptarget.h"
#include "foundation/directorypaths.h"
#include "foundation/mstring.h"
#include "platform/dospath.h"
#include "platform/library.h"
#include "platform/messagetext.h"
#include "platform/openfile.h"
#include "resources/zelpdial/sipstrings.h"

namespace zelp {

// Runs the SIP engine from the plugin library as a Line. The constructor loads the library and
// creates the engine; if either fails, engine_ stays null, problem_ says why and the calls that
// need an engine do nothing or return false. After that a timer drives everything: each tick lets
// the engine work, which is when events are told, then deals with a wanted password and adjusts
// the timer's pace.
std::string SipLine::FindLibrary() { return FindProgramLibrary(kSipLibraryName); }

SipLine::SipLine(const SipAccount& account, const std::string& password,
                 const std::string& dataDirectory, LineEvents& events)
    : account_(account),
      mayAsk_(password.empty() || password == SessionPassword(account)),
      given_(!password.empty()),
      givenGeneration_(SessionPasswordGeneration()) {
  const std::string path = FindLibrary();
  if (path.empty()) {
    problem_ = FormatMessageText(TableText(IDS_SIPNOTINSTALLED), {kPackageName});
    return;
  }
  auto create =
      reinterpret_cast<CreateSipEngineEntry>(LoadLibraryEntry(path, kCreateSipEngineName, module_));
  if (!create) {
    problem_ = FormatMessageText(TableText(IDS_SIPNOTLOADED), {LibraryError(), kPackageName});
    return;
  }
  std::error_code ignored;
  std::filesystem::create_directories(dataDirectory, ignored);
  const SipEngineConfig config{account.address, account.registrar,   account.user,
                               password,        account.audioDevice, dataDirectory};
  std::string why;
  engine_.reset(create(config, events, why));
  if (!engine_) {
    problem_ = FormatMessageText(TableText(IDS_SIPNOTSTARTED), {why});
    return;
  }
  Pace();
}

void SipLine::Pace() {
  const uint32_t wanted = engine_->InCall() ? kIterateIntervalMs : kIdleIterateMs;
  // Runs on every tick, so the timer is set again only when the interval changes. HangUp leaves
  // this to the next tick.
  if (wanted == interval_) return;
  interval_ = wanted;
  Timers().Set(this, kIterateTimer, interval_);
}

SipLine::~SipLine() {
  // Stopped first, so no tick reaches a line whose engine is gone.
  Timers().KillAll(this);
  engine_.reset();  // before the code it runs goes
  if (module_) FreeLibrary(module_);
}

bool SipLine::Dial(std::string_view dialString) {
  if (!engine_) return false;
  const SipTarget target = ComposeSipTarget(dialString, account_.address);
  if (target.uri.empty()) {
    problem_ = FormatMessageText(TableText(IDS_SIPNOTDIALLED), {target.problem});
    return false;
  }
  dialed_ = target.uri;
  if (!engine_->Dial(target.uri)) {
    problem_ = FormatMessageText(TableText(IDS_SIPCALLNOTPLACED), {target.uri});
    return false;
  }
  // Cleared only by a dial that succeeds; until then the last failure stays readable.
  problem_.clear();
  Pace();
  return true;
}

void SipLine::HangUp(bool abort) {
  if (engine_) engine_->HangUp(abort);
}

bool SipLine::Answer() {
  if (!engine_ || !engine_->Answer()) return false;
  Pace();
  return true;
}
bool SipLine::Reject() { return engine_ && engine_->Reject(); }
bool SipLine::SendTones(std::string_view digits) { return engine_ && engine_->SendTones(digits); }
bool SipLine::InCall() const { return engine_ && engine_->InCall(); }

std::string SipLine::RegistrationText() const {
  return engine_ ? engine_->RegistrationText() : problem_;
}

bool SipLine::Registered() const { return engine_ && engine_->Registered(); }

void SipLine::OnTimer(unsigned id) {
  if (id != kIterateTimer || !engine_) return;
  engine_->Iterate();
  // Checked on every tick while the password is wanted, so asked_ is what keeps the prompt from
  // being repeated.
  if (engine_->PasswordWanted()) AnswerPasswordRequest();
  Pace();
}

// A password kept in the Secret Service is the user's own: a server that refuses it is said in the
// Line dialog, not answered with a prompt.
void SipLine::AnswerPasswordRequest() {
  if (!mayAsk_) return;
  const std::string session = SessionPassword(account_);
  // The generation tells a new answer from the one already given. Starting at 0, a first answer
  // makes it 1 and is passed on; if the server refuses it, 1 equals 1 and the user is asked again,
  // with given_ reporting the refusal. The same text typed again makes it 2 and is tried once
  // more.
  if (!session.empty() && SessionPasswordGeneration() != givenGeneration_) {
    givenGeneration_ = SessionPasswordGeneration();
    given_ = true;
    asked_ = false;
    return engine_->GivePassword(session);
  }
  if (asked_) return;
  asked_ = true;
  if (SipPasswordPrompt* prompt = CurrentSipPasswordPrompt())
    prompt->AskSipPassword(account_, given_);
}

}  // namespace zelp
