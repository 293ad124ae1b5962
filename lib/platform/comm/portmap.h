// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Which device stands behind COM1 ... COM9: the entry dosdevices/com1 ... com9 of the ZELP root,
// a link to a host serial device or a file whose first line is "sim" (the simulated modem, with
// its script below). A root with no com entries at all gets the default links of kDefaultComLinks
// (USB and ACM modems first), which the user may change or delete.
#pragma once

#include <string>
#include <string_view>

namespace zelp {

struct ComLinkDefault {
  int port;
  std::string_view target;
};
constexpr ComLinkDefault kDefaultComLinks[] = {
    {1, "/dev/ttyACM0"}, {2, "/dev/ttyUSB0"}, {3, "/dev/ttyACM1"},
    {4, "/dev/ttyUSB1"}, {5, "/dev/ttyS0"},   {6, "/dev/ttyS1"},
    {7, "/dev/ttyS2"},   {8, "/dev/ttyS3"},   {9, "/dev/ttyUSB2"},
};

struct ComMapping {
  enum class Kind { None, Device, Simulator } kind = Kind::None;
  std::string entry;   // host path of dosdevices/comN
  std::string device;  // Device: the link's target as written
  std::string script;  // Simulator: the whole file
};

// Creates the default links when no dosdevices/comN exists yet.
void EnsureDefaultComLinks();
// What dosdevices/comN says; Kind::None when there is no entry.
ComMapping ResolveComPort(int portNumber);

}  // namespace zelp
