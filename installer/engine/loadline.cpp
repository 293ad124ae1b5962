// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The load= line of WIN.INI.
#include "installer/engine/loadline.h"

#include "installer/engine/loadautostart.h"
#include "installer/engine/settingwrite.h"
#include "installer/engine/showmessage.h"
#include "installer/resources/installerstrings.h"
#include "platform/messageboxcodes.h"
#include "platform/profile.h"

namespace zelp::installer {
namespace {

// Only the first n bytes of the buffer are used, so it needs no clearing; a zero or negative
// length gives an empty string.
std::string ReadLoadValue() {
  char buffer[kLoadValueSize];
  int n = GetProfileString("windows", "load", "", buffer, sizeof buffer);
  return std::string(buffer, size_t(n > 0 ? n : 0));
}

}  // namespace

void AddToLoadLine(InstallerContext& ctx, Owner owner) {
  std::string program = ctx.script.String("load", "install", "", kLoadValueSize);
  if (program.empty()) return;
  // The search ignores case, so a program already on the line, however spelled, ends the call with
  // no question and no second entry.
  std::string current = ReadLoadValue();
  if (ToUpperAscii(current).find(ToUpperAscii(program)) != std::string::npos) return;
  if (ShowMessage(ctx, nullptr, IDS_ADD_TO_LOAD, IDS_TITLE, MB_YESNO) != IDYES) return;
  // The new entry goes last, parted by one space: "clock.exe" with destination C:\ZELP and program
  // zelp.exe becomes "clock.exe C:\ZELP\zelp.exe".
  std::string value = current;
  if (!value.empty()) value += ' ';
  const std::string& dest = ctx.state.destinationDirectory;
  value += dest;
  if (dest.empty() || dest.back() != '\\') value += '\\';
  value += program;
  if (!WriteInstallerSetting(ctx, "windows", "load", value.c_str(), "WIN.INI")) return;
  SyncLoadAutostart();
}

std::string RemoveLoadWord(std::string value, const std::string& program) {
  size_t at = value.find(program);
  // An empty program would be found at position 0 and cost the line its first word, hence the test
  // before any erasing.
  if (program.empty() || at == std::string::npos) return value;
  // Searching back from the match takes in the directory too. In "CLOCK.EXE C:\ZELP\ZELP.EXE
  // NOTE.EXE", ZELP.EXE is found at 18, start is 10 and end becomes 27, which leaves "CLOCK.EXE
  // NOTE.EXE".
  size_t space = value.rfind(' ', at);
  size_t start = space == std::string::npos ? 0 : space + 1;
  size_t end = value.find(' ', at);
  if (end == std::string::npos) end = value.size();
  while (end < value.size() && value[end] == ' ') ++end;
  value.erase(start, end - start);
  return value;
}

void RemoveFromLoadLine(InstallerContext& ctx) {
  std::string program = ToUpperAscii(ctx.script.String("load", "install", "", kLoadValueSize));
  if (program.empty()) return;
  std::string value = ToUpperAscii(ReadLoadValue());
  if (value.find(program) == std::string::npos) return;
  // If nothing is left, an empty value is written, not a null one, so the key itself stays.
  if (!WriteInstallerSetting(ctx, "windows", "load", RemoveLoadWord(value, program).c_str(),
                             "WIN.INI"))
    return;
  SyncLoadAutostart();
}

}  // namespace zelp::installer
