// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/dialerfiles.h"

#include "dialer/codes/acodetable.h"
#include "foundation/directorypaths.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// Built on first use, so no other static's construction order matters; the writable reference
// stays within this file.
MString& SettingsFile() {
  static MString path;
  return path;
}

MString& CodesFile() {
  static MString path;
  return path;
}

}  // namespace

const MString& DialerSettingsFile() { return SettingsFile(); }
const MString& DialerCodesFile() { return CodesFile(); }

void ResolveDialerFiles() {
  // Assigned in place, so references handed out earlier show the new path; the join itself adds no
  // separator.
  SettingsFile() = GetProgramDirectory() + MString(MStringId{IDS_INIFILE});
  CodesFile() = CodesFilePath();
}

}  // namespace zelp
