#include "dialer/app/linkrequest.h"

#include <cstdio>

#include "dialer/app/dialersettings.h"
#include "dialer/modem/modemsettings.h"
#include "platform/bus/ddeclient.h"
#include "platform/desktop/messagebox.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

constexpr std::string_view kDialOption = "--dial";
// A link longer than this is shown cut, so the box stays on the screen.
constexpr std::size_t kLongestShownText = 200;

std::string MessageText(unsigned id) {
  return std::string(MString(MStringId{static_cast<uint16_t>(id)}).View());
}

bool IsContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

// The text as a message may show it: control characters as "?", cut at a character boundary.
std::string Displayable(const std::string& text) {
  std::string shown;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    shown.push_back(byte < 0x20 || byte == 0x7F ? '?' : ch);
  }
  if (shown.size() > kLongestShownText) {
    std::size_t cut = kLongestShownText;
    while (cut > 0 && IsContinuationByte(shown[cut])) --cut;
    shown.resize(cut);
    shown += "...";
  }
  return shown;
}

void ShowProblem(const std::string& text) {
  std::fprintf(stderr, "zelpdial: %s\n", text.c_str());
  const MString caption(MStringId{IDS_APPNAME});
  MessageBox(nullptr, text.c_str(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

}  // namespace

std::optional<LinkRequest> FindLinkRequest(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == kDialOption) {
      if (i + 1 == arguments.size())
        return LinkRequest{argument, {std::nullopt, MessageText(IDS_DIALNEEDSNUMBER)}};
      return LinkRequest{arguments[i + 1], ParsePhoneNumber(arguments[i + 1])};
    }
    if (argument.starts_with(kDialOption) && argument.size() > kDialOption.size() &&
        argument[kDialOption.size()] == '=') {
      const std::string number = argument.substr(kDialOption.size() + 1);
      return LinkRequest{number, ParsePhoneNumber(number)};
    }
    if (LooksLikeUri(argument)) return LinkRequest{argument, ParsePhoneLink(argument)};
  }
  return std::nullopt;
}

LinkDialSettings ReadLinkDialSettings(const MString& settingsFile) {
  return MakeLinkDialSettings(ReadModemSettings(settingsFile).dialing,
                              DialerSettings(settingsFile).CountryCode().Get().View());
}

std::optional<MString> DialTextForRequest(const LinkRequest& request, const MString& settingsFile) {
  if (!request.parsed.link) {
    ReportRefusedRequest(request.given, request.parsed.problem);
    return std::nullopt;
  }
  LinkDialText text = DialTextForLink(*request.parsed.link, ReadLinkDialSettings(settingsFile));
  if (!text.text) ReportRefusedRequest(request.given, text.problem);
  return text.text;
}

void ReportRefusedRequest(const std::string& given, const std::string& problem) {
  ShowProblem(FormatMessageText(MessageText(IDS_LINKREFUSED), {Displayable(given), problem}));
}

bool HandToRunningDialer(const MString& dialText) {
  DdeClient client;
  const std::string command = "[DIAL(" + std::string(dialText.View()) + ")]";
  if (client.Initiate("ZELPDIAL", "DIAL") && client.HandOver({command})) return true;
  ShowProblem(FormatMessageText(MessageText(IDS_HANDOVERFAILED),
                                {dialText.View(), client.LastErrorText()}));
  return false;
}

}  // namespace zelp
