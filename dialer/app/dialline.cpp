// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/dialline.h"

#include "dialer/app/dialersettings.h"
#include "dialer/sip/linechoice.h"
#include "dialer/sip/sharedsipline.h"
#include "dialer/sip/sipaccount.h"

namespace zelp {

// Turns the line setting into a maker. SipLineChosen looks the setting up anew on each call, and
// DialLine asks it first, so shared plays no part when the modem is chosen.
bool SipLineChosen(const MString& settingsFile) {
  MIniString line = DialerSettings(settingsFile).Line();
  return NamesSipLine(line.Get().View());
}

LineMaker DialLine(const MString& settingsFile, SharedSipLine* shared) {
  if (!SipLineChosen(settingsFile)) return {};
  return shared ? shared->Maker() : SipLineMaker(settingsFile);
}

}  // namespace zelp
