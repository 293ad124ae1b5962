// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/dialline.h"

#include "dialer/app/dialersettings.h"
#include "dialer/sip/linechoice.h"
#include "dialer/sip/sharedsipline.h"
#include "dialer/sip/sipaccount.h"

namespace zelp {

LineMaker DialLine(const MString& settingsFile, SharedSipLine* shared) {
  MIniString line = DialerSettings(settingsFile).Line();
  if (!NamesSipLine(line.Get().View())) return {};
  return shared ? shared->Maker() : SipLineMaker(settingsFile);
}

}  // namespace zelp
