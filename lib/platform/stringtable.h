// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// String tables by number. Each program registers its table once at start-up; LoadString copies
// an entry as Windows does (cut to the buffer, NUL-terminated, 0 when there is no such entry).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zelp {

struct StringResource {
  uint16_t id;
  std::string_view text;
};

// The table stays the caller's (static data); a later table adds to and overrides earlier ones.
void RegisterStringTable(std::span<const StringResource> table);

// Returns the number of characters copied, not counting the NUL.
int LoadString(unsigned id, char* buffer, int size);

}  // namespace zelp
