// zelpdial's command line: which argument is a dial request, the message a refused one shows
// (the text as given, made safe to show, and why), and the settings a link is dialled under.
#include "dialer/app/linkrequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/tests/temp_settings_file.h"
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
  const char* given;   // nullptr: no request
  const char* digits;  // nullptr: refused
};

TEST_F(LinkRequestTest, TheRequestAmongTheArguments) {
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

TEST_F(LinkRequestTest, ARefusedLinkIsShownWithoutItsControlCharacters) {
  std::optional<LinkRequest> request = FindLinkRequest({"tel:555\r\nATZ"});
  ASSERT_TRUE(request);
  MessageBoxReplies replies;
  replies.Push("This is not a telephone number that can be dialled:\n\ntel:555??ATZ\n\n"
               "It holds control characters.",
               kRefusalStyle, IDOK);
  EXPECT_FALSE(DialTextForRequest(*request, MString("C:\\ZELP\\ZELPDIAL.INI")));
}

TEST_F(LinkRequestTest, ALongLinkIsShownCutAtACharacterBoundary) {
  // 199 ASCII bytes, then a two-byte character: the cut at 200 would fall inside it.
  std::optional<LinkRequest> request =
      FindLinkRequest({"tel:" + std::string(195, '5') + "\xC3\xA9\xC3\xA9"});
  ASSERT_TRUE(request);
  MessageBoxReplies replies([](const std::string&) {});
  replies.Push("", kRefusalStyle, IDOK);
  EXPECT_FALSE(DialTextForRequest(*request, MString("C:\\ZELP\\ZELPDIAL.INI")));
  ASSERT_EQ(replies.AskedSoFar().size(), 1u);
  const std::string& text = replies.AskedSoFar().front().text;
  EXPECT_NE(text.find("tel:" + std::string(195, '5') + "...\n"), std::string::npos) << text;
}

TEST_F(LinkRequestTest, SettingsComeFromTheSettingsFile) {
  testing::TempSettingsFile file;
  file.Write("[Modem Settings]\r\nLongDistance=1\r\nInternational=011\r\nAreaCode=312\r\n"
             "[ZELP Dialer]\r\nCountryCode=+1\r\n");
  LinkDialSettings settings = ReadLinkDialSettings(file.path());
  EXPECT_EQ(settings.ownCountryCode, "1");
  EXPECT_EQ(settings.dial.longDistance, "1");
  EXPECT_EQ(settings.dial.international, "011");
  EXPECT_EQ(settings.dial.areaCode, "312");
  file.Write("[Modem Settings]\r\nPort=1\r\n");
  EXPECT_EQ(ReadLinkDialSettings(file.path()).dial.international, "0");
}

}  // namespace
}  // namespace zelp
