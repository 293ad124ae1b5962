// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Section "SIP" of the settings file: the account the SIP line places and takes calls on, and
// the line the dialer uses ("Line" of section "ZELP Dialer"). The names are fixed so that
// scripts and tests can set them. The password is never here: it lives in the Secret Service.
#pragma once

#include <string>
#include <string_view>

#include "foundation/inirecords.h"
#include "foundation/mstring.h"

namespace zelp {

namespace sip_key {
inline constexpr char kSection[] = "SIP";
inline constexpr char kAddress[] = "Address";
inline constexpr char kRegistrar[] = "Registrar";
inline constexpr char kUser[] = "User";
inline constexpr char kAudioDevice[] = "AudioDevice";
}  // namespace sip_key

namespace line_value {
inline constexpr char kModem[] = "Modem";
inline constexpr char kSip[] = "SIP";
}  // namespace line_value

// AudioDevice's value for calls that carry no sound (a machine without a sound card).
inline constexpr char kNoAudioDevice[] = "none";

struct SipAccount {
  std::string address;      // "sip:5550000@pbx.example.org", a display name allowed
  std::string registrar;    // "sip:pbx.example.org:5060"; empty: no registration
  std::string user;         // the authentication name; empty: the address's user
  std::string audioDevice;  // empty: the desktop's default; "none": no sound
};

class SipSettings {
 public:
  explicit SipSettings(const MString& file) : file_(&file) {}
  SipSettings(MString&&) = delete;

  MIniString Address() const;
  MIniString Registrar() const;
  MIniString User() const;
  MIniString AudioDevice() const;

 private:
  const MString* file_;
};

SipAccount ReadSipAccount(const MString& file);
// A value of "Line" (section "ZELP Dialer", dialer/app/dialersettings.h) that picks the SIP line:
// "SIP" in any case; anything else is the modem.
bool NamesSipLine(std::string_view lineValue);

}  // namespace zelp
