// zelpdial's command line: which argument is a dial request, and the message a refused one
// shows (the text as given, made safe to show, and why).
#include "dialer/app/linkrequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/messagebox.h"
#include "platform/desktop/windowstyles.h"

namespace zelp {
namespace {

// Runs argument lists through FindLinkRequest, which gives nothing when no dial was asked for, and
// otherwise the text as given with a parse result that holds digits or a refusal. Refused requests
// then go to DialTextForRequest, which shows one message box and returns nothing to dial. The
// table checks the first step alone; the two tests after it follow a refused link through to the
// message on screen.
struct ArgumentsCase {
  std::vector<std::string> arguments;
  const char* given;   // nullptr: no request
  const char* digits;  // nullptr: refused
};

TEST(LinkRequestTest, TheRequestAmongTheArguments) {
  // "notes.txt" is no request, yet "sip:", "file:" and a bare "--dial" are requests that get
  // refused, so the user is told instead of being ignored.
  const ArgumentsCase cases[] = {
      {{}, nullptr, nullptr},
      {{"notes.txt"}, nullptr, nullptr},
      {{"tel:555-1234"}, "tel:555-1234", "5551234"},
      {{"CALLTO:555"}, "CALLTO:555", "555"},
      {{"--dial", "(312) 555-1234"}, "(312) 555-1234", "3125551234"},
      {{"--dial=555 1234"}, "555 1234", "5551234"},
      {{"--dial"}, "--dial", nullptr},
      {{"--dial", "tel:555"}, "tel:555", nullptr},
      {{"sip:alice@example.com"}, "sip:alice@example.com", nullptr},
      {{"file:///etc/passwd"}, "file:///etc/passwd", nullptr},
  };
  for (const ArgumentsCase& c : cases) {
    std::optional<LinkRequest> request = FindLinkRequest(c.arguments);
    // front() on an empty vector is undefined, so the first case needs its own label.
    const std::string label = c.arguments.empty() ? "(none)" : c.arguments.front();
    ASSERT_EQ(request.has_value(), c.given != nullptr) << label;
    if (!request) continue;
    EXPECT_EQ(request->given, c.given) << label;
    ASSERT_EQ(request->parsed.link.has_value(), c.digits != nullptr) << label;
    if (c.digits) {
      EXPECT_EQ(request->parsed.link->digits, c.digits) << label;
    }
  }
}

constexpr unsigned kRefusalStyle = MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL;

TEST(LinkRequestTest, ARefusedLinkIsShownWithoutItsControlCharacters) {
  std::optional<LinkRequest> request = FindLinkRequest({"tel:555\r\nATZ"});
  ASSERT_TRUE(request);
  MessageBoxReplies replies;
  replies.Push("This is not a telephone number that can be dialled:\n\ntel:555??ATZ\n\n"
               "It holds control characters.",
               kRefusalStyle, IDOK);
  EXPECT_FALSE(DialTextForRequest(*request, MString("C:\\ZELP\\ZELPDIAL.INI")));
}

TEST(LinkRequestTest, ALongLinkIsShownCutAtACharacterBoundary) {
  // 199 ASCII bytes, then a two-byte character: the cut at 200 would fall inside it.
  std::optional<LinkRequest> request =
      FindLinkRequest({"tel:" + std::string(195, '5') + "\xC3\xA9\xC3\xA9"});
  ASSERT_TRUE(request);
  // The callback ignores what it is handed, because the empty text pushed next is no expectation;
  // the real text is checked through AskedSoFar.
  MessageBoxReplies replies([](const std::string&) {});
  replies.Push("", kRefusalStyle, IDOK);
  EXPECT_FALSE(DialTextForRequest(*request, MString("C:\\ZELP\\ZELPDIAL.INI")));
  ASSERT_EQ(replies.AskedSoFar().size(), 1u);
  const std::string& text = replies.AskedSoFar().front().text;
  EXPECT_NE(text.find("tel:" + std::string(195, '5') + "...\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace zelp
