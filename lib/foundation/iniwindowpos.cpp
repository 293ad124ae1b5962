// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/iniwindowpos.h"

#include <string>

#include "platform/metrics.h"
#include "platform/profile.h"

namespace zelp {

int MIniWindowPos::Read(const char* key, int limit, int lowest) const {
  const int value =
      GetPrivateProfileInt(section_.GetText(), key, kDefaultWindowPos, file_->GetText());
  if (value == kDefaultWindowPos || (value < limit && value >= lowest)) return value;
  return kDefaultWindowPos;
}

// The bounds are those of the whole desktop, so a window left on a second monitor stays there.
int MIniWindowPos::ReadTop() const {
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return Read("Top", top + GetSystemMetrics(SM_CYVIRTUALSCREEN),
              top - GetSystemMetrics(SM_CYCAPTION));
}

int MIniWindowPos::ReadLeft() const {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  return Read("Left", left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
              left - GetSystemMetrics(SM_CXVSCROLL));
}

void MIniWindowPos::Save(const char* key, int value, int limit) {
  if (value >= limit) value = kDefaultWindowPos;
  // Stored as a 16-bit setting, as MIniInt writes it.
  if (value < -32768) value = -32768;
  if (value > 32767) value = 32767;
  // Saved on every move, written once the moves settle: a crash can only lose the last position.
  WritePrivateProfileStringBehind(section_.GetText(), key, std::to_string(value).c_str(),
                                  file_->GetText());
}

void MIniWindowPos::SaveTop() {
  if (window_->IsIconic() || window_->IsZoomed()) return;
  Save("Top", window_->GetWindowRect().top,
       GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

void MIniWindowPos::SaveLeft() {
  if (window_->IsIconic() || window_->IsZoomed()) return;
  Save("Left", window_->GetWindowRect().left,
       GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN));
}

}  // namespace zelp
