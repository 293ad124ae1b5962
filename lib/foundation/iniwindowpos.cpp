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

int MIniWindowPos::ReadTop() const {
  return Read("Top", GetSystemMetrics(SM_CYSCREEN), -GetSystemMetrics(SM_CYCAPTION));
}

int MIniWindowPos::ReadLeft() const {
  return Read("Left", GetSystemMetrics(SM_CXSCREEN), -GetSystemMetrics(SM_CXVSCROLL));
}

void MIniWindowPos::Save(const char* key, int value, int limit) {
  if (value >= limit) value = kDefaultWindowPos;
  // Stored as a 16-bit setting, as MIniInt writes it.
  if (value < -32768) value = -32768;
  if (value > 32767) value = 32767;
  WritePrivateProfileString(section_.GetText(), key, std::to_string(value).c_str(),
                            file_->GetText());
}

void MIniWindowPos::SaveTop() {
  if (window_->IsIconic() || window_->IsZoomed()) return;
  Save("Top", window_->GetWindowRect().top, GetSystemMetrics(SM_CYSCREEN));
}

void MIniWindowPos::SaveLeft() {
  if (window_->IsIconic() || window_->IsZoomed()) return;
  Save("Left", window_->GetWindowRect().left, GetSystemMetrics(SM_CXSCREEN));
}

}  // namespace zelp
