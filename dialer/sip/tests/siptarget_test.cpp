// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/siptarget.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/mstring.h"
#include "resources/zelpdial/sipstrings.h"

namespace zelp {
namespace {

// Checks how a dial string and the account's address become either a SIP address or a refusal.
// Plain numbers take this account's host and port 5070 but not its transport parameter, while full
// addresses keep their own host. Refusals are compared by their table text, so the fixture
// registers the strings before the first test.
constexpr const char* kAccount = "\"Ann Baker\" <sip:5550000@pbx.example.org:5070;transport=udp>";

class SipTargetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterSipStrings(); }
};

// In each row either uri is filled and reason is 0, or uri is empty and reason is set.
struct TargetCase {
  const char* dialString;
  const char* uri;  // "" when refused
  unsigned reason;  // the table's reason for a refusal, 0 when dialled
};

TEST_F(SipTargetTest, DialStringsBecomeAddressesOnTheAccountsDomainOrAreRefusedWithTheReason) {
  // In the second row the blanks, brackets and dash go, which leaves 15551234567 before the
  // account's domain. A leading + is kept and adds user=phone, and # is escaped as %23 because it
  // may not stand raw in the user part.
  const TargetCase cases[] = {
      {"5551234", "sip:5551234@pbx.example.org:5070", 0},
      {"  1 (555) 123-4567 ", "sip:15551234567@pbx.example.org:5070", 0},
      {"+44 20 7946 0000", "sip:+442079460000@pbx.example.org:5070;user=phone", 0},
      {"*21#", "sip:*21%23@pbx.example.org:5070", 0},
      {"sip:alice@example.com", "sip:alice@example.com", 0},
      {"SIP:bob@10.0.0.1:5062;transport=tcp", "sip:bob@10.0.0.1:5062;transport=tcp", 0},
      {"sips:carol@secure.example.com", "sips:carol@secure.example.com", 0},
      // Outside text that would reach the stack as more than a callee.
      {"sip:x@example.com?Subject=hi", "", IDS_SIPADDRESSHEADERS},
      {"sip:x@example.com>;evil", "", IDS_SIPADDRESSCHARACTER},
      {"sip:x y@example.com", "", IDS_SIPADDRESSCHARACTER},
      {"sip:x@example.com\r\nVia: bad", "", IDS_SIPADDRESSCHARACTER},
      {"sip:alice@", "", IDS_SIPADDRESSNOHOST},
      {"sip:", "", IDS_SIPADDRESSNOHOST},
      {"SIPS:", "", IDS_SIPADDRESSNOHOST},
      {"555,1234", "", IDS_SIPNUMBERCHARACTER},  // a modem's pause
      {"ATH5551234", "",
       IDS_SIPNUMBERCHARACTER},  // letters are converted before: any left are refused
      {"1+2", "", IDS_SIPNUMBERCHARACTER},
      {"", "", IDS_SIPNONUMBER},
      {"---", "", IDS_SIPNONUMBER},
  };
  for (const TargetCase& c : cases) {
    const SipTarget target = ComposeSipTarget(c.dialString, kAccount);
    EXPECT_EQ(target.uri, c.uri) << c.dialString;
    // A dialled row must leave problem empty as well, so success never carries a reason.
    EXPECT_EQ(target.problem, c.reason ? TableText(c.reason) : "") << c.dialString;
  }
}

TEST_F(SipTargetTest, OverlongAddressesAndNumbersAreRefused) {
  // The address is 4 + 300 + 6 = 310 characters long.
  const SipTarget address = ComposeSipTarget("sip:" + std::string(300, 'a') + "@x.org", kAccount);
  EXPECT_EQ(address.uri, "");
  EXPECT_EQ(address.problem, TableText(IDS_SIPADDRESSTOOLONG));
  const SipTarget number = ComposeSipTarget(std::string(200, '5'), kAccount);
  EXPECT_EQ(number.uri, "");
  EXPECT_EQ(number.problem, TableText(IDS_SIPNUMBERTOOLONG));
  // 100 digits pass and 200 do not, so the longest number allowed lies from 100 to 199 digits.
  EXPECT_FALSE(ComposeSipTarget(std::string(100, '5'), kAccount).uri.empty());
}

// Every reason is a text of the table: none is empty, and no two read alike.
TEST_F(SipTargetTest, EveryReasonIsATextOfItsOwn) {
  std::set<std::string> texts;
  // The loop relies on the reasons having consecutive ids between these two; a new one outside
  // them would go unchecked.
  for (unsigned id = IDS_SIPADDRESSTOOLONG; id <= IDS_SIPACCOUNTNOHOST; ++id) {
    EXPECT_NE(TableText(id), "") << id;
    texts.insert(TableText(id));
  }
  // The set drops duplicates, so its size matches the number of ids only if no two texts are
  // equal.
  EXPECT_EQ(texts.size(), size_t(IDS_SIPACCOUNTNOHOST - IDS_SIPADDRESSTOOLONG + 1));
}

TEST_F(SipTargetTest, TheAccountsDomainComesFromEveryFormOfAddress) {
  // The port belongs to the domain, the parameters do not, and a bracket inside the quoted name is
  // not the address's own. A missing scheme or an unclosed bracket gives an empty domain.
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
  EXPECT_EQ(ComposeSipTarget("5551234", "").problem, TableText(IDS_SIPACCOUNTNOHOST));
}

}  // namespace
}  // namespace zelp
