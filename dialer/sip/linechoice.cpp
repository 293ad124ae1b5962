// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/linechoice.h"

#include "dialer/sip/sessionpassword.h"
#include "dialer/sip/sipaccount.h"
#include "dialer/sip/sipline.h"
#include "dialer/sip/sippassword.h"
#include "platform/dospath.h"

namespace zelp {

std::string SipDataDirectory(const MString& settingsFile) {
  std::string host = DosToHostPath(settingsFile.View());
  const size_t slash = host.rfind('/');
  host = slash == std::string::npos ? std::string(".") : host.substr(0, slash);
  return host + "/ZELPSIP";
}

LineMaker SipLineMaker(const MString& settingsFile) {
  const SipAccount account = ReadSipAccount(settingsFile);
  const std::string data = SipDataDirectory(settingsFile);
  return [account, data](LineEvents& events, std::string& problem) -> std::unique_ptr<Line> {
    // Kept in the Secret Service, else given by the user earlier in this run.
    std::string password = LookUpSipPassword(account);
    if (password.empty()) password = SessionPassword(account);
    auto line = std::make_unique<SipLine>(account, password, data, events);
    if (line->Usable()) return line;
    problem = line->Problem();
    return nullptr;
  };
}

}  // namespace zelp
