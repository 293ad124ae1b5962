// The modem and dialing settings of section "Modem Settings" as the Modem Settings dialog edits
// them, and the modem probes behind its OK and AutoConfig: the init test, the port search COM1 to
// COM9 at 1200 baud and the baud search. Probes block on the modem (up to the 2 s reply time-out
// for each silent port) and never take a port another program holds: it is skipped and traced.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dialer/modem/mmodem.h"
#include "foundation/inirecords.h"
#include "foundation/mstring.h"

namespace zelp {

// True when "Port" of "Modem Settings" has been written (read with -1 as the default).
bool IsModemConfigured(const MString& file);

// True for a text that begins with "AT" in any case (the dialer adds "AT" itself).
bool HasAtPrefix(std::string_view text);

// The baud field's text as a long integer: its leading decimal number, 0 when it has none.
int32_t BaudFromText(std::string_view text);

// One reader and writer per setting, with the defaults the dialog shows for a fresh file.
struct AModemSettings {
  explicit AModemSettings(const MString& file);

  // The user's init command on (port, baud): the modem's result, -2 when the port cannot open.
  int TestInitCommand(int16_t port, int32_t baud, const MString& command);

  MString section;
  MIniInt port;
  MIniString baud;
  MIniString type;
  MIniString userModemInit;
  MIniString prefix;
  MIniString suffix;
  MIniString dialTimeout;
  MIniString speaker;
  MIniString volume;
  MIniBool redial;
  MIniString redialPause;
  MIniString redialMaximum;
  MIniString longDistance;
  MIniString international;
  MIniString areaCode;
  MIniBool enableDialAlpha;
  MIniString phoModemInit;
  MIniBool buildDcb;
  MIniBool debug;
};

// Opens the modem's port and sends "AT": true when it answered OK. A port that does not open
// (held by another program, missing, not a modem) is left alone, with a line in the trace.
bool ProbeModem(MModem& modem);

struct AutoConfigResult {
  int16_t port = 0;    // 1 to 9, 0 when no modem answered
  int baudIndex = -1;  // index into the baud texts of the last rate that answered, or -1
};

// The port search over COM1 to COMportCount at 1200 baud, then, on the port found, every baud
// text in order (the last that answers wins). buildDcb and debug as the settings say.
AutoConfigResult AutoConfigModem(int portCount, std::span<const MString> baudTexts, bool buildDcb,
                                 bool debug);

}  // namespace zelp
