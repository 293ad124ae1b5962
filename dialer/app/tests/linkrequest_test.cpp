// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// zelpdial's command line: which argument is a dial request, whether it can be dialled at all (as
// the Dial dialog reads numbers), and the message a refused one shows (the text as given, made
// safe to show, and why).
#include "dialer/app/linkrequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/messagebox.h"
#include "platform/desktop/windowstyles.h"
#include "resources/zelpdial/dialerresources.h"

namespace zelp {
namespace {

class LinkRequestTest : public ::testing::Test {
 protected:
  LinkRequestTest() { RegisterDialerResources(); }
};

struct ArgumentsCase {
  std::vector<std::string> arguments;
  const char* given;  // nullptr: no request
  bool dialable;
};

TEST_F(LinkRequestTest, TheRequestAmongTheArguments) {
  const ArgumentsCase cases[] = {
      {{}, nullptr, false},
      {{"notes.txt"}, nullptr, false},
      {{"tel:555-1234"}, "tel:555-1234", true},
      {{"CALLTO:555"}, "CALLTO:555", true},
      {{"--dial", "(312) 555-1234"}, "(312) 555-1234", true},
      {{"--dial=555 1234"}, "555 1234", true},
      {{"--dial", "+44 (20) 7946-0000 ext. 12"}, "+44 (20) 7946-0000 ext. 12", true},
      {{"--dial", "tel:555"}, "tel:555", true},
      {{"--dial"}, "--dial", false},
      {{"--dial", "555-1234;ATZ"}, "555-1234;ATZ", false},
      {{"--dial", "555-QUIZ"}, "555-QUIZ", false},
      {{"tel:555-1234;ext=1%3BZ"}, "tel:555-1234;ext=1%3BZ", false},
      {{"sip:alice@example.com"}, "sip:alice@example.com", false},
      {{"file:///etc/passwd"}, "file:///etc/passwd", false},
  };
  for (const ArgumentsCase& c : cases) {
    std::optional<LinkRequest> request = FindLinkRequest(c.arguments);
    const std::string label = c.arguments.empty() ? "(none)" : c.arguments.back();
    ASSERT_EQ(request.has_value(), c.given != nullptr) << label;
    if (!request) continue;
    EXPECT_EQ(request->given, c.given) << label;
    EXPECT_EQ(request->refused, !c.dialable) << label << ": " << request->problem;
    EXPECT_EQ(request->problem.empty(), c.dialable) << label;
  }
}

// Where calls go on the SIP account, a sip: or sips: link is dialled as it is (the line refuses a
// hostile one with its own message); everything else is read as on the modem.
TEST_F(LinkRequestTest, OnTheSipLineASipAddressIsARequest) {
  const ArgumentsCase cases[] = {
      {{"sip:alice@example.com"}, "sip:alice@example.com", true},
      {{"SIPS:Bob@example.org;transport=tls"}, "SIPS:Bob@example.org;transport=tls", true},
      {{"--dial", "sip:5550002@pbx.example.org"}, "sip:5550002@pbx.example.org", true},
      {{"tel:555-1234"}, "tel:555-1234", true},
      {{"--dial", "555-QUIZ"}, "555-QUIZ", false},
      {{"file:///etc/passwd"}, "file:///etc/passwd", false},
      {{"notes.txt"}, nullptr, false},
  };
  for (const ArgumentsCase& c : cases) {
    std::optional<LinkRequest> request = FindLinkRequest(c.arguments, true);
    const std::string label = c.arguments.empty() ? "(none)" : c.arguments.back();
    ASSERT_EQ(request.has_value(), c.given != nullptr) << label;
    if (!request) continue;
    EXPECT_EQ(request->given, c.given) << label;
    EXPECT_EQ(request->refused, !c.dialable) << label << ": " << request->problem;
    EXPECT_EQ(request->problem.empty(), c.dialable) << label;
  }
}

constexpr unsigned kRefusalStyle = MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL;

TEST_F(LinkRequestTest, ARefusedLinkIsShownWithoutItsControlCharacters) {
  std::optional<LinkRequest> request = FindLinkRequest({"tel:555\r\nATZ"});
  ASSERT_TRUE(request);
  MessageBoxReplies replies;
  replies.Push("This is not a telephone number that can be dialled:\n\ntel:555??ATZ\n\n"
               "It holds control characters.",
               kRefusalStyle, IDOK);
  ReportRefusedRequest(request->given, request->problem);
}

TEST_F(LinkRequestTest, ALongLinkIsShownCutAtACharacterBoundary) {
  // 199 ASCII bytes, then a two-byte character: the cut at 200 would fall inside it.
  std::optional<LinkRequest> request =
      FindLinkRequest({"tel:" + std::string(195, '5') + "\xC3\xA9\xC3\xA9"});
  ASSERT_TRUE(request);
  MessageBoxReplies replies([](const std::string&) {});
  replies.Push("", kRefusalStyle, IDOK);
  ReportRefusedRequest(request->given, request->problem);
  ASSERT_EQ(replies.AskedSoFar().size(), 1u);
  const std::string& text = replies.AskedSoFar().front().text;
  EXPECT_NE(text.find("tel:" + std::string(195, '5') + "...\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace zelp
