// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// SipLine: the SIP account as the dialer's Line. It loads the SIP stack's plugin (ZELPSIP.DLL,
// beside the program, through LoadLibrary like the 3D look's) and runs the stack's periodic work
// on a timer for as long as the line exists (quicker during a call than while idle); a dial string
// becomes its SIP address here (siptarget.h), so a hostile one never reaches the stack. Where the
// plugin is missing the line is unusable and says what to install. When the server asks for a
// password the line was not given (none is kept on this desktop), the line asks the user through
// the program's SipPasswordPrompt and gives the stack the answer once it is in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dialer/modem/line.h"
#include "dialer/sip/sipaccount.h"
#include "dialer/sip/sipengine.h"
#include "platform/timerqueue.h"

namespace zelp {

struct LibraryModule;

class SipLine final : public Line, private TimerTarget {
 public:
  static constexpr unsigned kIterateTimer = 1;
  static constexpr uint32_t kIterateIntervalMs = 20;  // while a call is under way
  static constexpr uint32_t kIdleIterateMs = 100;     // registered, no call: a caller waits
                                                      // no longer than this to ring
  // What a user without the plugin installs.
  static constexpr char kPackageName[] = "zelp-dialer-sip";

  // dataDirectory: a host directory for the stack's own files, made when missing.
  SipLine(const SipAccount& account, const std::string& password, const std::string& dataDirectory,
          LineEvents& events);
  ~SipLine() override;
  SipLine(const SipLine&) = delete;
  SipLine& operator=(const SipLine&) = delete;

  // The plugin loaded and the stack started; else Problem says why, in words.
  bool Usable() const { return engine_ != nullptr; }
  const std::string& Problem() const { return problem_; }

  // A dial string of the dialer's, or a sip: address. False, with Problem set, when it is
  // refused or the stack would not place it.
  bool Dial(std::string_view dialString) override;
  void HangUp(bool abort) override;
  bool Answer() override;
  bool Reject() override;
  bool SendTones(std::string_view digits) override;
  bool InCall() const override;
  std::string LastProblem() const override { return problem_; }

  std::string RegistrationText() const;
  bool Registered() const;
  const std::string& DialedAddress() const { return dialed_; }  // the last dial's

  // The plugin's path (a DOS path) where the program would load it from; "" when it is nowhere.
  static std::string FindLibrary();

 private:
  void OnTimer(unsigned id) override;
  // The timer at the pace the line needs now.
  void Pace();
  // The server wants a password: this run's, once the user has given one.
  void AnswerPasswordRequest();

  SipAccount account_;
  LibraryModule* module_ = nullptr;
  std::unique_ptr<SipEngine> engine_;
  std::string problem_;
  std::string dialed_;
  uint32_t interval_ = 0;
  bool mayAsk_ = false;           // no password was kept for the account when the line was made
  bool asked_ = false;            // the user is being asked
  bool given_ = false;            // the stack has a password of this run's
  uint64_t givenGeneration_ = 0;  // the session passwords' generation it was given
};

}  // namespace zelp
