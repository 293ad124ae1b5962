// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// SipEngine: the SIP stack as the dialer's plugin ZELPSIP.DLL offers it, a Line on a SIP account
// with the stack's own periodic work (Iterate) left to its owner's timer. The plugin's one entry
// point, ZELPSIPCreateEngine, makes it; the dialer and the plugin are built together, so the
// class crosses the library boundary as it is. Events come only from inside Iterate.
#pragma once

#include <string>

#include "dialer/modem/line.h"

namespace zelp {

struct SipEngineConfig {
  std::string address;    // the account (a display name allowed)
  std::string registrar;  // empty: no registration
  std::string user;       // authentication name; empty: the address's user
  std::string password;
  std::string audioDevice;    // empty: the default; "none": no sound
  std::string dataDirectory;  // the stack's own configuration and databases go here
};

class SipEngine : public Line {
 public:
  // The stack's periodic work: its sockets and timers. Line events are told from in here.
  virtual void Iterate() = 0;
  // The registration as a person reads it ("Registered", "The account was refused: 403
  // Forbidden"); "" while none was asked for.
  virtual std::string RegistrationText() const = 0;
  virtual bool Registered() const = 0;
  // The server asked for a password the stack has not got (or refused the one it had): what waits
  // for it goes on once GivePassword gives one.
  virtual bool PasswordWanted() const = 0;
  virtual void GivePassword(const std::string& password) = 0;
};

// The plugin's entry point: nullptr, with problem set, when the stack could not start.
using CreateSipEngineEntry = SipEngine* (*)(const SipEngineConfig& config, LineEvents& events,
                                            std::string& problem);
inline constexpr char kCreateSipEngineName[] = "ZELPSIPCreateEngine";
inline constexpr char kSipLibraryName[] = "ZELPSIP.DLL";

}  // namespace zelp
