// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/siptarget.h"

#include "foundation/mstring.h"
#include "platform/asciicase.h"
#include "platform/asciitext.h"
#include "resources/zelpdial/sipstrings.h"

namespace zelp {
namespace {

// The characters of a SIP URI without its headers part (RFC 3261's unreserved, escaped and the
// delimiters user, host and parameters use).
bool UriCharacter(char ch) {
  if (IsAsciiLetter(ch) || IsAsciiDigit(ch)) return true;
  constexpr std::string_view kAllowed = "-_.!~*'()%;:@&=+$,/[]";
  return kAllowed.find(ch) != std::string_view::npos;
}

bool HasSipScheme(std::string_view text) {
  return StartsWithNoCaseAscii(text, "sip:") || StartsWithNoCaseAscii(text, "sips:");
}

// "sip:" or "sips:" and the rest, or an empty view.
std::string_view SchemeRest(std::string_view uri) {
  if (StartsWithNoCaseAscii(uri, "sips:")) return uri.substr(5);
  if (StartsWithNoCaseAscii(uri, "sip:")) return uri.substr(4);
  return {};
}

// user@host;params: the host and port, between the last "@" before any parameter and the first
// ";" after it.
std::string_view HostOf(std::string_view rest) {
  const size_t params = rest.find(';');
  std::string_view main = rest.substr(0, params);
  const size_t at = main.rfind('@');
  if (at != std::string_view::npos) main = main.substr(at + 1);
  return main;
}

SipTarget Refuse(SipString reason) { return {{}, TableText(reason)}; }

SipTarget DialAddress(std::string_view address) {
  if (address.size() > kLongestSipAddress) return Refuse(IDS_SIPADDRESSTOOLONG);
  for (char ch : address) {
    if (ch == '?') return Refuse(IDS_SIPADDRESSHEADERS);
    if (!UriCharacter(ch)) return Refuse(IDS_SIPADDRESSCHARACTER);
  }
  const std::string_view host = HostOf(SchemeRest(address));
  if (host.empty() || host.front() == ':') return Refuse(IDS_SIPADDRESSNOHOST);
  std::string uri(address);
  // The scheme in its usual case, the rest as typed.
  const size_t colon = uri.find(':');
  for (size_t i = 0; i < colon; ++i) uri[i] = AsciiLower(uri[i]);
  return {uri, {}};
}

}  // namespace

std::string SipAddressDomain(std::string_view address) {
  // The URI between angle brackets when there are some (a display name stands before them).
  const size_t open = address.rfind('<');
  if (open != std::string_view::npos) {
    const size_t close = address.find('>', open);
    if (close == std::string_view::npos) return {};
    address = address.substr(open + 1, close - open - 1);
  }
  address = Trim(address);
  const std::string_view rest = SchemeRest(address);
  if (rest.empty()) return {};
  const std::string_view host = HostOf(rest);
  for (char ch : host)
    if (!UriCharacter(ch) || ch == '@') return {};
  return std::string(host);
}

SipTarget ComposeSipTarget(std::string_view dialString, std::string_view accountAddress) {
  dialString = Trim(dialString);
  // A bare "sip:" is an address without a host, not a number with letters.
  if (HasSipScheme(dialString)) return DialAddress(dialString);
  std::string digits;
  bool global = false;
  for (size_t i = 0; i < dialString.size(); ++i) {
    const char ch = dialString[i];
    if (IsAsciiDigit(ch) || ch == '*' || ch == '#') {
      digits.push_back(ch);
    } else if (ch == '+' && digits.empty() && !global) {
      global = true;
    } else if (ch != ' ' && ch != '-' && ch != '.' && ch != '(' && ch != ')' && ch != '/') {
      return Refuse(IDS_SIPNUMBERCHARACTER);
    }
  }
  if (digits.empty()) return Refuse(IDS_SIPNONUMBER);
  if (digits.size() > kLongestSipAddress / 2) return Refuse(IDS_SIPNUMBERTOOLONG);
  const std::string domain = SipAddressDomain(accountAddress);
  if (domain.empty()) return Refuse(IDS_SIPACCOUNTNOHOST);
  // "#" must be escaped in a URI's user part.
  std::string user = global ? "+" : "";
  for (char ch : digits) user += ch == '#' ? std::string("%23") : std::string(1, ch);
  std::string uri = "sip:" + user + "@" + domain;
  if (global) uri += ";user=phone";
  return {uri, {}};
}

}  // namespace zelp
