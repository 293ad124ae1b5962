// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/inirecords.h"

#include <algorithm>
#include <string>

#include "platform/asciicase.h"
#include "platform/profile.h"

namespace zelp {

// The leading decimal number (after spaces, with a sign), 0 when there is none, held to the
// 32-bit range.
int32_t ParseLeadingLong(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Holding the value at 2147483648 keeps long digit runs from overflowing, yet still lets
    // -2147483648 through; a positive 99999999999 ends as 2147483647 after the clamp.
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t(INT32_MAX) + 1);
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

MString MIniKey::ReadText(const char* defaultValue) const {
  char buffer[kIniValueBufferSize] = {};
  GetPrivateProfileString(section_.GetText(), key_.GetText(), defaultValue, buffer, sizeof buffer,
                          file_->GetText());
  return MString(buffer);
}

bool MIniKey::WriteText(const char* text) {
  loaded_ = true;
  return WritePrivateProfileString(section_.GetText(), key_.GetText(), text, file_->GetText());
}

int16_t MIniInt::Get() {
  if (!loaded_) {
    const int value = GetPrivateProfileInt(GetSection().GetText(), GetKey().GetText(), value_,
                                           GetFile().GetText());
    // Clamping keeps a large number from wrapping in the cast: 40000 becomes 32767, not -25536.
    value_ = static_cast<int16_t>(std::clamp(value, int(INT16_MIN), int(INT16_MAX)));
    loaded_ = true;
  }
  return value_;
}

bool MIniInt::Set(int16_t value) {
  value_ = value;
  return WriteText(std::to_string(value).c_str());
}

int32_t MIniLong::Get() {
  if (!loaded_) {
    // The default travels as text through the same parser. A key whose text has no leading number
    // gives 0, not the default.
    value_ = ParseLeadingLong(ReadText(std::to_string(value_).c_str()).View());
    loaded_ = true;
  }
  return value_;
}

bool MIniLong::Set(int32_t value) {
  value_ = value;
  return WriteText(std::to_string(value).c_str());
}

bool MIniBool::Get() {
  if (!loaded_) {
    const MString text = ReadText(value_ ? "1" : "0");
    std::string upper = ToUpperAscii(text.View());
    // "ON" needs both letters because "OFF" also starts with "O". The "1" or "0" passed as default
    // goes through this same test, so a missing key keeps the default.
    value_ = upper.starts_with('Y') || upper.starts_with('1') || upper.starts_with('T') ||
             upper.starts_with("ON");
    loaded_ = true;
  }
  return value_;
}

bool MIniBool::Set(bool value) {
  value_ = value;
  return WriteText(value ? "Yes" : "No");
}

const MString& MIniString::Get() {
  if (!loaded_) {
    value_ = ReadText(value_.GetText());
    loaded_ = true;
  }
  return value_;
}

bool MIniString::Set(const MString& value) {
  value_ = value;
  return WriteText(value_.GetText());
}

}  // namespace zelp
