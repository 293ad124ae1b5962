// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/sipaccount.h"

#include <strings.h>

namespace zelp {
namespace {

// Reads the SIP account out of the settings text: each accessor pairs the text with the section
// and one key, and ReadSipAccount copies the four values into a SipAccount.
MIniString Record(const MString& file, const char* key) {
  return MIniString(file, MString(sip_key::kSection), MString(key));
}

std::string Value(MIniString record) { return std::string(record.Get().View()); }

}  // namespace

MIniString SipSettings::Address() const { return Record(*file_, sip_key::kAddress); }
MIniString SipSettings::Registrar() const { return Record(*file_, sip_key::kRegistrar); }
MIniString SipSettings::User() const { return Record(*file_, sip_key::kUser); }
MIniString SipSettings::AudioDevice() const { return Record(*file_, sip_key::kAudioDevice); }

SipAccount ReadSipAccount(const MString& file) {
  const SipSettings settings(file);
  // Filled by position, so the order must follow SipAccount's fields.
  return {Value(settings.Address()), Value(settings.Registrar()), Value(settings.User()),
          Value(settings.AudioDevice())};
}

bool NamesSipLine(std::string_view lineValue) {
  // The length is checked first, as a string_view need not end in a null: "sip" matches, "SIPS"
  // does not.
  return lineValue.size() == 3 && strncasecmp(lineValue.data(), line_value::kSip, 3) == 0;
}

}  // namespace zelp
