// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/sessionpassword.h"

#include <map>
#include <utility>

namespace zelp {
namespace {

SipPasswordPrompt* g_prompt = nullptr;
uint64_t g_generation = 0;

// Keyed as the Secret Service keys its items: the address and the authentication name.
std::map<std::pair<std::string, std::string>, std::string>& Passwords() {
  static std::map<std::pair<std::string, std::string>, std::string> passwords;
  return passwords;
}

}  // namespace

void SetSipPasswordPrompt(SipPasswordPrompt* prompt) { g_prompt = prompt; }
SipPasswordPrompt* CurrentSipPasswordPrompt() { return g_prompt; }

std::string SessionPassword(const SipAccount& account) {
  const auto found = Passwords().find({account.address, account.user});
  return found == Passwords().end() ? std::string() : found->second;
}

void KeepSessionPassword(const SipAccount& account, const std::string& password) {
  Passwords()[{account.address, account.user}] = password;
  ++g_generation;
}

uint64_t SessionPasswordGeneration() { return g_generation; }

void ForgetSessionPasswords() { Passwords().clear(); }

}  // namespace zelp
