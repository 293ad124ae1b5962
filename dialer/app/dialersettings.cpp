// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/dialersettings.h"

#include <langinfo.h>

#include "dialer/app/hotkeyvalue.h"

namespace zelp {
namespace {

MString Key(const char* name) { return MString(name); }

}  // namespace

MIniString DialerSettings::LastNumber() const {
  return MIniString(*file_, Section(), Key(dialer_key::kLastNumber));
}

MIniString DialerSettings::LastName() const {
  return MIniString(*file_, Section(), Key(dialer_key::kLastName));
}

// The default is cast because the record holds a signed 32-bit value, while the key value is
// handled as unsigned elsewhere.
MIniLong DialerSettings::DialHotkey() const {
  return MIniLong(*file_, Section(), Key(dialer_key::kDialHotkey),
                  static_cast<int32_t>(kDefaultDialHotkeyValue));
}

MIniBool DialerSettings::FreeResources() const {
  return MIniBool(*file_, Section(), Key(dialer_key::kFreeResources), true);
}

MIniBool DialerSettings::WatchCalls() const {
  return MIniBool(*file_, Section(), Key(dialer_key::kWatchCalls), false);
}

MIniString DialerSettings::CallerIdCommand() const {
  return MIniString(*file_, Section(), Key(dialer_key::kCallerIdCommand));
}

// The locale is asked on each call, even when the file has its own value, since the default must
// be ready before the record is made.
MIniString DialerSettings::CountryCode() const {
  return MIniString(*file_, Section(), Key(dialer_key::kCountryCode), MString(LocaleCountryCode()));
}

std::string DialerSettings::OwnCountryCode() const {
  // A named local keeps the record alive while the loop walks a view of its text.
  MIniString record = CountryCode();
  std::string digits;
  // Only digits pass, and leading zeros stay: "+49" gives "49", but "00 49" gives "0049".
  for (char ch : record.Get().View())
    if (ch >= '0' && ch <= '9') digits.push_back(ch);
  return digits;
}

MIniString DialerSettings::Line() const {
  return MIniString(*file_, Section(), Key(dialer_key::kLine), MString("Modem"));
}

std::string LocaleCountryCode() {
  // The C library owns this text and a later locale call may overwrite it, so the digits are
  // copied out.
  const char* code = nl_langinfo(_NL_TELEPHONE_INT_PREFIX);
  std::string digits;
  // A null pointer and an empty prefix both end the loop at once, giving "".
  for (const char* ch = code; ch && *ch; ++ch)
    if (*ch >= '0' && *ch <= '9') digits.push_back(*ch);
  return digits;
}

}  // namespace zelp
