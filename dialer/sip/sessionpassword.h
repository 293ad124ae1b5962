// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The SIP account's password for this run of the program, where the desktop keeps none (no Secret
// Service runs, or none is stored in it): the user is asked for it when the server first asks for
// one, and the answer is kept in memory only, never written anywhere. The program sets the prompt
// that asks; a SIP line asks through it and then looks here for the answer.
#pragma once

#include <cstdint>
#include <string>

#include "dialer/sip/sipaccount.h"

namespace zelp {

class SipPasswordPrompt {
 public:
  // Asks the user for the account's password, later, from the event loop (the caller is inside
  // the SIP stack's work); the answer goes to KeepSessionPassword. refused: the one given last was
  // refused by the server. Asked again while it asks, it asks once.
  virtual void AskSipPassword(const SipAccount& account, bool refused) = 0;

 protected:
  ~SipPasswordPrompt() = default;
};

// The program's prompt (null: nobody can be asked); it must outlive every SIP line.
void SetSipPasswordPrompt(SipPasswordPrompt* prompt);
SipPasswordPrompt* CurrentSipPasswordPrompt();

// This run's password for the account (its address and authentication name); "" when none.
std::string SessionPassword(const SipAccount& account);
void KeepSessionPassword(const SipAccount& account, const std::string& password);
// Counts every KeepSessionPassword: a line sees a new answer (even the same text again) by it.
uint64_t SessionPasswordGeneration();
// Forgets every one: for tests, which start over.
void ForgetSessionPasswords();

}  // namespace zelp
