// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Registered window messages (RegisterWindowMessage) and the text that names a message on the
// bus. A registered number (0xC000-0xFFFF) means something only inside this process, so a message
// crosses the bus as its registered name ("MSGZELPDIAL") or, for a private message below 0xC000,
// as its decimal number ("5121"); each program turns the text back into its own number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelp {

// Same name (without regard to case), same number, for the life of the process. 0 for an empty
// or over-long name (255 characters at most) and for a name of digits alone, which would read
// as a private message's number on the bus.
unsigned RegisterWindowMessage(const char* name);

// The name as first registered; "" for a number that is not a registered message.
std::string GetRegisteredMessageName(unsigned message);

// The bus text of a message; nothing for a number in 0xC000-0xFFFF that was never registered or
// a number above 0xFFFF.
std::optional<std::string> MessageToBusText(unsigned message);

// This process's number for a bus text. Nothing for malformed text (a number of 0xC000 or more,
// an empty or over-long name) and for a name this process never registered: no window of the
// program can be waiting for it, and leaving it unregistered keeps strangers from filling the
// table.
std::optional<unsigned> MessageFromBusText(std::string_view text);

}  // namespace zelp
