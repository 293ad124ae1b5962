// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Section "ZELP Dialer" of the settings file: the dialer's own keys, each named once here with
// its default. DialerSettings hands out the key records (foundation/inirecords.h) on one file;
// like them it refers to the file's path without owning it, and so do the records it gives.
// The window's position (keys "Top" and "Left") is kept by MIniWindowPos in this section too.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/inirecords.h"
#include "foundation/mstring.h"

namespace zelp {

namespace dialer_key {
inline constexpr char kSection[] = "ZELP Dialer";
inline constexpr char kLastNumber[] = "LastNumber";
inline constexpr char kLastName[] = "LastName";
inline constexpr char kDialHotkey[] = "DialHotkey";
inline constexpr char kFreeResources[] = "FreeResources";
inline constexpr char kWatchCalls[] = "WatchCalls";
inline constexpr char kCallerIdCommand[] = "CallerIdCommand";
inline constexpr char kCountryCode[] = "CountryCode";
inline constexpr char kLine[] = "Line";  // "Modem" or "SIP" (dialer/sip/sipaccount.h)
}  // namespace dialer_key

class DialerSettings {
 public:
  explicit DialerSettings(const MString& file) : file_(&file) {}
  DialerSettings(MString&&) = delete;

  const MString& File() const { return *file_; }
  static MString Section() { return MString(dialer_key::kSection); }

  MIniString LastNumber() const;       // the number the form dialled last, ""
  MIniString LastName() const;         // the name chosen for it, ""
  MIniLong DialHotkey() const;         // the hot key's value (hotkeyvalue.h), Ctrl+Alt+D
  MIniBool FreeResources() const;      // free the form while minimized, Yes
  MIniBool WatchCalls() const;         // watch for incoming calls, No
  MIniString CallerIdCommand() const;  // the caller ID command that worked last, ""
  // The user's own country calling code, as typed; default that of the telephone locale
  // (LC_TELEPHONE).
  MIniString CountryCode() const;
  // Its digits, as the dial-string rules take it ("+1" and "1" alike).
  std::string OwnCountryCode() const;
  MIniString Line() const;  // the line calls go on: "Modem" (the default) or "SIP"

 private:
  const MString* file_;
};

// The country calling code of the user's telephone locale, digits only ("" when it has none).
std::string LocaleCountryCode();

}  // namespace zelp
