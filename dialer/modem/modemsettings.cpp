/*
 * Binds the modem settings section to typed records and asks modems whether they respond. A try
 * runs on an MModem that takes its port and speed at construction, so another speed means another
 * object. AutoConfigModem builds one for each try and hands it to ProbeModem, first over the
 * ports, then over the speeds on the port it found. The search stores nothing in the settings; its
 * caller gets the result back.
 */
#include "dialer/modem/modemsettings.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "resources/zelpdial/modemstrings.h"

namespace zelp {
namespace {

constexpr int32_t kPortSearchBaud = 1200;

MString Key(unsigned id) { return MString(MStringId{static_cast<uint16_t>(id)}); }

}  // namespace

// The default of -1 marks a missing entry. AModemSettings reads the same entry with 1 as its
// default, so its port record cannot tell a fresh file from a stored port 1.
bool IsModemConfigured(const MString& file) {
  MIniInt port(file, Key(IDS_MODEMSECTION), Key(IDS_KEYPORT), -1);
  return port.Get() != -1;
}

bool HasAtPrefix(std::string_view text) {
  return text.size() >= 2 && (text[0] == 'a' || text[0] == 'A') &&
         (text[1] == 't' || text[1] == 'T');
}

int32_t BaudFromText(std::string_view text) {
  // strtol needs a terminated string, which a view does not promise.
  std::string copy(text);
  return static_cast<int32_t>(std::strtol(copy.c_str(), nullptr, 10));
}

// section is declared first, so it is built before the records that are given it.
AModemSettings::AModemSettings(const MString& file)
    : section(Key(IDS_MODEMSECTION)),
      port(file, section, Key(IDS_KEYPORT), 1),
      baud(file, section, Key(IDS_KEYBAUD), MString("2400")),
      type(file, section, Key(IDS_KEYTYPE), Key(IDS_TONE)),
      userModemInit(file, section, Key(IDS_KEYUSERMODEMINIT)),
      prefix(file, section, Key(IDS_KEYPREFIX)),
      suffix(file, section, Key(IDS_KEYSUFFIX)),
      dialTimeout(file, section, Key(IDS_KEYDIALTIMEOUT), MString("50")),
      speaker(file, section, Key(IDS_KEYSPEAKER), Key(IDS_SPEAKERNONE)),
      volume(file, section, Key(IDS_KEYVOLUME), Key(IDS_VOLUMEHIGH)),
      redial(file, section, Key(IDS_KEYREDIAL), false),
      redialPause(file, section, Key(IDS_KEYREDIALPAUSE)),
      redialMaximum(file, section, Key(IDS_KEYREDIALMAXIMUM)),
      longDistance(file, section, Key(IDS_KEYLONGDISTANCE)),
      international(file, section, Key(IDS_KEYINTERNATIONAL), MString("0")),
      areaCode(file, section, Key(IDS_KEYAREACODE)),
      enableDialAlpha(file, section, Key(IDS_KEYENABLEDIALALPHA), true),
      phoModemInit(file, section, Key(IDS_KEYPHOMODEMINIT)),
      buildDcb(file, section, Key(IDS_KEYBUILDDCB), false),
      debug(file, section, Key(IDS_KEYDEBUG), false) {}

int AModemSettings::TestInitCommand(int16_t portNumber, int32_t baudRate, const MString& command) {
  MModem modem(portNumber, baudRate);
  modem.SetBuildString(buildDcb.Get());
  modem.SetTracing(debug.Get());
  return modem.SendCommand(command.GetText());
}

bool ProbeModem(MModem& modem) {
  if (!modem.Open()) {
    modem.Trace("AutoConfig: COM%d skipped, it could not be opened (in use by another program, "
                "missing or not a modem)",
                modem.PortNumber());
    return false;
  }
  // The empty command goes out as "AT" alone. Any result but OK, a recognised ERROR included,
  // counts as no answer.
  const bool answered = modem.SendCommand("") == kModemOk;
  modem.Close();
  return answered;
}

AutoConfigResult AutoConfigModem(int portCount, std::span<const MString> baudTexts, bool buildDcb,
                                 bool debug) {
  auto probe = [buildDcb, debug](int16_t port, int32_t baud) {
    MModem modem(port, baud);
    modem.SetBuildString(buildDcb);
    modem.SetTracing(debug);
    return ProbeModem(modem);
  };
  AutoConfigResult result;
  for (int16_t port = 1; port <= portCount && result.port == 0; ++port)
    if (probe(port, kPortSearchBaud)) result.port = port;
  if (result.port == 0) return result;
  // There is no early exit: if the texts at 2 and 4 both answer, baudIndex ends as 4.
  for (std::size_t i = 0; i < baudTexts.size(); ++i)
    if (probe(result.port, BaudFromText(baudTexts[i].View())))
      result.baudIndex = static_cast<int>(i);
  return result;
}

}  // namespace zelp
