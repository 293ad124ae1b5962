// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a dial on the SIP line goes. A dial string of digits becomes sip:<digits>@<the account's
// domain>; a global number keeps its "+" and is marked ";user=phone"; a sip: or sips: address is
// dialled as it is. The dial string is outside input (a link, the clipboard, a D-Bus caller):
// what could change more than the callee (headers after "?", spaces, quotes, control characters,
// an address without a host, an overlong one) is refused with the reason.
#pragma once

#include <string>
#include <string_view>

namespace zelp {

struct SipTarget {
  std::string uri;      // empty when refused
  std::string problem;  // why it was refused
};

// The longest address dialled: well past any real one, short of what a server would refuse.
inline constexpr size_t kLongestSipAddress = 256;

// The host (with its port, if any) of an account address such as
// "\"Ann Baker\" <sip:5550000@pbx.example.org:5060;transport=udp>"; empty when it has none.
std::string SipAddressDomain(std::string_view address);

SipTarget ComposeSipTarget(std::string_view dialString, std::string_view accountAddress);

}  // namespace zelp
