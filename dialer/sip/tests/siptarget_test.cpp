// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/siptarget.h"

#include <gtest/gtest.h>

namespace zelp {
namespace {

constexpr const char* kAccount = "\"Ann Baker\" <sip:5550000@pbx.example.org:5070;transport=udp>";

struct TargetCase {
  const char* dialString;
  const char* uri;  // "" when refused
};

TEST(SipTargetTest, DialStringsBecomeAddressesOnTheAccountsDomainOrAreRefused) {
  const TargetCase cases[] = {
      {"5551234", "sip:5551234@pbx.example.org:5070"},
      {"  1 (555) 123-4567 ", "sip:15551234567@pbx.example.org:5070"},
      {"+44 20 7946 0000", "sip:+442079460000@pbx.example.org:5070;user=phone"},
      {"*21#", "sip:*21%23@pbx.example.org:5070"},
      {"sip:alice@example.com", "sip:alice@example.com"},
      {"SIP:bob@10.0.0.1:5062;transport=tcp", "sip:bob@10.0.0.1:5062;transport=tcp"},
      {"sips:carol@secure.example.com", "sips:carol@secure.example.com"},
      // Outside text that would reach the stack as more than a callee.
      {"sip:x@example.com?Subject=hi", ""},
      {"sip:x@example.com>;evil", ""},
      {"sip:x y@example.com", ""},
      {"sip:x@example.com\r\nVia: bad", ""},
      {"sip:alice@", ""},
      {"sip:", ""},
      {"555,1234", ""},    // a modem's pause
      {"ATH5551234", ""},  // letters are converted before, so any left are refused
      {"1+2", ""},
      {"", ""},
      {"---", ""},
  };
  for (const TargetCase& c : cases) {
    const SipTarget target = ComposeSipTarget(c.dialString, kAccount);
    EXPECT_EQ(target.uri, c.uri) << c.dialString;
    EXPECT_EQ(target.problem.empty(), *c.uri != '\0') << c.dialString << ": " << target.problem;
  }
}

TEST(SipTargetTest, OverlongAddressesAndNumbersAreRefused) {
  EXPECT_TRUE(ComposeSipTarget("sip:" + std::string(300, 'a') + "@x.org", kAccount).uri.empty());
  EXPECT_TRUE(ComposeSipTarget(std::string(200, '5'), kAccount).uri.empty());
  EXPECT_FALSE(ComposeSipTarget(std::string(100, '5'), kAccount).uri.empty());
}

TEST(SipTargetTest, TheAccountsDomainComesFromEveryFormOfAddress) {
  const std::pair<const char*, const char*> cases[] = {
      {"sip:5550000@pbx.example.org", "pbx.example.org"},
      {"<sip:5550000@127.0.0.1:5060>", "127.0.0.1:5060"},
      {"\"A <b>\" <sip:1@host.org;transport=udp>", "host.org"},
      {"sip:host.only.org", "host.only.org"},
      {"5550000@pbx.example.org", ""},
      {"\"Ann\" <sip:1@host.org", ""},
      {"", ""},
  };
  for (const auto& [address, domain] : cases)
    EXPECT_EQ(SipAddressDomain(address), domain) << address;
  EXPECT_EQ(ComposeSipTarget("5551234", "").uri, "");
  EXPECT_NE(ComposeSipTarget("5551234", "").problem, "");
}

}  // namespace
}  // namespace zelp
